// The socket's own events: STLS (RFC 2595) and the error line of the protocol terminal.
#include "mail/pop3/engine/Pop3Session.h"
#include "mail/pop3/engine/Pop3SessionView.h"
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
    if (m_socket)
        m_socket->abort();
    m_framer.Clear();
    m_sent.clear();
    m_view->Box(QStringLiteral("Connessione sicura (STLS) non riuscita: ") + reason, vbExclamation,
                QStringLiteral("POP3 Error"));
    m_view->SetStatus(QString());
}

void Pop3Session::OnSocketError(QAbstractSocket::SocketError error)
{
    if (m_tls == Tls::Handshake) {
        StlsFailed(m_sslErrors.isEmpty() ? m_socket->errorString() : m_sslErrors.join(QStringLiteral("; ")));
        return;
    }
    // The server's own close after the last reply is no error.
    if (error == QAbstractSocket::RemoteHostClosedError && (intPop3State == 9 || m_sent.empty()))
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
    const QString description = m_socket->errorString();
    m_socket->abort();
    m_framer.Clear();
    m_sent.clear();
    m_view->SetListHourglass(false);
    m_view->AppendTerminal(QString::number(number) + QStringLiteral(" : ") + description);
    m_view->ScrollTerminal();
    DownloadLost();
}

void Pop3Session::DownloadLost()
{
    // What the status said is no longer going on; a download is over, and the user is told.
    m_view->SetStatus(QString());
    if (EndDownload())
        m_view->Box(QStringLiteral("La connessione con il server si è interrotta durante lo scaricamento dei messaggi: scaricati ")
                        + QString::number(intDownloadIndex) + QStringLiteral(" di ") + QString::number(strDownloadQueue.size())
                        + QStringLiteral("."),
                    vbExclamation, QStringLiteral("POP3 Error"));
}
