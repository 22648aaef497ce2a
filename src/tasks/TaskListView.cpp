/*
 * Starts a move drag that carries the selected rows' ids, comma-joined, and calls the window's
 * hooks before and after the drag.
 */
#include "tasks/TaskListView.h"

#include "common/ListViewItems.h"

#include <QDrag>
#include <QMimeData>
#include <QPointer>

QString TaskListView::MimeType()
{
    return QStringLiteral("application/x-quorvanta-task-ids");
}

void TaskListView::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    QStringList ids;
    for (QTreeWidgetItem *item : selectedItems())
        ids << QString::number(ItemKeyId(item));
    if (ids.isEmpty())
        return;
    if (onStartDrag)
        onStartDrag();
    // exec runs its own event loop, in which the view may be destroyed; in that case the guard
    // skips the end hook.
    QPointer<TaskListView> self(this);
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setData(MimeType(), ids.join(QLatin1Char(',')).toLatin1());
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
    if (self && onCompleteDrag)
        onCompleteDrag();
}
