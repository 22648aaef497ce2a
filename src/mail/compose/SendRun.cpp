#include "mail/compose/SendRun.h"

#include "mail/compose/RecipientDataReader.h"
#include "mail/compose/RecipientEntry.h"
#include "mail/compose/RunningSend.h"
#include "mail/compose/SendHost.h"
#include "mail/compose/SendLog.h"
#include "mail/compose/SendRunHistory.h"
#include "mail/transport/clsSendMail.h"
#include "platform/AppExit.h"
#include "platform/ArchiveWriteBehind.h"
#include "platform/DoEvents.h"
#include "platform/ErrorReport.h"
#include "platform/ui/MsgBox.h"
#include "settings/modQuorvantaSettings.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QScopeGuard>
#include <QTimer>
#include <cmath>

namespace {

// Writes go nowhere once the progress window is gone.
class NoProgressView : public SendProgressView
{
public:
    void StartState() override {}
    void ClearStatus() override {}
    void AddStatus(const QString &) override {}
    void SetTime(const QString &) override {}
    void SetErrors(const QString &) override {}
    void SetTimer(const QString &) override {}
    void SetProgress(const QString &) override {}
    void SetBar(int maximum, int) override { m_maximum = maximum; }
    int BarMaximum() const override { return m_maximum; }
    void SetCaption(const QString &) override {}
    void ShowTimeLeft(bool) override {}
    void SetTimeLeft(const QString &) override {}
    void Finished() override {}

private:
    int m_maximum = 0;
};

// The box names this many different failures; the log holds them all.
constexpr qsizetype kFailuresShown = 3;

// How long a wait for the history's commit lasts before window events run again.
constexpr int kHistorySliceMs = 100;

const QString kArchiveLocked =
    QStringLiteral("Archivio bloccato da un altro programma: attendo di poter registrare i messaggi inviati...");
const QString kArchiveFree = QStringLiteral("Archivio di nuovo disponibile: messaggi inviati registrati.");

// Whole seconds of a monotonic clock, halves to the even neighbour.
qint64 WholeSeconds(qint64 ms)
{
    return qint64(std::nearbyint(double(ms) / 1000.0));
}

} // namespace

SendRun::SendRun(clsSendMail &poSendMail, SendHost &host, QObject *parent)
    : QObject(parent), m_mail(poSendMail), m_host(host), m_log(host.LogFile())
{
    connect(&m_mail, &clsSendMail::Progress, this, &SendRun::poSendMail_Progress);
    connect(&m_mail, &clsSendMail::SendFailed, this, &SendRun::poSendMail_SendFailed);
    connect(&m_mail, &clsSendMail::SendSuccesful, this, &SendRun::poSendMail_SendSuccesful);
    connect(&m_mail, &clsSendMail::Status, this, &SendRun::poSendMail_Status);
    connect(&m_mail, &clsSendMail::BeforeMessageEnd, this, &SendRun::poSendMail_BeforeMessageEnd);
}

SendRun::~SendRun() = default;

SendRunHistory &SendRun::History()
{
    if (!m_runHistory)
        m_runHistory = std::make_unique<SendRunHistory>(m_host.EmailID(), m_host.FromName(), m_host.FromAddress());
    return *m_runHistory;
}

SendProgressView &SendRun::View()
{
    static NoProgressView none;
    SendProgressView *view = m_host.Progress();
    return view ? *view : none;
}

void SendRun::AppendLog(const QString &text)
{
    m_log.Append(text);
}

QString SendRun::TimeLeftText(qint64 elapsedSeconds, int total, int sent)
{
    if (sent <= 0)
        return QString();
    const qint64 remaining = qint64(std::nearbyint(double(elapsedSeconds) * (total - sent) / sent));
    if (remaining >= 60)
        return QStringLiteral(" minuti ") + QString::number(qint64(std::round(remaining / 60.0)));
    return QStringLiteral(" secondi ") + QString::number(remaining);
}

void SendRun::SetUpClient()
{
    m_log.Close();
    SendLog::Start(m_host.LogFile());
    m_mail.setSMTPHost(gstrSmtpServer);
    AppendLog(QStringLiteral("SMTP: ") + gstrSmtpServer);
    const QString from = m_host.FromAddress();
    m_mail.setFrom(from.isEmpty() ? gstrSenderAddress : from);
    AppendLog(QStringLiteral("Oggetto: ") + m_host.Subject());
    AppendLog(QStringLiteral("Da: ") + m_mail.from().trimmed());
    const QString name = m_host.FromName();
    m_mail.setFromDisplayName(name.isEmpty() ? gstrSenderName : name);
}

void SendRun::SetAttachmentsAndLogin()
{
    strAttachList = m_host.Attachments().join(QLatin1Char(';'));
    m_mail.setAttachment(strAttachList);
    if (m_host.Authenticate()) {
        m_mail.setUseAuthentication(true);
        m_mail.setUsername(gstrSmtpUser);
        m_mail.setPassword(gstrSmtpPassword);
    } else {
        m_mail.setUseAuthentication(false);
    }
}

bool SendRun::StopRequested() const
{
    return m_host.AbortedByUser() || IsApplicationEnding();
}

