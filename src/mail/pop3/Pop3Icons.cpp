#include "mail/pop3/Pop3Icons.h"

#include "mail/compose/OutboxIcons.h"

QIcon Pop3Icons::imgSmallIcons(const QString &key)
{
    // The mailbox shows the same small pictures as the outbox.
    return OutboxIcons::imlSmallIcons(key);
}
