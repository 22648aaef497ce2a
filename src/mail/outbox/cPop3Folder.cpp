/*
 * Binds the folder record to tab_pop3Folder and pop3FolderID, with its last two settings left
 * empty.
 */
#include "mail/outbox/cPop3Folder.h"

cPop3Folder::cPop3Folder()
    : FolderRecord({QStringLiteral("tab_pop3Folder"), QStringLiteral("pop3FolderID"), QString(), QString()})
{
}
