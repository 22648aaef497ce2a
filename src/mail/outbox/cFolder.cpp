/*
 * Binds the outbox's shared folder record to tab_emailFolder, with its messages in tab_email.
 */
#include "mail/outbox/cFolder.h"

cFolder *gobjFolder = nullptr;

cFolder::cFolder()
    : FolderRecord({QStringLiteral("tab_emailFolder"), QStringLiteral("eMailFolderID"), QStringLiteral("tab_email"),
                    QStringLiteral("eMailFolderID")})
{
}
