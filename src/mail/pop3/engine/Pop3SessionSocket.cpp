// The socket's own events: STLS (RFC 2595), the error line of the protocol terminal and the
// connection's loss.
#include "mail/pop3/engine/Pop3Session.h"
#include "mail/pop3/engine/Pop3SessionView.h"
#include "mail/transport/SocketErrorText.h"
#include "platform/MsgBoxStyle.h"

#include <QSslConfiguration>
#include <QSslSocket>

void Pop3Session::OnStls(const Pop3ReplyFramer::Reply &reply)
{
    if (!reply.ok()) {
        StlsFailed(QString::fromLatin1(reply.status).trimmed());
        return;
    }
    // Whatever came after the go-ahead was sent in clear: none of it may count.
    m_framer.Clear();
    m_sent.clear();
    m_socket->readAll();
    m_sslErrors.clear();
    m_tls = Tls::Handshake;
    m_socket->setSslConfiguration(QSslConfiguration::defaultConfiguration());
    m_socket->setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket->setPeerVerifyName(m_server);
    m_socket->startClientEncryption();
}

void Pop3Session::OnEncrypted()
{
    if (m_tls != Tls::Handshake)
        return;
    SendUser();
    if (m_socket->bytesAvailable() > 0)
        OnReadyRead();
}

void Pop3Session::StlsFailed(const QString &reason)
{
    m_tls = Tls::None;
    m_connected = false;
    DropConnection();
    m_view->Box(QStringLiteral("Connessione sicura (STLS) non riuscita: ") + reason, vbExclamation, kErrorTitle);
    m_view->SetStatus(QString());
}

void Pop3Session::DropConnection()
{
    if (m_socket)
        m_socket->abort();
    m_framer.Clear();
    m_sent.clear();
    ForgetDeletions();
}

void Pop3Session::OnSocketError(QAbstractSocket::SocketError error)
{
    // The reasons in the program's words: Qt's own are English.
    if (m_tls == Tls::Handshake) {
        StlsFailed(m_sslErrors.isEmpty() ? SocketErrorText(error) : SslErrorsText(m_sslErrors));
        return;
    }
    // The server's own close after QUIT or RSET is no error; a close at any other time, an idle
    // session's too, is a loss the user hears of.
    if (error == QAbstractSocket::RemoteHostClosedError && intPop3State == 9)
        return;
    int number = int(error);
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        number = 10061;
        break;
    case QAbstractSocket::HostNotFoundError:
        number = 11001;
        break;
    case QAbstractSocket::SocketTimeoutError:
        number = 10060;
        break;
    case QAbstractSocket::RemoteHostClosedError:
        number = 10054;
        break;
    default:
        break;
    }
    const QString description = SocketErrorText(error);
    DropConnection();
    m_view->SetListHourglass(false);
    m_view->AppendTerminal(QString::number(number) + QStringLiteral(" : ") + description);
    m_view->ScrollTerminal();
    ConnectionDropped(description);
}
