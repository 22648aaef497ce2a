/*
 * Keeps POP3 passwords in the desktop secret store under one key per login and lower-cased server,
 * and falls back to the account row only when the store reports NoStore. Find and Resolve read the
 * password for logging in, Place writes or removes it before the row is saved, and each store call
 * waits at most kStoreTimeoutMs.
 */
#include "mail/pop3/Pop3Password.h"

#include "platform/Archive.h"
#include "platform/ArchiveFile.h"
#include "platform/QvError.h"
#include "platform/SecretStore.h"
#include "platform/ui/MsgBox.h"

namespace {

const QString kService = QStringLiteral("Quorvanta");
// The login is waited for this long before the store is taken as silent.
constexpr int kStoreTimeoutMs = 3000;

const QString kStoreFailed = QStringLiteral("L'archivio delle password del desktop è bloccato o non risponde: ");
const QString kStoreDenied = QStringLiteral("Accesso negato all'archivio delle password del desktop: ");

// The message starts with the denied text for AccessDenied and the failed text otherwise, then
// adds the store's own description in parentheses when it gave one.
QString Described(const SecretStore::Result &result, const QString &what)
{
    const QString text = (result.status == SecretStore::Status::AccessDenied ? kStoreDenied : kStoreFailed) + what;
    return result.description.isEmpty() ? text : text + QStringLiteral(" (") + result.description + QLatin1Char(')');
}

// NoStore is not a refusal, so the callers can still fall back to the row's own value.
bool Refused(SecretStore::Status status)
{
    return status == SecretStore::Status::AccessDenied || status == SecretStore::Status::Failed;
}

} // namespace

QString Pop3Password::Key(const QString &login, const QString &server)
{
    // Host names ignore letter case; logins may not, so they stay as typed.
    return QStringLiteral("pop3Pwd:") + login + QLatin1Char('@') + server.toLower();
}

Pop3Password::Lookup Pop3Password::Find(const QString &stored, const QString &login, const QString &server)
{
    Lookup found;
    // A row that already holds the password is used as it stands, but the store is still asked so
    // the dialog learns whether one exists.
    if (!stored.isEmpty()) {
        found.password = stored;
        found.noStore = NoStore(login, server);
        return found;
    }
    const SecretStore::Result read = SecretStore::Read(kService, Key(login, server), kStoreTimeoutMs);
    found.noStore = read.status == SecretStore::Status::NoStore;
    found.refused = Refused(read.status);
    if (found.refused)
        MsgBox(Described(read, QStringLiteral("la password POP3 non è stata letta.")), vbExclamation);
    // Only an Ok read yields a password; a refused read leaves it empty after the box.
    if (read.status == SecretStore::Status::Ok)
        found.password = read.secret;
    return found;
}

QString Pop3Password::Resolve(const QString &stored, const QString &login, const QString &server)
{
    // Returning early skips any store read when the row holds the password.
    if (!stored.isEmpty())
        return stored;
    return Find(stored, login, server).password;
}

bool Pop3Password::NoStore(const QString &login, const QString &server)
{
    return SecretStore::Read(kService, Key(login, server), kStoreTimeoutMs).status == SecretStore::Status::NoStore;
}

QString Pop3Password::Place(const QString &password, const QString &login, const QString &server)
{
    const QString key = Key(login, server);
    // An empty password removes the stored entry instead of writing an empty secret.
    const SecretStore::Result result = password.isEmpty() ? SecretStore::Remove(kService, key, kStoreTimeoutMs)
                                                          : SecretStore::Write(kService, key, password, kStoreTimeoutMs);
    if (Refused(result.status))
        throw QvError(Described(result, QStringLiteral("la password POP3 non è stata salvata.")));
    if (result.status == SecretStore::Status::NoStore) {
        // Before the row takes it, so that the password never stands in a file others may read.
        if (!password.isEmpty()) {
            try {
                ArchiveFile::KeepOwnerOnly(Archive::Path());
            } catch (const QvError &e) {
                throw QvError(e.description() + QStringLiteral("\r\nLa password POP3 non è stata salvata."));
            }
        }
        return password;
    }
    // Any other status leaves the row's pop3Password empty.
    return QString();
}
