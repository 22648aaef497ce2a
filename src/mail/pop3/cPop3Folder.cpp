/*
 * Points the shared FolderRecord logic at the POP3 folder table and its messages' folder column,
 * and removes the messages a folder holds when that folder is deleted.
 */
#include "mail/pop3/cPop3Folder.h"

#include "platform/ArchiveQuery.h"
#include "platform/IdList.h"

cPop3Folder *gobjPop3Folder = nullptr;

cPop3Folder::cPop3Folder()
    : FolderRecord({QStringLiteral("tab_pop3Folder"), QStringLiteral("pop3FolderID"), QStringLiteral("tab_pop3"),
                    QStringLiteral("pop3FolderID")})
{
}

void cPop3Folder::DeleteContent(const ArchiveConnection &cn, const QVariant &folders)
{
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_pop3 WHERE pop3FolderID ") + IdListIn(), {folders});
}
