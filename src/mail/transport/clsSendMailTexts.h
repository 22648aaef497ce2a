// Failure texts that several steps of clsSendMail add to the pending-error list; one spelling
// for all of them, since callers compare and remove them by text.
#pragma once
#include <QString>

namespace clsSendMailTexts {
inline const QString SenderError = QStringLiteral("Missing or Invalid Sender E-mail Address");
inline const QString BccError = QStringLiteral("Invalid Bcc: Recipient E-mail Address");
inline const QString HostError = QStringLiteral("Nome Host non valido o mancante");
inline const QString TimeoutError = QStringLiteral("Errore di Timeout: Il server SMTP non ha risposto alla richiesta. ");
} // namespace clsSendMailTexts
