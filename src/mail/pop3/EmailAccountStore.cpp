/*
 * Reads and writes rows of tab_eMailAccount, each function on a fresh ArchiveConnection. Read
 * fills an EmailAccount from the key plus the six kColumns, and LoadLogin builds on it by
 * resolving the stored password through Pop3Password. Save passes the typed password through
 * Pop3Password::Place before Insert or Update writes the row. kColumns and Values share one column
 * order, so the INSERT's and UPDATE's placeholders line up with the values. KeepPasswordsPrivate
 * limits the archive file to its owner when any row still holds a password.
 */
#include "mail/pop3/EmailAccountStore.h"

#include "mail/pop3/Pop3Password.h"
#include "platform/Archive.h"
#include "platform/ArchiveFile.h"
#include "platform/ArchiveQuery.h"
#include "platform/QvError.h"

namespace {

// This order must match Values and the SET list in Update, or columns receive each other's values.
const QString kColumns = QStringLiteral("description, emailName, emailAddress, pop3Server, pop3Account, pop3Password");

QVariantList Values(const EmailAccount &row)
{
    return {row.description, row.emailName, row.emailAddress, row.pop3Server, row.pop3Account, row.pop3Password};
}

} // namespace

QList<EmailAccountEntry> EmailAccountStore::List()
{
    QList<EmailAccountEntry> entries;
    ArchiveConnection cn;
    // Ordered on the key, so the list stays in the order the accounts were made.
    ArchiveQuery q(cn, QStringLiteral("SELECT accountID, description FROM tab_eMailAccount ORDER BY accountID"));
    while (q.next())
        entries.append({q.value(0).toLongLong(), q.value(1).toString(), q.isNull(1)});
    return entries;
}

std::optional<EmailAccount> EmailAccountStore::Read(qint64 accountID)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT accountID, ") + kColumns + QStringLiteral(" FROM tab_eMailAccount WHERE accountID = ?"),
                   {accountID});
    if (!q.next())
        return std::nullopt;
    EmailAccount row;
    row.accountID = q.value(0).toLongLong();
    row.description = q.value(1).toString();
    row.emailName = q.value(2).toString();
    row.emailAddress = q.value(3).toString();
    row.pop3Server = q.value(4).toString();
    row.pop3Account = q.value(5).toString();
    // The column as stored, not resolved; LoadLogin does the resolving.
    row.pop3Password = q.value(6).toString();
    return row;
}

std::optional<Pop3Login> EmailAccountStore::LoadLogin(qint64 accountID)
{
    const std::optional<EmailAccount> row = Read(accountID);
    if (!row)
        return std::nullopt;
    return Pop3Login{row->pop3Server, row->pop3Account,
                     Pop3Password::Resolve(row->pop3Password, row->pop3Account, row->pop3Server)};
}

qint64 EmailAccountStore::Insert(const EmailAccount &row)
{
    ArchiveConnection cn;
    return ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_eMailAccount (") + kColumns + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?)"),
                         Values(row));
}

void EmailAccountStore::Update(const EmailAccount &row)
{
    ArchiveConnection cn;
    ArchiveExec(cn,
                QStringLiteral("UPDATE tab_eMailAccount SET description = ?, emailName = ?, emailAddress = ?, "
                               "pop3Server = ?, pop3Account = ?, pop3Password = ? WHERE accountID = ?"),
                Values(row) << row.accountID);
}

void EmailAccountStore::Save(EmailAccount &account)
{
    // The row is a copy: the caller's account keeps the typed password, and only accountID is
    // written back, and only on insert.
    EmailAccount row = account;
    row.pop3Password = Pop3Password::Place(account.pop3Password, account.pop3Account, account.pop3Server);
    // An accountID of 0 marks an account not yet in the archive.
    if (row.accountID == 0)
        account.accountID = Insert(row);
    else
        Update(row);
}

void EmailAccountStore::KeepPasswordsPrivate()
{
    try {
        bool holds = false;
        {
            ArchiveConnection cn;
            // One row is enough to decide; a Null password fails "<> ''" as well, so only
            // non-empty passwords count.
            ArchiveQuery q(cn, QStringLiteral("SELECT 1 FROM tab_eMailAccount WHERE pop3Password <> '' LIMIT 1"));
            holds = q.next();
        }
        // Only QvError is swallowed; any other exception still reaches the caller.
        if (holds)
            ArchiveFile::KeepOwnerOnly(Archive::Path());
    } catch (const QvError &) {
        // The account dialog says so when a password is saved there again.
    }
}
