/*
 * Gives the list beside a folder tree its flat, multi-select report-view setup and replaces the
 * default drag with one that carries only the ids of the selected rows. The owning window hears of
 * the drag through the two callbacks.
 */
#include "common/ui/FolderItemList.h"

#include "common/ui/ListViewItems.h"
#include "platform/ui/ShownStartDelegate.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QPointer>

FolderItemList::FolderItemList(const QString &mimeType, QWidget *parent)
    : QTreeWidget(parent), m_mimeType(mimeType)
{
    setRootIsDecorated(false);
    ShownStartDelegate::Install(this);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
}

void FolderItemList::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    QStringList ids;
    for (QTreeWidgetItem *item : selectedItems())
        ids << QString::number(ItemKeyId(item));
    // With no row selected there is no drag, and onStartDrag is not called.
    if (ids.isEmpty())
        return;
    if (onStartDrag)
        onStartDrag();
    // exec runs its own event loop until the drop ends. The guard keeps onCompleteDrag from
    // running if the list was destroyed meanwhile.
    QPointer<FolderItemList> self(this);
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setData(m_mimeType, ids.join(QLatin1Char(',')).toLatin1());
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
    if (self && onCompleteDrag)
        onCompleteDrag();
}
