// Where the SMTP password lives: the desktop's secret store (service "Quorvanta", key "smtpPwd"),
// or, only when the desktop has no secret store at all, the settings file with owner-only
// permissions. A store that is locked, refuses or does not answer is never bypassed.
#pragma once
#include <QString>

namespace SmtpPassword {

// Start-up: the password to use (the store's, or a value still found in the settings file).
QString Load();
// The options window's OK: stores the password where it belongs and clears any copy in the
// settings file once it is in the store. Throws QvError, saving nothing, when the store is locked,
// refuses access or does not answer.
void Save(const QString &password);
// True while the settings file holds the password because no secret store is available.
bool InFallback();
void Reset();   // tests

} // namespace SmtpPassword