bool SendRun::Pause(int seconds)
{
    QElapsedTimer clock;
    clock.start();
    const QLocale locale;
    while (clock.elapsed() < qint64(seconds) * 1000) {
        View().SetTimer(locale.toString(double(clock.elapsed()) / 1000.0, 'f', 1));
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        wait.exec();
        if (StopRequested())
            return false;
    }
    return true;
}

bool SendRun::TellsOfStop()
{
    // A window closing stopped the run: the log says it, no box holds the closing up.
    return !IsApplicationEnding() && !RunningSend::StopsToClose();
}

void SendRun::StopPerRecipient()
{
    AppendLog(SendLog::NowText() + QStringLiteral("|Invio annullato dall'utente") + QStringLiteral("\r\n"));
    if (TellsOfStop())
        MsgBox(QStringLiteral("Invio annullato dall'utente!"), vbExclamation);
    m_mail.Disconnect();
}

void SendRun::NoteFailure(const QString &explanation)
{
    QString text = explanation;
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    if (m_failures.contains(text))
        return;
    if (m_failures.size() < kFailuresShown)
        m_failures << text;
    else
        m_moreFailures = true;
}

// The client's explanation of the failure it has just reported (its texts, each ending with a
// line break), or the fallback when it gave none; the failure is then dealt with.
QString SendRun::TakeSendError(const QString &fallback)
{
    const QString explanation = strSendError.trimmed().isEmpty() ? fallback + QStringLiteral("\r\n") : strSendError;
    blnSendFailed = false;
    strSendError.clear();
    return explanation;
}

// A connection that did not open (refused, no TLS, login refused...) ends the run before any
// message.
bool SendRun::ConnectFailed()
{
    const QString explanation = TakeSendError(QStringLiteral("Connessione al server SMTP non riuscita."));
    AppendLog(QStringLiteral("ERRORE:") + explanation + QLatin1Char('|') + SendLog::NowText());
    NoteFailure(explanation);
    return false;
}

// A message the server accepted whose history could not be written: it counts as sent, and the
// run stops rather than send on without a record.
bool SendRun::HistoryFailed(const QString &entry, const QString &description)
{
    m_mail.Disconnect();
    View().ShowTimeLeft(false);
    const QString explanation =
        QStringLiteral("Messaggio inviato, ma non registrato nell'archivio: ") + description + QStringLiteral("\r\n");
    AppendLog(QStringLiteral("ERRORE:") + explanation + QLatin1Char('|') + SendLog::NowText()
              + (entry.isEmpty() ? QString() : QString(QLatin1Char('|') + entry)));
    NoteFailure(explanation);
    // Reported as the SaveList step: the error log and those who read it know the step by that name.
    if (!IsApplicationEnding())
        ReportError(QStringLiteral("SaveList"), description);
    return false;
}

bool SendRun::HistoryRecorded(SendRunHistory &history)
{
    using State = ArchiveWriteBehind::State;
    bool told = false;
    for (;;) {
        const State state = history.Saved(kHistorySliceMs);
        if (state == State::Committed) {
            if (told)
                View().AddStatus(kArchiveFree);
            return true;
        }
        if (state == State::Failed)
            return false;
        if (state == State::Locked) {
            if (!told)
                View().AddStatus(kArchiveLocked);
            told = true;
            // A commit on its way ends by itself; only a lock may outlast the program.
            if (IsApplicationEnding()) {
                history.Abandon();
                return false;
            }
        }
        DoEvents();
    }
}

bool SendRun::StampMessage()
{
    QString error;
    try {
        SendRunHistory &history = History();
        if (history.StampLater(m_host.FromName(), m_host.FromAddress(), QDateTime::currentDateTime())
            && HistoryRecorded(history))
            return true;
        error = history.error();
    } catch (...) {
        error = CurrentErrorDescription(std::current_exception());
    }
    if (!IsApplicationEnding())
        ReportError(QStringLiteral("UpdateEmail"), error);
    return false;
}

