// clsSendMail::send: the checks before a message, the mail transaction (MAIL FROM, RCPT TO, DATA)
// and the message data. The texts come from SmtpMessageText; this file only puts them on the
// wire in order and turns every way out into SendSuccesful or SendFailed.
#include "mail/transport/clsSendMail.h"
#include "mail/transport/clsSendMailTexts.h"
#include "mail/transport/SmtpMessageText.h"
#include "platform/ErrorReport.h"

#include <QDateTime>

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");
constexpr int kMaxRecipients = 10000;

// A text on a line of its own: a line end inside it would start a line of its own making.
QByteArray OneLine(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return BodyBytes(line);
}

} // namespace

void clsSendMail::send()
{
    // The caller counts a message as sent unless SendFailed came during this call, so every way
    // out of a started transaction raises one of the two events. True when it must end here.
    const int failuresBefore = m_failures;
    const auto ended = [&](bool ok) {
        if (ok && !pbExitImmediately)
            return false;
        if (m_failures == failuresBefore) {
            if (pbExitImmediately)
                Stopped(failuresBefore);
            else
                TimeoutError();   // a wait of no time at all (MessageTimeout 0)
        }
        return true;
    };
    const auto command = [&](const QByteArray &line, bool &flag, const QString &refusal) {
        flag = false;
        m_refusal = refusal;
        SendText(line + kCrLf);
        return !ended(WaitForReply(flag, m_messageTimeout, true));
    };

    try {
        if (m_from.isEmpty())
            AddError(clsSendMailTexts::SenderError);
        if (m_asHtml && m_encodeType == 1)
            AddError(QStringLiteral("Sending HTML requires MIME encoding"));
        if (m_to.isEmpty())
            AddError(QStringLiteral("Nessun indirizzo specificato per il destinatario"));
        if (m_to.size() + m_cc.size() + m_bcc.size() > kMaxRecipients)
            AddError(QStringLiteral("Troppi destinatari indicati"));
        m_toNames.resize(m_to.size());
        m_ccNames.resize(m_cc.size());
        if (!m_pendingErrors.isEmpty()) {
            SendFail();
            return;
        }

        const bool mime = m_encodeType == 0;
        const bool withAttachments = !m_attachPaths.isEmpty();
        const bool related =
            withAttachments && m_asHtml && EmbedInlineFiles(m_message, m_attachNames, m_embedded);
        m_sizeEstimate = EstimateMessageSize();
        pbExitImmediately = false;
        // A failed connection has been reported by ConnectToHost itself.
        if (!IsConnected() && !ConnectToHost())
            return;

        m_bytesSent = 0;
        emit Status(QStringLiteral("Invio Informazioni Mittente..."));
        QByteArray mailFrom = "MAIL FROM: <" + BodyBytes(m_from) + '>';
        if (m_authParam)
            mailFrom += " AUTH=" + BodyBytes(m_from);
        if (!command(mailFrom, m_reply, QStringLiteral("Il server SMTP ha rifiutato il mittente <") + m_from + QStringLiteral(">: ")))
            return;
        emit Status(QStringLiteral("Invio Informazioni Destinatario..."));
        const auto rcptTo = [&](const QString &address) {
            return command("RCPT TO: <" + BodyBytes(address) + '>', m_reply,
                           QStringLiteral("Il server SMTP ha rifiutato il destinatario <") + address + QStringLiteral(">: "));
        };
        for (const QString &address : std::as_const(m_to))
            if (!rcptTo(address))
                return;
        for (const QString &address : std::as_const(m_cc))
            if (!rcptTo(address))
                return;
        for (const QString &address : std::as_const(m_bcc))
            if (!rcptTo(address.trimmed()))
                return;
        emit Status(QStringLiteral("Invio Messaggio..."));
        if (!command(QByteArrayLiteral("DATA"), m_data, QStringLiteral("Il server SMTP ha rifiutato l'invio del messaggio: ")))
            return;

        m_reply = false;
        const QDateTime now = QDateTime::currentDateTime();
        SmtpHeaderInput header;
        header.from = m_from;
        header.fromDisplayName = m_fromDisplayName;
        header.replyTo = m_replyTo;
        header.subject = m_subject;
        header.body = m_message;
        header.contentBase = m_contentBase;
        header.priorityWord = m_priorityWord;
        header.to = m_to;
        header.toNames = ToNames();
        header.cc = m_cc;
        header.ccNames = m_ccNames;
        header.mimeLayout = mime;
        header.asHtml = m_asHtml;
        header.receipt = m_receipt;
        header.related = related;
        header.hasAttachments = withAttachments;
        header.priority = m_priority;
        header.boundary = mime && withAttachments ? MimeBoundary(now) : QString();
        header.dateText = MailDateText(now, m_timeZone);
        header.messageId = MessageId(m_from);
        SendText(BuildHeaderAndBody(header));

        for (qsizetype i = 0; i < m_attachPaths.size(); ++i) {
            const QString name = m_attachNames.value(i);
            const bool embedded = m_embedded.value(i);
            emit Status((embedded ? QStringLiteral("Sending Embedded File, ") : QStringLiteral("Sending Attachment, "))
                        + name + QStringLiteral("..."));
            if (mime) {
                SendText(AttachmentPartHeader(header.boundary, name,
                                              GetContentType(name, QStringLiteral("application/octet-stream")),
                                              embedded && related));
                if (ended(SendFileData(m_attachPaths.at(i), 0)))
                    return;
                SendText(kCrLf);
            } else {
                SendText("begin 600 " + OneLine(name) + kCrLf);
                if (ended(SendFileData(m_attachPaths.at(i), 1)))
                    return;
                SendText(QByteArrayLiteral("end\r\n"));
            }
            if (ended(DrainWait()))
                return;
        }
        if (mime && withAttachments)
            SendText("--" + header.boundary.toLatin1() + "--" + kCrLf);
        emit BeforeMessageEnd();
        if (pbExitImmediately) {
            // Anything sent now, QUIT included, would be part of the message: the server drops a
            // message whose connection ends before its end.
            AbortSocket();
            ended(true);
            return;
        }
        // The server's 250 to "." delivers the message: a stop flag set meanwhile changes nothing.
        m_reply = false;
        m_refusal = QStringLiteral("Il server SMTP ha rifiutato il messaggio: ");
        SendText(QByteArrayLiteral(".\r\n"));
        if (!WaitForVerdict(m_reply, m_messageTimeout)) {
            ended(false);
            return;
        }

        emit Progress(100);
        emit Status(QStringLiteral("Trasmissione Completata..."));
        emit SendSuccesful();
        if (!m_keepOpen)
            CloseConnection();
    } catch (...) {
        AddError(CurrentErrorDescription(std::current_exception()));
        SendFail();
    }
}
