/*
 * Runs the task list's own archive queries, each on a connection it opens itself. FolderTasks
 * streams rows to a callback. DeleteTasks removes the tasks' contact links before the tasks, in
 * one transaction.
 */
#include "tasks/TaskListStore.h"

#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/IdList.h"

namespace TaskListStore {

void FolderTasks(qint64 folderId, const std::function<void(const TaskRow &)> &row)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT taskID, name, startDate, endDate, priority, percentComplete, alarmOn, alarmDate "
                                  "FROM tab_task WHERE taskFolderID = ? ORDER BY endDate"),
                   {folderId});
    // One row object is reused for every row. Each field is assigned on every pass, so nothing
    // carries over, and callers must copy whatever they keep.
    TaskRow task;
    while (q.next()) {
        task.id = q.value(0).toLongLong();
        task.name = q.nullableValue(1);
        task.startDate = q.nullableValue(2);
        task.endDate = q.nullableValue(3);
        task.priority = q.nullableValue(4);
        task.percentComplete = q.nullableValue(5);
        task.alarmOn = q.value(6).toLongLong() != 0;
        task.alarmDate = q.nullableValue(7);
        row(task);
    }
}

qint64 DeleteTasks(const QList<qint64> &taskIds)
{
    // An empty list opens no connection and reports zero.
    if (taskIds.isEmpty())
        return 0;
    const QVariant ids = IdListValue(taskIds);
    ArchiveConnection cn;
    ArchiveTransaction tx(cn);
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactTask WHERE TaskID ") + IdListIn(), {ids});
    // The count comes from the task deletion only, not from the links.
    const qint64 removed = ArchiveExec(cn, QStringLiteral("DELETE FROM tab_task WHERE taskID ") + IdListIn(), {ids});
    tx.commit();
    return removed;
}

} // namespace TaskListStore
