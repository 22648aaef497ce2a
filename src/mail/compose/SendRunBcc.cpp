// The quick send: one message, one visible To address, every recipient in blind copy.
#include "mail/compose/RecipientEntry.h"
#include "mail/compose/SendHost.h"
#include "mail/compose/SendLog.h"
#include "mail/compose/SendRun.h"
#include "mail/compose/SendRunHistory.h"
#include "mail/transport/clsSendMail.h"
#include "mail/transport/clsSendMailTexts.h"
#include "platform/ErrorReport.h"
#include "platform/ui/MsgBox.h"

#include <QDateTime>

namespace {

// The client refuses a blind-copy list with one text for all: the explanation, with the
// addresses it refused named.
QString NamingInvalidBlindCopies(clsSendMail &mail, const QString &explanation, const QStringList &addresses)
{
    // Only an explanation that holds the client's blind-copy error text, in any letter case, gets
    // addresses added; any other explanation comes back unchanged.
    if (!explanation.contains(clsSendMailTexts::BccError, Qt::CaseInsensitive))
        return explanation;
    QString named = explanation;
    // Each address the client's own check rejects adds one "Indirizzo Ccn non valido: " line
    // ending in CR LF, so two bad addresses among ten add two lines, in list order.
    for (const QString &address : addresses)
        if (!mail.IsValidEmailAddress(address))
            named += QStringLiteral("Indirizzo Ccn non valido: ") + address + QStringLiteral("\r\n");
    return named;
}

} // namespace

bool SendRun::SendBcc()
{
    try {
        // Reset here so that a failure raised by an earlier send on this run object does not count
        // against this message.
        blnSendFailed = false;
        SetUpClient();
        const bool html = m_host.IsHtml();
        m_mail.setAsHTML(html);
        const QString body = m_host.Body();
        // Checked before connecting: a body with merge fields returns false with no connection
        // opened, since one shared message cannot be personalised per recipient.
        if (MergeFields::Contains(body)) {
            MsgBox(QStringLiteral("Attenzione: il messaggio contiene CAMPI DINAMICI che non possono essere utilizzati per invio tramite BCC (Invio rapido). Eliminare tali campi o in alternativa utilizzare l'invio normale."),
                   vbExclamation);
            AppendLog(QStringLiteral("Il messaggio contiene CAMPI DINAMICI che non possono essere utilizzati per invio tramite BCC. Invio annullato."));
            return false;
        }
        m_mail.setMessage(body);
        SetAttachmentsAndLogin();
        // Made before Connect: if it throws, control reaches the catch below before any connection
        // was opened.
        SendRunHistory &history = History();
        if (!m_mail.Connect())
            return ConnectFailed();

        // The visible To is the host's blind-copy name and address. Cc is set empty, so a value
        // left in the client from before does not go along.
        m_mail.setRecipientDisplayName(m_host.BccName());
        m_mail.setRecipient(m_host.BccEmail());
        m_mail.setSubject(m_host.Subject());
        m_mail.setReceipt(m_host.Receipt());
        m_mail.setCcRecipient(QString());

        QStringList &sent = m_host.Sent();
        QStringList blindCopies;
        int count = 0;
        const QStringList entries = m_host.Recipients();
        for (const QString &entry : entries) {
            // The stop flag is read once per entry while the list is built. A stop here ends the
            // run before anything is sent, so no history row is given.
            if (StopRequested()) {
                if (TellsOfStop())
                    MsgBox(QStringLiteral("Invio annullato dall'utente!"), vbExclamation);
                AppendLog(QStringLiteral("Invio annullato dall'utente."));
                m_mail.Disconnect();
                View().ShowTimeLeft(false);
                return false;
            }
            ++count;
            blindCopies << RecipientEntry::Address(entry);
            // sent is the host's own list, filled here before the send; the same list is what
            // SaveLater gets afterwards.
            sent << entry;
            // Counts entries gathered so far, e.g. "Invio messaggio 3 - " followed by the To
            // address.
            View().SetTime(QStringLiteral("Invio messaggio ") + QString::number(count) + QStringLiteral(" - ")
                           + m_host.BccEmail());
        }
        // All addresses go into one semicolon-separated field, e.g. three entries give
        // "a@x;b@y;c@z".
        m_mail.setBccRecipient(blindCopies.join(QLatin1Char(';')));
        // Cleared just before the send, so only a SendSuccesful raised during this send can set
        // it; together with blnSendFailed it decides delivered.
        blnSendSucceeded = false;
        m_mail.send();
        const bool delivered = !blnSendFailed && blnSendSucceeded;
        // The one message reached every recipient at once: their rows go in before anything else.
        if (delivered && !(history.SaveLater(sent, QDateTime::currentDateTime()) && HistoryRecorded(history)))
            return HistoryFailed(QString(), history.error());
        m_mail.Disconnect();
        View().ShowTimeLeft(false);
        View().Finished();
        if (!delivered) {
            // TakeSendError gives the client's explanation, with the fallback text passed in.
            // NamingInvalidBlindCopies then appends any refused addresses to it.
            const QString explanation = NamingInvalidBlindCopies(
                m_mail, TakeSendError(QStringLiteral("Invio del messaggio non riuscito.")), blindCopies);
            // The log line reads "ERRORE:", the explanation, "|" and then the current time text.
            AppendLog(QStringLiteral("ERRORE:") + explanation + QLatin1Char('|') + SendLog::NowText());
            NoteFailure(explanation);
        }
        return delivered;
    } catch (...) {
        // Any exception, including one from History() or the client, is reported under "SendBcc",
        // kept for failures() and the connection closed.
        const QString description = CurrentErrorDescription(std::current_exception());
        ReportError(QStringLiteral("SendBcc"), description);
        NoteFailure(description);
        m_mail.Disconnect();
        return false;
    }
}
