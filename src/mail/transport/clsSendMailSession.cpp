// The SMTP session of clsSendMail: connection attempts, greeting, EHLO/HELO, AUTH LOGIN, QUIT
// and the failure report.
#include "mail/transport/clsSendMail.h"
#include "mail/transport/clsSendMailTexts.h"

#include "platform/ErrorReport.h"

#include <QScopedValueRollback>
#include <QSslSocket>

namespace {
const QString &kHostError = clsSendMailTexts::HostError;
const QString &kTimeoutError = clsSendMailTexts::TimeoutError;
const QString kLoginFailed = QStringLiteral("Host Login Failed!");
const QString kLoginUnconfirmed =
    QStringLiteral("Il server SMTP non ha confermato l'accesso con il nome utente e la password impostati entro 5 secondi: ");
const QString kStopped = QStringLiteral("Invio interrotto");
const QString kWaiting = QStringLiteral("In attesa di risposta...");
} // namespace

bool clsSendMail::Connect()
{
    m_keepOpen = true;
    return ConnectToHost();
}

void clsSendMail::Disconnect()
{
    m_keepOpen = false;
    CloseConnection();
}

void clsSendMail::AddError(const QString &ErrStr)
{
    // The list is keyed by the text itself, without regard to case: a text is held once.
    for (const QString &pending : std::as_const(m_pendingErrors))
        if (pending.compare(ErrStr, Qt::CaseInsensitive) == 0)
            return;
    m_pendingErrors.append(ErrStr);
}

void clsSendMail::AddErrorIn(const QString &context, const QString &text)
{
    const qsizetype before = m_pendingErrors.size();
    AddError(text);
    if (m_pendingErrors.size() > before && !context.isEmpty())
        m_errorContexts.insert(text, context);
}

void clsSendMail::RemoveError(const QString &text)
{
    for (qsizetype i = 0; i < m_pendingErrors.size(); ++i)
        if (m_pendingErrors.at(i).compare(text, Qt::CaseInsensitive) == 0) {
            m_pendingErrors.removeAt(i);
            return;
        }
}

void clsSendMail::SendFail()
{
    // One failure, one report: what happens while it is being closed (a second refusal, a
    // socket error, the QUIT's answer) belongs to it, and its texts go with the list below.
    if (m_failing)
        return;
    const QScopedValueRollback<bool> failing(m_failing, true);
    ++m_failures;
    QString explanation;
    m_failureInWords.clear();
    for (const QString &text : std::as_const(m_pendingErrors)) {
        explanation += text + QStringLiteral("\r\n");
        m_failureInWords += m_errorContexts.value(text) + text + QStringLiteral("\r\n");
    }
    emit SendFailed(explanation);
    if (!IsClosed())
        CloseConnection();
    pbExitImmediately = true;
    m_pendingErrors.clear();
    m_errorContexts.clear();
    WakeWait();
}

void clsSendMail::TimeoutError()
{
    AddError(kTimeoutError);
    SendFail();
}

// Ends a failed attempt so that the caller always sees one SendFailed for it: nothing more
// when a failure was reported since the attempt began, else the given text.
bool clsSendMail::FailAttempt(int failuresBefore, const QString &text)
{
    if (m_failures == failuresBefore) {
        AddError(text);
        SendFail();
    }
    return false;
}

// A step that failed: a failure reported on the way stands; otherwise the stop flag ended it,
// and the attempt is reported as an interrupted send.
bool clsSendMail::Stopped(int failuresBefore)
{
    return FailAttempt(failuresBefore, kStopped);
}

bool clsSendMail::ConnectToHost()
{
    const int failuresBefore = m_failures;
    try {
        return ConnectSteps(failuresBefore);
    } catch (...) {
        const QString description = CurrentErrorDescription(std::current_exception());
        ReportError(QStringLiteral("ConnectToHost"), description);
        return FailAttempt(failuresBefore, description);
    }
}

