// The SMTP session of clsSendMail: connection attempts, greeting, EHLO/HELO, STARTTLS, AUTH
// LOGIN, the waits for replies, the reply handler, QUIT and the failure report.
#include "mail/transport/clsSendMail.h"

#include "mail/transport/SmtpBase64.h"
#include "platform/ErrorReport.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const QString kHostError = QStringLiteral("Nome Host non valido o mancante");
const QString kTimeoutError = QStringLiteral("Errore di Timeout: Il server SMTP non ha risposto alla richiesta. ");
const QString kLoginFailed = QStringLiteral("Host Login Failed!");
const QString kStopped = QStringLiteral("Invio interrotto");
const QString kTlsFailed = QStringLiteral("Connessione sicura (STARTTLS) non riuscita: ");
const QString kWaiting = QStringLiteral("In attesa di risposta...");

// The value's bytes as the server reads them: Latin-1 when every character fits, else UTF-8.
QByteArray AnsiBytes(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return text.toUtf8();
    return text.toLatin1();
}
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
    ++m_failures;
    QString explanation;
    for (const QString &text : std::as_const(m_pendingErrors))
        explanation += text + QStringLiteral("\r\n");
    emit SendFailed(explanation);
    if (!IsClosed())
        CloseConnection();
    pbExitImmediately = true;
    m_pendingErrors.clear();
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

// A wait ended by the stop flag: reported as an interrupted send unless a failure already was.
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
    m_reply = false;
    SendText(greet);
    if (!WaitForReply(m_reply, m_connectTimeout, true))
        return pbExitImmediately ? Stopped(failuresBefore) : false;

    if (!m_useAuth)
        return true;

    if (m_startTlsAdvertised) {
        if (!StartTls())
            return pbExitImmediately ? Stopped(failuresBefore) : false;
        m_reply = false;
        SendText(greet);
        if (!WaitForReply(m_reply, m_connectTimeout, true))
            return pbExitImmediately ? Stopped(failuresBefore) : false;
    }

    // The whole EHLO reply is in when its wait ends, so the advertisement is known by now.
    if (!m_loginAdvertised) {
        if (pbExitImmediately)
            return Stopped(failuresBefore);
        emit Status(QStringLiteral("Autenticazione non supportata dall'host SMTP, ignoro e continuo..."));
        return true;
    }

    emit Status(QStringLiteral("Sending Login Authentication..."));
    m_authRunning = true;
    SendText("AUTH Login\r\n");
    const bool accepted = WaitForReply(m_loginAccepted, 5, false);
    m_authRunning = false;
    if (accepted) {
        emit Status(QStringLiteral("Host Login OK!"));
        return pbExitImmediately ? Stopped(failuresBefore) : true;
    }
    emit Status(kLoginFailed);
    if (pbExitImmediately)
        return Stopped(failuresBefore);
    return FailAttempt(failuresBefore, kLoginFailed);
}

// Upgrades the connection before the login: STARTTLS, the 220 go-ahead, the handshake checked
// against the system's trust store for the configured host. Never falls back to plain text.
bool clsSendMail::StartTls()
{
    m_tlsFailure.clear();
    m_sslErrors.clear();
    m_tlsDone = false;
    m_tlsStep = TlsStep::AwaitGo;
    SendText("STARTTLS\r\n");
    const bool answered = WaitForReply(m_tlsDone, m_connectTimeout, false);
    m_tlsStep = TlsStep::None;
    if (!answered)
        return pbExitImmediately ? false : TlsFailed(kTimeoutError);
    if (!m_tlsFailure.isEmpty())
        return TlsFailed(m_tlsFailure);

    // Bytes that came after the go-ahead were sent in clear: none of them may count.
    m_reader.Clear();
    m_replies.clear();
    m_socket->readAll();

    m_socket->setSslConfiguration(QSslConfiguration::defaultConfiguration());
    m_socket->setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket->setPeerVerifyName(m_smtpHost);
    m_tlsDone = false;
    m_tlsStep = TlsStep::Handshake;
    m_socket->startClientEncryption();
    const bool done = WaitForReply(m_tlsDone, m_connectTimeout, false);
    m_tlsStep = TlsStep::None;
    if (!m_sslErrors.isEmpty())
        m_tlsFailure = m_sslErrors.join(QStringLiteral("; "));
    if (!m_tlsFailure.isEmpty() || (done && !m_socket->isEncrypted())) {
        AbortSocket();
        return TlsFailed(m_tlsFailure.isEmpty() ? m_socket->errorString() : m_tlsFailure);
    }
    if (!done) {
        AbortSocket();
        return pbExitImmediately ? false : TlsFailed(kTimeoutError);
    }
    // What the server advertised in clear is forgotten; the second EHLO says it again.
    m_loginAdvertised = m_authParam = m_startTlsAdvertised = false;
    return true;
}

