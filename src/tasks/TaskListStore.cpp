#include "tasks/TaskListStore.h"

#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/IdList.h"

namespace TaskListStore {

namespace {

QVariant Nullable(const ArchiveQuery &q, int column)
{
    return q.isNull(column) ? QVariant() : q.value(column);
}

} // namespace

void FolderTasks(qint64 folderId, const std::function<void(const TaskRow &)> &row)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT taskID, name, startDate, endDate, priority, percentComplete, alarmOn, alarmDate "
                                  "FROM tab_task WHERE taskFolderID = ? ORDER BY endDate"),
                   {folderId});
    TaskRow task;
    while (q.next()) {
        task.id = q.value(0).toLongLong();
        task.name = Nullable(q, 1);
        task.startDate = Nullable(q, 2);
        task.endDate = Nullable(q, 3);
        task.priority = Nullable(q, 4);
        task.percentComplete = Nullable(q, 5);
        task.alarmOn = q.value(6).toLongLong() != 0;
        task.alarmDate = Nullable(q, 7);
        row(task);
    }
}

qint64 DeleteTasks(const QList<qint64> &taskIds)
{
    if (taskIds.isEmpty())
        return 0;
    const QVariant ids = IdListValue(taskIds);
    ArchiveConnection cn;
    ArchiveTransaction tx(cn);
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactTask WHERE TaskID ") + IdListIn(), {ids});
    const qint64 removed = ArchiveExec(cn, QStringLiteral("DELETE FROM tab_task WHERE taskID ") + IdListIn(), {ids});
    tx.commit();
    return removed;
}

} // namespace TaskListStore
