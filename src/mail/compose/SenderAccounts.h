// The senders the composer can take from the stored e-mail accounts (tab_eMailAccount): those
// with both a name and an address (empty texts count, Null does not), by description.
#pragma once
#include <QList>
#include <QString>

namespace SenderAccounts {

struct Account {
    qint64 accountID = 0;
    QString emailName;
    QString emailAddress;
};

QList<Account> Listed();

} // namespace SenderAccounts
