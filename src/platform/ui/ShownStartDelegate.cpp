/*
 * Shortens only the text a cell shows. The model's data stays whole, and the view owns the
 * delegate it gets.
 */
#include "platform/ui/ShownStartDelegate.h"

#include "platform/ui/ShownStart.h"

#include <QAbstractItemView>

void ShownStartDelegate::Install(QAbstractItemView *view)
{
    view->setItemDelegate(new ShownStartDelegate(view));
}

void ShownStartDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = ShownStart(option->text);
}
