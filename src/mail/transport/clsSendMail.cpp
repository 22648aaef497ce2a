#include "mail/transport/clsSendMail.h"

#include "mail/transport/SmtpMessageText.h"

#include <QSslSocket>

clsSendMail::clsSendMail(QObject *parent) : QObject(parent)
{
    // The pending-error list starts empty (the member's own state).
    // The object's own socket: releasing another object never touches it.
    m_socket = new QSslSocket(this);
    connect(m_socket, &QSslSocket::connected, this, &clsSendMail::onConnected);
    connect(m_socket, &QSslSocket::disconnected, this, &clsSendMail::onDisconnected);
    connect(m_socket, &QSslSocket::readyRead, this, &clsSendMail::onReadyRead);
    connect(m_socket, &QSslSocket::errorOccurred, this, &clsSendMail::onSocketError);
    connect(m_socket, &QSslSocket::bytesWritten, this, &clsSendMail::onBytesWritten);
    connect(m_socket, &QSslSocket::encrypted, this, [this] {
        if (m_tlsStep == TlsStep::Handshake) {
            m_tlsDone = true;
            WakeWait();
        }
    });
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        for (const QSslError &error : errors)
            m_sslErrors.append(error.errorString());
    });

    ReadPersistentSettings();
    m_timeZone = TimeZoneText();
    // Lists empty, Delimiter ";" and priority 3 without its word: the members' initial values.
}

clsSendMail::~clsSendMail()
{
    if (!IsClosed())
        CloseConnection();
    // The socket's last signals must not reach a half-destroyed object.
    m_socket->disconnect(this);
    delete m_socket;
    m_socket = nullptr;
}
