// Where the task card meets the task list window: the folder a new task goes into and the
// list's refresh after a save.
#include "tasks/frmTask.h"

qint64 frmTask::selectedFolderId() const
{
    return 0;
}

void frmTask::refreshTaskList(bool afterSave, bool atLoad)
{
    Q_UNUSED(afterSave);
    Q_UNUSED(atLoad);
}

void frmTask::printTaskList()
{
}
