// A list's cells hold whole stored texts (sorting, copying and editing read them), but a cell
// shows a line: it paints and measures only the start of a text of megabytes, since laid out
// whole such a text holds the list up for seconds at every paint.
#pragma once
#include <QStyledItemDelegate>

class QAbstractItemView;

class ShownStartDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Sets the delegate on `view`, owned by it.
    static void Install(QAbstractItemView *view);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
