// Where a POP3 password lives: the desktop's secret store (service "Quorvanta", key
// "pop3Pwd:" + login + "@" + server in lower case), so that a copied or moved archive still finds
// it. Only a desktop without any secret store keeps it in the account row, in an archive file
// readable by its owner only. A store that is locked, refuses access or does not answer is never
// bypassed.
#pragma once
#include <QString>

namespace Pop3Password {

QString Key(const QString &login, const QString &server);

// The password to log in with: the row's own value as it stands (an older archive, or no store),
// otherwise the store's. A refused or failed read is told in one box and gives the empty text.
QString Resolve(const QString &stored, const QString &login, const QString &server);

// The same for the account dialog, which also learns whether the desktop has no secret store at
// all (the store is then asked also when the row holds the password) and whether the read was
// refused, so that an untouched empty field never removes a password it could not see.
struct Lookup {
    QString password;
    bool noStore = false;
    bool refused = false;
};
Lookup Find(const QString &stored, const QString &login, const QString &server);

// Whether the desktop has no secret store, so that passwords stay in the archive.
bool NoStore(const QString &login, const QString &server);

// Puts the password where it belongs before the row is saved. Answers the value the row must hold
// in pop3Password: empty when the store took it, the password itself when there is no store (the
// archive's file is then made readable by its owner only first).
// Throws QvError, storing nothing, when the store is locked, refuses access or does not answer.
QString Place(const QString &password, const QString &login, const QString &server);

} // namespace Pop3Password
