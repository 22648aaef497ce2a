/*
 * Binds FolderRecord to tab_taskFolder and its taskFolderID key, and extends its delete so the
 * tasks filed in the deleted folders go too.
 */
#include "tasks/cTaskFolder.h"

#include "platform/ArchiveQuery.h"
#include "platform/IdList.h"

cTaskFolder *gobjTaskFolder = nullptr;

cTaskFolder::cTaskFolder()
    : FolderRecord({QStringLiteral("tab_taskFolder"), QStringLiteral("taskFolderID"), QString(), QString()})
{
}

void cTaskFolder::DeleteContent(const ArchiveConnection &cn, const QVariant &folders)
{
    // Links go first because their subquery finds tasks by folder; once the tasks are deleted, it
    // would find none.
    ArchiveExec(cn,
                QStringLiteral("DELETE FROM tab_contactTask WHERE TaskID IN "
                               "(SELECT taskID FROM tab_task WHERE taskFolderID ")
                    + IdListIn() + QLatin1Char(')'),
                {folders});
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_task WHERE taskFolderID ") + IdListIn(), {folders});
}
