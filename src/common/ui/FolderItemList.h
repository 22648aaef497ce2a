// The list beside a folder tree: a report view whose selected rows the user drags onto the
// tree. The drag carries the rows' ids, comma-joined, in the list's own data format, so only a
// drop target that knows the format takes them; the window learns when a drag starts and when
// it ends, wherever it was dropped.
#pragma once
#include <QTreeWidget>
#include <functional>

class FolderItemList : public QTreeWidget
{
    Q_OBJECT

public:
    FolderItemList(const QString &mimeType, QWidget *parent);

    std::function<void()> onStartDrag;
    std::function<void()> onCompleteDrag;

    const QString &MimeType() const { return m_mimeType; }

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QString m_mimeType;
};