bool SendRun::SendEmail()
{
    SendRunHistory *history = nullptr;
    const auto unwatch = qScopeGuard([this] { m_history = nullptr; });
    try {
        blnSendFailed = false;
        QStringList &recipients = m_host.Recipients();
        QStringList &sent = m_host.Sent();
        const int total = int(recipients.size());
        View().ClearStatus();
        View().SetTime(QString());
        View().SetBar(total, 0);

        SetUpClient();
        SetAttachmentsAndLogin();
        // Each personalised message goes to its recipient alone, whatever an earlier quick send
        // left in the client.
        m_mail.setBccRecipient(QString());
        m_mail.setCcRecipient(QString());
        history = &History();
        m_history = history;
        m_historyFailed = false;
        QString lastSent;
        // A delivery whose row could not be written stops the run; the row goes with the log line
        // of the message it belongs to.
        const auto historyFailed = [&] { return HistoryFailed(lastSent, history->error()); };
        RecipientDataReader contacts;
        if (!m_mail.Connect())
            return ConnectFailed();

        View().ShowTimeLeft(true);
        QElapsedTimer clock;
        clock.start();
        int i = 0;
        bool hadErrors = false;
        // A copy: the list is the composer's and must not change under the loop.
        const QStringList entries = recipients;
        for (const QString &entry : entries) {
            if (StopRequested()) {
                if (!HistoryRecorded(*history))
                    return historyFailed();
                StopPerRecipient();
                return false;
            }
            const int pause = m_host.PauseSeconds();
            if (pause > 0 && !Pause(pause)) {
                if (!HistoryRecorded(*history))
                    return historyFailed();
                StopPerRecipient();
                return false;
            }
            ++i;
            const QString address = RecipientEntry::Address(entry);
            // Cleared first: a contact gone since the expansion must not get the previous one's data.
            RecipientData data;
            contacts.Read(RecipientEntry::ContactId(entry), data);

            m_mail.setRecipient(address);
            m_mail.setRecipientDisplayName(data.firstName + QLatin1Char(' ') + data.lastName);
            m_mail.setReceipt(m_host.Receipt());
            m_mail.setSubject(m_host.Subject());
            View().SetTime(QStringLiteral("Invio messaggio ") + QString::number(i) + QStringLiteral(" - ") + address);
            const bool html = m_host.IsHtml();
            m_mail.setAsHTML(html);
            m_mail.setMessage(MergeFields::Apply(m_host.Body(), address, data, html));
            blnSendSucceeded = false;
            m_mail.send();

            if (m_historyFailed) {
                // This message never reached its end: it is neither sent nor a failure of its own.
                TakeSendError(QString());
                return historyFailed();
            }
            if (blnSendFailed || !blnSendSucceeded) {
                const QString explanation = TakeSendError(QStringLiteral("Invio del messaggio non riuscito."));
                AppendLog(QStringLiteral("ERRORE:") + explanation + QLatin1Char('|') + SendLog::NowText()
                          + QLatin1Char('|') + entry);
                NoteFailure(explanation);
                View().SetErrors(QStringLiteral("Errori durante l'invio - alla conclusione è possibile verificare il log"));
                AppendLog(SendLog::NowText() + QStringLiteral("|Riprendo invio mail"));
                hadErrors = true;
                continue;
            }
            sent << entry;
            // One reading of the clock for the log line and the history row of the message.
            const QDateTime accepted = QDateTime::currentDateTime();
            AppendLog(SendLog::NowText(accepted) + QLatin1Char('|') + entry);
            lastSent = entry;
            if (!history->SaveLater({entry}, accepted))
                return historyFailed();
            SendProgressView &view = View();
            const int maximum = view.BarMaximum();
            view.SetBar(maximum, i);
            const qint64 percent = maximum > 0 ? qint64(std::nearbyint(i * 100.0 / maximum)) : 100;
            view.SetCaption(QStringLiteral("Invio mail: ") + QString::number(percent) + QStringLiteral("% completato"));
            view.SetTimeLeft(TimeLeftText(WholeSeconds(clock.elapsed()), total, i));
        }

        if (!HistoryRecorded(*history))
            return historyFailed();
        m_mail.Disconnect();
        View().SetTimer(QString());
        View().ShowTimeLeft(false);
        const QString summary = QString::number(sent.size()) + QStringLiteral(" messaggi inviati in ")
                                + QString::number(WholeSeconds(clock.elapsed())) + QStringLiteral(" secondi.");
        AppendLog(QStringLiteral("FINE OPERAZIONI") + QStringLiteral("\r\n") + summary);
        View().SetTime(summary);
        View().Finished();
        if (!hadErrors)
            return true;
        View().SetProgress(QStringLiteral("Invio completato con errori!"));
        AppendLog(QStringLiteral("Invio completato con errori!"));
        return false;
    } catch (...) {
        const QString description = CurrentErrorDescription(std::current_exception());
        ReportError(QStringLiteral("SendEmail"), description);
        NoteFailure(description);
        m_mail.Disconnect();
        // A delivery already made is not left unrecorded without a word.
        if (history && !HistoryRecorded(*history))
            HistoryFailed(QString(), history->error());
        return false;
    }
}

void SendRun::poSendMail_BeforeMessageEnd()
{
    // The message before this one must be in the archive before this one can be delivered.
    if (m_history && !HistoryRecorded(*m_history)) {
        m_historyFailed = true;
        m_mail.pbExitImmediately = true;
    }
}

void SendRun::poSendMail_Progress(int percent)
{
    View().SetProgress(QString::number(percent) + QStringLiteral("% completato"));
}

void SendRun::poSendMail_SendFailed(const QString &explanation)
{
    blnSendFailed = true;
    // The explanation as the user reads it: what each refusal of the server refused.
    const QString inWords = m_mail.FailureInWords();
    strSendError = inWords.isEmpty() ? explanation : inWords;
    View().SetProgress(QString());
    View().SetTime(QString());
}

void SendRun::poSendMail_SendSuccesful()
{
    blnSendSucceeded = true;
    View().SetProgress(QStringLiteral("Invio completato!"));
}

void SendRun::poSendMail_Status(const QString &status)
{
    View().AddStatus(status);
}
