// STARTTLS for the SMTP session of clsSendMail (RFC 3207).
#include "mail/transport/clsSendMail.h"
#include "mail/transport/clsSendMailTexts.h"

#include <QSslConfiguration>
#include <QSslSocket>

namespace {
const QString &kTimeoutError = clsSendMailTexts::TimeoutError;
const QString kTlsFailed = QStringLiteral("Connessione sicura (STARTTLS) non riuscita: ");
} // namespace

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
        const QString reason = m_tlsFailure.isEmpty() ? m_socket->errorString() : m_tlsFailure;
        AbortSocket();
        return TlsFailed(reason);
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
    // The status list says it too: the connection ends here, before any word of the login.
    emit Status(kTlsFailed + reason);
    AddError(kTlsFailed + reason);
    SendFail();
    return false;
}