bool clsSendMail::TlsFailed(const QString &reason)
{
    AddError(kTlsFailed + reason);
    SendFail();
    return false;
}

bool clsSendMail::WaitForReply(bool &flag, int seconds, bool reportTimeout)
{
    if (seconds < 1)
        return false;
    const QDeadlineTimer deadline(std::chrono::seconds(seconds), Qt::PreciseTimer);
    if (flag)
        return true;
    // A failure reported meanwhile ends the wait as failed, even when the QUIT that closed the
    // connection got its 221 and so set the reply flag.
    const int failuresBefore = m_failures;
    for (;;) {
        if (deadline.hasExpired()) {
            if (reportTimeout)
                TimeoutError();
            return false;
        }
        if (pbExitImmediately)
            return false;
        RunWait(deadline, flag);
        if (m_failures != failuresBefore)
            return false;
        if (flag)
            return true;
    }
}

void clsSendMail::RunWait(const QDeadlineTimer &deadline, const bool &done)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max())));
    // A handler that ran inside the wait (a Stop button, a Status slot) may have set the stop
    // flag without any socket event: look again each time the thread is about to sleep.
    const QMetaObject::Connection look = connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
        [&] {
            if (done || pbExitImmediately)
                loop.quit();
        });
    m_waits.append(&loop);
    m_wait = &loop;
    if (!done && !pbExitImmediately)
        loop.exec();
    m_waits.removeOne(&loop);
    m_wait = m_waits.isEmpty() ? nullptr : m_waits.last();
    disconnect(look);
}

void clsSendMail::WakeWait()
{
    // Every running wait looks at its own flag again; an outer one returns to its check as soon
    // as the inner ones are done.
    for (QEventLoop *loop : std::as_const(m_waits))
        loop->quit();
}

void clsSendMail::CloseConnection()
{
    if (SocketState() != 0)
        emit Status(QStringLiteral("Chiusura Connessione!"));
    if (SocketState() == 7) {
        const bool wasClosing = m_closing;
        m_closing = true;
        m_reply = false;
        SendText("QUIT\r\n");
        WaitForReply(m_reply, 2, false);
        m_closing = wasClosing;
    }
    AbortSocket();
}

void clsSendMail::AbortSocket()
{
    const bool wasClosing = m_closing;
    m_closing = true;
    // What is still buffered (the QUIT above) leaves before the socket goes.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->flush();
    m_socket->abort();
    m_closing = wasClosing;
    ++m_generation;
    m_connected = false;
    m_socketError = false;
    m_reader.Clear();
    m_replies.clear();
    m_tlsStep = TlsStep::None;
}

int clsSendMail::SocketState() const
{
    if (m_socketError && m_socket->state() != QAbstractSocket::ConnectedState)
        return 9;
    switch (m_socket->state()) {
    case QAbstractSocket::UnconnectedState: return 0;
    case QAbstractSocket::HostLookupState: return 4;
    case QAbstractSocket::ConnectingState: return 6;
    case QAbstractSocket::ConnectedState: return 7;
    case QAbstractSocket::ClosingState: return 8;
    default: return 1;
    }
}

bool clsSendMail::IsConnected() const { return SocketState() == 7; }

bool clsSendMail::IsClosed() const { return SocketState() == 0; }

void clsSendMail::SendText(const QByteArray &bytes)
{
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(bytes);
}

void clsSendMail::onConnected()
{
    m_connected = true;
    WakeWait();
}

void clsSendMail::onDisconnected()
{
    m_connected = false;
    WakeWait();
}

void clsSendMail::onSocketError()
{
    if (m_closing)
        return;
    const QString text = m_socket->errorString();
    if (m_tlsStep != TlsStep::None) {
        if (m_tlsFailure.isEmpty())
            m_tlsFailure = text;
        m_tlsDone = true;
        WakeWait();
        return;
    }
    // A server closing an idle connection is no failure: the next send connects again. Inside
    // a wait the connection was lost under a running dialogue.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError
        && (m_waits.isEmpty() || pbExitImmediately)) {
        m_connected = false;
        WakeWait();
        return;
    }
    m_socketError = true;
    // Reported once the socket's own signal is over: closing it from inside that signal would
    // pull the socket away under Qt's feet.
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(this, [this, generation, text] {
        if (generation != m_generation)
            return;
        AddError(text);
        SendFail();
    }, Qt::QueuedConnection);
    WakeWait();
}

