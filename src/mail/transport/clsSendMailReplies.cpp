// The reply handler of clsSendMail: what each reply code does, the extensions of an EHLO reply
// and the answers to the login's challenges.
#include "mail/transport/clsSendMail.h"

#include "mail/transport/SmtpBase64.h"

QByteArray clsSendMail::AnsiBytes(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return text.toUtf8();
    return text.toLatin1();
}

void clsSendMail::HandleReply(const SmtpReply &reply)
{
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
