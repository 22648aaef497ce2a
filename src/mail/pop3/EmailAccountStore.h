// The e-mail accounts of the archive (tab_eMailAccount), for the account dialog, the options
// window and the mailbox's account combo. Every function throws QvError on an archive failure.
//
//     for (const EmailAccountEntry &e : EmailAccountStore::List()) combo.add(e.description, e.accountID);
//     if (auto login = EmailAccountStore::LoadLogin(id)) ... login->server, login->password ...
#pragma once
#include "mail/pop3/EmailAccount.h"

#include <QList>
#include <optional>

namespace EmailAccountStore {

// Every account, in the order they were made.
QList<EmailAccountEntry> List();

// The row as stored (a Null column reads as the empty text); nullopt when there is none.
std::optional<EmailAccount> Read(qint64 accountID);

// The POP3 login of an account, its password resolved from the secret store (a refused read is
// told once and leaves it empty); nullopt when there is no such account.
std::optional<Pop3Login> LoadLogin(qint64 accountID);

// Writes the row exactly as given (no trimming); Insert answers the new accountID.
qint64 Insert(const EmailAccount &row);
void Update(const EmailAccount &row);

// Saves an account whose pop3Password holds the password as typed: the password goes to the
// secret store first (or stays in the row when the desktop has none), then the row is inserted
// (accountID set) or rewritten. When the store refuses, nothing is saved.
void Save(EmailAccount &account);

// An archive in which a row holds its password (no secret store on the desktop, or an older
// archive) is kept readable by its owner only. Once per open; what cannot be done stays unsaid,
// since the archive still works.
void KeepPasswordsPrivate();

} // namespace EmailAccountStore
