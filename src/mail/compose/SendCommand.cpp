/*
 * Expands the composer's To text into recipient entries, asks the user to confirm, then hands the
 * run to SendRun and turns its outcome into log lines and message boxes. The host's Recipients and
 * Sent lists are the shared state: expansion fills the first, the run fills the second, and every
 * exit of Run clears both. The send tool stays disabled from the start of Run until its end.
 * RunningSend::Scope lasts through the run and its report.
 */
#include "mail/compose/SendCommand.h"

#include "mail/compose/RecipientExpansion.h"
#include "mail/compose/RunningSend.h"
#include "mail/compose/SendHost.h"
#include "mail/compose/SendLog.h"
#include "mail/compose/SendRun.h"
#include "platform/ErrorReport.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPreparationFailed = QStringLiteral("Si è verificato un errore nella preparazione della mailing list. ");

// Why a run failed, for its box: the client's explanations, the first few of them.
QString Reasons(const SendRun &run)
{
    // Each failure gets a CR LF in front, so the text starts with a line break: failures A and B
    // give "\r\nA\r\nB".
    QString text;
    for (const QString &failure : run.failures())
        text += kCrLf + failure;
    if (run.moreFailures())
        text += kCrLf + QStringLiteral("Altri errori sono riportati nel log.");
    return text;
}

// Runs the confirmed send and reports its outcome (steps after the user's Yes). The run has
// recorded each message's history as it was delivered, and the message's stamp after it.
void RunAndReport(SendHost &host, clsSendMail &mail)
{
    const bool quick = host.QuickSend();
    host.OpenProgress();
    host.SetAbortedByUser(false);
    host.SetSendInProgress(true);
    // Held until this function returns, so it also covers the report and AfterRun below.
    const RunningSend::Scope running(host);
    bool ok = false;
    QString reasons;
    {
        // The inner block destroys the run, after its stamp, before the result is stored and
        // reported.
        SendRun run(mail, host);
        ok = quick ? run.SendBcc() : run.SendEmail();
        reasons = Reasons(run);
        // Even when nothing could be sent, the message shows it was tried.
        run.StampMessage();
    }
    host.SetSendResult(ok);
    host.SetSendInProgress(false);

    const QStringList &recipients = host.Recipients();
    const QStringList &sent = host.Sent();
    if (ok) {
        SendLog::AppendLog(host.LogFile(), QStringLiteral("Invio email completato con successo!"));
    } else {
        // The quick send reports no count; otherwise, for example, 7 sent of 10 recipients gives a
        // sentence naming 7 and 10.
        const QString counts = quick ? QString()
                                     : QStringLiteral("Sono state inviate ") + QString::number(sent.size())
                                           + QStringLiteral(" di ") + QString::number(recipients.size())
                                           + QStringLiteral(" mail.");
        if (host.AbortedByUser()) {
            const QString text = QStringLiteral("L'invio è stato annullato dall'utente. ") + kCrLf + counts;
            SendLog::AppendLog(host.LogFile(), text);
            // No box when RunningSend says the stop serves a window closing; the log line is
            // written either way.
            if (!RunningSend::StopsToClose())
                MsgBox(text, vbExclamation);
        } else {
            const QString text = QStringLiteral("Si sono verificati errori durante la spedizione. ") + kCrLf + counts;
            SendLog::AppendLog(host.LogFile(), text);
            // The log has each explanation on its error line already.
            MsgBox(quick ? text + reasons.mid(kCrLf.size()) : text + reasons, vbCritical);
            // The progress window may be gone by now; only a live one is told the run finished.
            if (SendProgressView *view = host.Progress())
                view->Finished();
        }
    }
    host.AfterRun();
}

} // namespace

void SendCommand::Run(SendHost &host, clsSendMail &poSendMail)
{
    QStringList &recipients = host.Recipients();
    QStringList &sent = host.Sent();
    // The common ending of every path that does not throw: it empties both lists and gives back
    // the windows and the send tool.
    const auto end = [&] {
        recipients.clear();
        sent.clear();
        host.EnableWindows();
        host.SetSendEnabled(true);
    };
    try {
        host.SetSendEnabled(false);
        WaitCursor wait;
        recipients.clear();
        sent.clear();

        // Fills recipients; any result other than Ok ends the command before confirmation.
        const RecipientExpansion::Result expansion = RecipientExpansion::Expand(host.ToText(), recipients);
        if (expansion.kind != RecipientExpansion::Result::Ok) {
            // The busy cursor goes before any box, so the box is not shown under it.
            wait.release();
            if (expansion.kind == RecipientExpansion::Result::UnknownAddress) {
                MsgBox(kPreparationFailed + kCrLf + QStringLiteral("L'indirizzo '") + expansion.token
                           + QStringLiteral("' non esiste come contatto. ") + kCrLf + QStringLiteral("L'invio è stato annullato."),
                       vbExclamation);
            } else {
                MsgBox(kPreparationFailed + kCrLf + QStringLiteral("L'invio è stato annullato."),
                       expansion.kind == RecipientExpansion::Result::FilterFailed ? vbExclamation : vbOKOnly);
            }
            end();
            return;
        }

        wait.release();
        // Nothing to send: told in a box, with no log line and no run.
        if (recipients.isEmpty()) {
            MsgBox(QStringLiteral("Nessun destinatario individuato per l'invio!"), vbExclamation);
        } else if (MsgBox(QStringLiteral("Selezionati  ") + QString::number(recipients.size()) + QStringLiteral(" contatti")
                              + kCrLf + QStringLiteral(" Confermi invio?"),
                          vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma invio mailing "))
                   != vbYes) {
            SendLog::AppendLog(host.LogFile(), QStringLiteral("Invio mailing annullato!"));
            MsgBox(QStringLiteral("Invio mailing annullato!"), vbExclamation);
        } else {
            RunAndReport(host, poSendMail);
        }
        end();
    } catch (...) {
        // Repeats what end() does, and also clears the in-progress flag in case the throw came
        // during the run.
        host.SetSendInProgress(false);
        recipients.clear();
        sent.clear();
        host.EnableWindows();
        ReportError(QStringLiteral("SendMail"), CurrentErrorDescription(std::current_exception()));
        host.SetSendEnabled(true);
    }
}
