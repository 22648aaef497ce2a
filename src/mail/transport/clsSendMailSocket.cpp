// The socket of clsSendMail: its state, writing, and the handlers of its events.
#include "mail/transport/clsSendMail.h"

#include "mail/transport/SmtpMessageText.h"
#include "platform/ErrorReport.h"

#include <QSslSocket>

void clsSendMail::AbortSocket()
{
    const bool wasClosing = m_closing;
    m_closing = true;
    // What is still buffered (a QUIT just written) leaves before the socket goes.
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
    // What the error cut short: the connection, or the session on it.
    QString context = QStringLiteral("Connessione con il server SMTP interrotta: ");
    if (!m_connected) {
        context = QStringLiteral("Impossibile collegarsi al server SMTP");
        if (!m_smtpHost.isEmpty())
            context += QLatin1Char(' ') + m_smtpHost + QLatin1Char(':') + QString::number(m_smtpPort);
        context += QStringLiteral(": ");
    }
    // Reported once the socket's own signal is over: closing it from inside that signal would
    // pull the socket away under Qt's feet.
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(this, [this, generation, context, text] {
        if (generation != m_generation)
            return;
        AddErrorIn(context, text);
        SendFail();
    }, Qt::QueuedConnection);
    WakeWait();
}

void clsSendMail::onBytesWritten(qint64 bytes)
{
    m_bytesSent += bytes;
    m_chunk = true;
    const int percent = SendProgressPercent(m_bytesSent, m_sizeEstimate);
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
    // What arrives while the socket is not connected is not listened to.
    if (data.isEmpty() || SocketState() != 7)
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