bool clsSendMail::ConnectSteps(int failuresBefore)
{
    if (m_smtpHost.isEmpty()) {
        setSMTPHost(MXQuery());
        if (m_smtpHost.isEmpty())
            AddError(kHostError);
    }
    m_reply = m_data = m_loginAccepted = false;
    pbExitImmediately = false;

    if (SocketState() == 7)
        return true;
    // What a server advertises holds for its whole connection: learnt anew on each one.
    m_loginAdvertised = m_authParam = m_startTlsAdvertised = false;
    if (SocketState() != 0)
        AbortSocket();
    m_connected = false;
    m_refusal = QStringLiteral("Il server SMTP ha rifiutato la connessione: ");
    emit Status(QStringLiteral("Connessione al Server in corso..."));

    for (int attempt = 1; attempt <= m_connectRetry; ++attempt) {
        if (SocketState() == 7) {
            m_connected = true;
            break;
        }
        if (SocketState() == 0) {
            m_socketError = false;
            m_socket->connectToHost(m_smtpHost, quint16(m_smtpPort));
        }
        emit Status(kWaiting);
        if (WaitForReply(m_connected, m_connectTimeout, false))
            break;
        emit Status(kWaiting);
        if (pbExitImmediately)
            return Stopped(failuresBefore);
        if (SocketState() == 9)
            AbortSocket();
    }

    // The greeting.
    if (!WaitForReply(m_reply, m_connectTimeout, false) || !m_connected) {
        if (pbExitImmediately)
            return Stopped(failuresBefore);
        return FailAttempt(failuresBefore, kTimeoutError);
    }

    emit Status(QStringLiteral("Inizializzazione comunicazione..."));
    const QString from = m_from;
    const qsizetype at = from.indexOf(u'@');
    QString domain = at >= 0 ? from.mid(at + 1) : from;
    // A line end in the sender must not end the command early.
    for (qsizetype i = 0; i < domain.size(); ++i)
        if (domain.at(i) == u'\r' || domain.at(i) == u'\n') {
            domain.truncate(i);
            break;
        }
    const QByteArray greet = (m_useAuth ? "EHLO " : "HELO ") + AnsiBytes(domain) + "\r\n";
    const QString greetRefused = QStringLiteral("Il server SMTP ha rifiutato il saluto ")
                                 + (m_useAuth ? QStringLiteral("EHLO") : QStringLiteral("HELO")) + QStringLiteral(": ");
    m_reply = false;
    m_refusal = greetRefused;
    SendText(greet);
    if (!WaitForReply(m_reply, m_connectTimeout, true))
        return Stopped(failuresBefore);

    if (!m_useAuth)
        return true;

    if (m_startTlsAdvertised) {
        if (!StartTls())
            return Stopped(failuresBefore);
        m_reply = false;
        m_refusal = greetRefused;
        SendText(greet);
        if (!WaitForReply(m_reply, m_connectTimeout, true))
            return Stopped(failuresBefore);
    }

    // The whole EHLO reply is in when its wait ends, so the advertisement is known by now.
    if (!m_loginAdvertised) {
        if (pbExitImmediately)
            return Stopped(failuresBefore);
        emit Status(QStringLiteral("Autenticazione non supportata dall'host SMTP, ignoro e continuo..."));
        return true;
    }

    emit Status(QStringLiteral("Sending Login Authentication..."));
    m_refusal = QStringLiteral("Il server SMTP ha rifiutato l'accesso con il nome utente e la password impostati: ");
    // Mechanism names are written in capitals (RFC 4422 §3.1); some servers take no other form.
    m_authChallenges = 0;
    m_authRunning = true;
    SendText("AUTH LOGIN\r\n");
    const bool accepted = WaitForReply(m_loginAccepted, 5, false);
    m_authRunning = false;
    if (accepted) {
        emit Status(QStringLiteral("Host Login OK!"));
        return pbExitImmediately ? Stopped(failuresBefore) : true;
    }
    emit Status(kLoginFailed);
    if (pbExitImmediately)
        return Stopped(failuresBefore);
    // The status's words stay the failure's text; the user reads why before them.
    if (m_failures == failuresBefore)
        AddErrorIn(kLoginUnconfirmed, kLoginFailed);
    return FailAttempt(failuresBefore, kLoginFailed);
}

void clsSendMail::CloseConnection()
{
    if (SocketState() != 0)
        emit Status(QStringLiteral("Chiusura Connessione!"));
    if (SocketState() == 7) {
        const bool wasClosing = m_closing;
        m_closing = true;
        m_reply = false;
        // Whatever came before QUIT cannot be its answer: it is dropped unread.
        m_socket->readAll();
        m_reader.Clear();
        m_replies.clear();
        SendText("QUIT\r\n");
        WaitForReply(m_reply, 2, false);
        m_closing = wasClosing;
    }
    AbortSocket();
}
