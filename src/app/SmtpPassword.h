// Where the SMTP password lives: the desktop's secret store (service "Quorvanta", key "smtpPwd"),
// or, only when no secret store exists or answers, the settings file with owner-only permissions.
#pragma once
#include <QString>

namespace SmtpPassword {

// Start-up: the password to use (the store's, or a value still found in the settings file).
QString Load();
// The options window's OK: stores the password where it belongs and clears any copy in the
// settings file once it is in the store. Throws QvError when the store refuses access.
void Save(const QString &password);
// True while the settings file holds the password because no secret store is available.
bool InFallback();
void Reset();   // tests

} // namespace SmtpPassword
