// The reply handler of clsSendMail: what each reply code does, the extensions of an EHLO reply
// and the answers to the login's challenges.
#include "mail/transport/clsSendMail.h"

#include <QRegularExpression>
#include <utility>

QByteArray clsSendMail::AnsiBytes(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return text.toUtf8();
    return text.toLatin1();
}

void clsSendMail::HandleReply(const SmtpReply &reply)
{
    if (m_closing) {
        // Only the answer to QUIT is awaited now: whatever comes ends that wait unjudged, so a
        // failure that is being closed cannot fail again.
        m_reply = true;
        WakeWait();
        return;
    }
    if (CloseOnOverlongReply(reply))
        return;
    // The login stops at the first reply that is not a challenge: a late 334 gets no answer.
    if (m_authRunning && reply.code != 334)
        m_authRunning = false;
    if (m_tlsStep == TlsStep::AwaitGo) {
        // The answer to STARTTLS; nothing after it may be taken from the clear channel.
        if (reply.code != 220)
            m_tlsFailure = reply.text.isEmpty() ? QString::fromLatin1(reply.raw).trimmed() : reply.text;
        m_tlsDone = true;
        m_replies.clear();
        WakeWait();
        return;
    }
    // An answer ends its command: a refusal names what it refused, anything later is the server's alone.
    const QString refused = reply.code == 334 ? m_refusal : std::exchange(m_refusal, QString());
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
            AnswerChallenge();
        break;
    case 354:
        m_data = true;
        break;
    case 211:
    case 214:
        break;
    default:
        AddErrorIn(refused, WithoutCredentials(reply.text));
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

// AUTH LOGIN (RFC 4954, draft-murchison-sasl-login): the first challenge gets the user name and
// the second the password, whatever their texts say (servers word them differently); a third
// cancels the exchange.
void clsSendMail::AnswerChallenge()
{
    ++m_authChallenges;
    QByteArray answer;
    if (m_authChallenges == 1) {
        answer = AnsiBytes(m_username).toBase64() + "\r\n";
    } else if (m_authChallenges == 2) {
        answer = AnsiBytes(m_password).toBase64() + "\r\n";
    } else {
        answer = "*\r\n";
        m_authRunning = false;
    }
    SendText(answer);
}

// A reply the reader would not keep (a line or a run of lines beyond its bounds) comes from a
// server that is not speaking SMTP: no QUIT is owed to it and nothing more is read from it.
bool clsSendMail::CloseOnOverlongReply(const SmtpReply &reply)
{
    if (reply.code != 0 || !reply.raw.isEmpty())
        return false;
    AbortSocket();
    AddError(SmtpReplyReader::TooLongText());
    SendFail();
    WakeWait();
    return true;
}

// A server's text as it may be shown: the user name and the password, plain or as the login
// sent them, never appear in it (some servers echo what they could not take).
QString clsSendMail::WithoutCredentials(QString text) const
{
    for (const QString &secret : {m_username, m_password}) {
        if (secret.isEmpty())
            continue;
        for (const QString &form : {secret, QString::fromLatin1(AnsiBytes(secret).toBase64())}) {
            const QRegularExpression word(QStringLiteral("(?<![\\p{L}\\p{N}])") + QRegularExpression::escape(form)
                                          + QStringLiteral("(?![\\p{L}\\p{N}])"));
            text.replace(word, QStringLiteral("***"));
        }
    }
    return text;
}
