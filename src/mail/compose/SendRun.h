// One send run over the composer's SMTP client: SendEmail sends one personalised message per
// recipient entry over one connection, SendBcc one message with every recipient in blind copy.
// The run writes the send log and the progress window and fills the composer's list of sent
// entries; the four handlers of the client's events live here for as long as the run object.
//
// A message counts as sent only when the client raised SendSuccesful during its send; its
// history rows are committed while the next message is on its way, and before that message can be
// delivered (SendRunHistory::SaveLater); while another program holds the archive's lock the
// run waits for it there, saying so in the status list, and a Stop pressed meanwhile takes
// effect once the rows are in. The stop flag is read before every message
// and during the pause before it, so nothing leaves after Stop but the message already on its
// way. Every failure leaves the client's explanation in an "ERRORE:" line of the log and in
// failures(), which the send command shows in its box. StampMessage then records the run's end
// in the message after the rows, waiting for the archive as they do.
#pragma once
#include "mail/compose/MergeFields.h"
#include "mail/compose/SendLogFile.h"

#include <QObject>
#include <QString>
#include <memory>

class clsSendMail;
class SendHost;
class SendProgressView;
class SendRunHistory;

class SendRun : public QObject
{
    Q_OBJECT

public:
    SendRun(clsSendMail &poSendMail, SendHost &host, QObject *parent = nullptr);
    ~SendRun() override;

    // True when every message was sent; false after a stop, a failed message, a connection that
    // did not open or an unexpected error (its box "Error in SendEmail: " shown).
    bool SendEmail();
    // True when the one message was sent; false when the body holds merge fields, after a stop,
    // a connection that did not open, a failed send or an unexpected error.
    bool SendBcc();
    // After either, whatever its outcome: the message's last-send date and sender (the sender
    // as the composer holds it now), written after the run's rows through the same writer, with
    // window events running while another program's lock holds it up. False when it could not
    // be written: its box "Error in UpdateEmail: " has said why, unless the program is ending.
    bool StampMessage();

    // Why the run failed: the distinct explanations of its failures in order (the first few),
    // each without its final line break; moreFailures() when there were others besides.
    QStringList failures() const { return m_failures; }
    bool moreFailures() const { return m_moreFailures; }

    // The estimate of the remaining time after `sent` of `total` messages in `elapsedSeconds`:
    // " secondi N" under a minute, else " minuti N".
    static QString TimeLeftText(qint64 elapsedSeconds, int total, int sent);

    // Handlers of the client's events.
    void poSendMail_Progress(int percent);
    void poSendMail_SendFailed(const QString &explanation);
    void poSendMail_SendSuccesful();
    void poSendMail_Status(const QString &status);
    void poSendMail_BeforeMessageEnd();

    bool blnSendFailed = false;
    bool blnSendSucceeded = false;
    QString strSendError;
    QString strAttachList;

private:
    SendProgressView &View();
    void AppendLog(const QString &text);
    // Host, sender, attachments and login as both runs set them; the log's first lines.
    void SetUpClient();
    void SetAttachmentsAndLogin();
    // Waits the pause before a message, showing its elapsed time; false when the user stopped
    // the run (or the program is ending) meanwhile.
    bool Pause(int seconds);
    bool StopRequested() const;
    // Whether a stop is told in a box as well as in the log.
    static bool TellsOfStop();
    void StopPerRecipient();
    // The ways a run ends on a failure: logged with the client's explanation, kept for the box.
    void NoteFailure(const QString &explanation);
    QString TakeSendError(const QString &fallback);
    bool ConnectFailed();
    bool HistoryFailed(const QString &entry, const QString &description);
    // Every row given to the history so far is in the archive, letting window events run while
    // another program's lock holds it up; false when it could not be written, or the program is
    // ending before the lock went.
    bool HistoryRecorded(SendRunHistory &history);
    // The run's history, made at its first use and kept until the run object goes.
    SendRunHistory &History();

    clsSendMail &m_mail;
    SendHost &m_host;
    SendLogFile m_log;
    QStringList m_failures;
    bool m_moreFailures = false;
    std::unique_ptr<SendRunHistory> m_runHistory;
    SendRunHistory *m_history = nullptr;   // a per-recipient run's, while it runs
    bool m_historyFailed = false;          // its rows could not be written: the run stops
};
