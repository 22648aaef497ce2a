/*
 * Binds the folder record to tab_taskFolder and taskFolderID, with its last two settings left
 * empty.
 */
#include "mail/outbox/cTaskFolder.h"

cTaskFolder::cTaskFolder()
    : FolderRecord({QStringLiteral("tab_taskFolder"), QStringLiteral("taskFolderID"), QString(), QString()})
{
}