void clsSendMail::onBytesWritten(qint64 bytes)
{
    m_bytesSent += bytes;
    m_chunk = true;
    int percent = 0;
    if (m_sizeEstimate > 0) {
        const float ratio = float(m_bytesSent) / float(m_sizeEstimate);
        percent = int(std::nearbyint(ratio * 100.0f));   // halves go to the even number
    }
    if (percent > 100)
        percent = 100;
    if (percent != m_lastPercent) {
        m_lastPercent = percent;
        emit Progress(percent);
    }
    m_bytesPending = m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite();
    WakeWait();
}

void clsSendMail::onReadyRead()
{
    const QByteArray data = m_socket->readAll();
    if (data.isEmpty())
        return;
    m_replies.append(m_reader.Feed(data));
    // Handled outside the socket's signal, so that a wait started by a handler (QUIT after a
    // refusal) still hears the socket.
    if (!m_replies.isEmpty() && !m_repliesScheduled) {
        m_repliesScheduled = true;
        QMetaObject::invokeMethod(this, &clsSendMail::ProcessReplies, Qt::QueuedConnection);
    }
}

void clsSendMail::ProcessReplies()
{
    m_repliesScheduled = false;
    while (!m_replies.isEmpty()) {
        const SmtpReply reply = m_replies.takeFirst();
        const quint64 generation = m_generation;
        Guarded(QStringLiteral("sckMail_DataArrival"), [&] { HandleReply(reply); });
        if (generation != m_generation)
            break;   // the connection was closed meanwhile: what it still said is moot
    }
}

void clsSendMail::HandleReply(const SmtpReply &reply)
{
    if (SocketState() != 7)
        return;
    if (m_tlsStep == TlsStep::AwaitGo) {
        // The answer to STARTTLS; nothing after it may be taken from the clear channel.
        if (reply.code != 220)
            m_tlsFailure = reply.text.isEmpty() ? QString::fromLatin1(reply.raw).trimmed() : reply.text;
        m_tlsDone = true;
        m_replies.clear();
        WakeWait();
        return;
    }
    switch (reply.code) {
    case 250:
        NoteCapabilities(reply);
        Q_FALLTHROUGH();
    case 220:
    case 221:
    case 251:
        m_reply = true;
        break;
    case 235:
        m_loginAccepted = true;
        break;
    case 334:
        // The name and the password go only to a login the client started itself.
        if (m_authRunning)
            AnswerChallenge(reply);
        break;
    case 354:
        m_data = true;
        break;
    case 211:
    case 214:
        break;
    default:
        AddError(reply.text);
        SendFail();
        break;
    }
    WakeWait();
}

// Reads the extensions of an EHLO reply, every line of it: LOGIN among the AUTH mechanisms
// (also in the old "AUTH=" form, which asks for the AUTH parameter on MAIL FROM) and STARTTLS.
void clsSendMail::NoteCapabilities(const SmtpReply &reply)
{
    const QList<QByteArray> lines = reply.raw.split('\n');
    for (const QByteArray &rawLine : lines) {
        const QByteArray line = rawLine.trimmed();
        if (line.size() < 4)
            continue;
        const QByteArray keywordLine = line.mid(4).trimmed().toUpper();
        const bool oldForm = keywordLine.startsWith("AUTH=");
        if (keywordLine.startsWith("AUTH ") || oldForm) {
            const QList<QByteArray> mechanisms = keywordLine.mid(5).simplified().split(' ');
            if (mechanisms.contains("LOGIN")) {
                m_loginAdvertised = true;
                if (oldForm)
                    m_authParam = true;
            }
        } else if (keywordLine == "STARTTLS") {
            m_startTlsAdvertised = true;
        }
    }
}

void clsSendMail::AnswerChallenge(const SmtpReply &reply)
{
    const QString challenge = QString::fromLatin1(DecodeBase64(reply.text.toLatin1()));
    QByteArray answer;
    if (challenge.contains(QStringLiteral("username"), Qt::CaseInsensitive))
        answer = AnsiBytes(m_username).toBase64() + "\r\n";
    else if (challenge.contains(QStringLiteral("password"), Qt::CaseInsensitive))
        answer = AnsiBytes(m_password).toBase64() + "\r\n";
    else
        answer = "\r\n*\r\n";
    SendText(answer);
}
