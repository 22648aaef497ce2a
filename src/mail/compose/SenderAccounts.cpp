/*
 * Reads every stored account, ordered by description, and keeps those whose name and address are
 * both non-Null. Listed opens its own connection for the query.
 */
#include "mail/compose/SenderAccounts.h"

#include "platform/ArchiveQuery.h"

QList<SenderAccounts::Account> SenderAccounts::Listed()
{
    QList<Account> accounts;
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT accountID, emailName, emailAddress FROM tab_eMailAccount ORDER BY description"));
    while (q.next()) {
        if (q.isNull(1) || q.isNull(2))
            continue;
        accounts.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    }
    return accounts;
}
