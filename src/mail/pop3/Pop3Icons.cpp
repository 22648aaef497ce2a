/*
 * Serves the mailbox's small icons straight from FolderIcons' shared set.
 */
#include "mail/pop3/Pop3Icons.h"

#include "common/ui/FolderIcons.h"

QIcon Pop3Icons::imgSmallIcons(const QString &key)
{
    return FolderIcons::SmallIcon(key);
}
