// The header block and the body of one message, as bytes for the wire: the MIME layout
// (optionally multipart, the body as its first part) or the bare uuencode layout.
#include "mail/transport/SmtpMessageText.h"
#include "mail/transport/SmtpHeaderSyntax.h"

using namespace SmtpHeaderSyntax;

namespace {

// Display part and address of one mailbox: the display name encoded and quoted, or the
// address itself between double quotes when there is no name.
QString Mailbox(const QString &displayName, const QString &address)
{
    const QString display = displayName.trimmed().isEmpty()
        ? Quoted(OneLine(address.trimmed()))
        : QString::fromLatin1(EncodeHeaderText(displayName, true));
    return display + QStringLiteral(" <") + OneLine(address) + u'>';
}

// One mailbox per address, folded after each ", ".
QString MailboxList(const QStringList &addresses, const QStringList &names)
{
    QString text;
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(", \r\n\t");
        text += Mailbox(names.value(i), addresses[i]);
    }
    return text;
}

// An address between angle brackets: nothing in it may close the brackets or the line.
QString BareAddress(const QString &address)
{
    QString out = OneLine(address);
    out.remove(u'<').remove(u'>');
    return out.trimmed();
}

} // namespace

QByteArray BuildHeaderAndBody(const SmtpHeaderInput &in)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString fromValue = Mailbox(in.fromDisplayName, in.from);
    const QString toText = MailboxList(in.to, in.toNames);
    const QString ccText = MailboxList(in.cc, in.ccNames);
    const QString replyTo = BareAddress(in.replyTo);
    const QString messageId = in.messageId.isEmpty() ? MessageId(in.from) : OneLine(in.messageId);

    QString head;
    // Every field is folded, so that no line passes 998 octets and few pass 78.
    const auto field = [&](const QString &text) { head += FoldHeaderField(text) + crlf; };
    field(QStringLiteral("From: ") + fromValue);
    field(QStringLiteral("To: ") + toText);
    if (!ccText.isEmpty())
        field(QStringLiteral("Cc: ") + ccText);
    field(QStringLiteral("Subject: ") + QString::fromLatin1(EncodeHeaderText(in.subject, false)));
    if (!replyTo.isEmpty())
        field(QStringLiteral("Reply-to: <") + replyTo + u'>');
    field(QStringLiteral("Date: ") + OneLine(in.dateText));
    field(QStringLiteral("Message-ID: ") + messageId);
    if (in.mimeLayout) {
        head += QStringLiteral("MIME-Version: 1.0") + crlf;
        if (in.priority != 3) {
            head += QStringLiteral("X-Priority: ") + QString::number(in.priority) + crlf;
            head += QStringLiteral("X-MSMail-Priority: ") + OneLine(in.priorityWord) + crlf;
        }
        if (in.receipt)
            field(QStringLiteral("Disposition-Notification-To: ") + fromValue);
        if (in.hasAttachments) {
            head += in.related ? QStringLiteral("Content-Type: multipart/related;")
                               : QStringLiteral("Content-Type: multipart/mixed;");
            head += crlf + QStringLiteral("\tboundary=\"") + in.boundary + u'"' + crlf + crlf;
            head += QStringLiteral("This is a multi-part message in MIME format.") + crlf + crlf;
            head += QStringLiteral("--") + in.boundary + crlf;
        }
        head += (in.asHtml ? QStringLiteral("Content-Type: text/html;")
                           : QStringLiteral("Content-Type: text/plain;")) + crlf;
        head += QStringLiteral("\tcharset=\"") + BodyCharset(in.body) + u'"' + crlf;
        head += QStringLiteral("Content-Transfer-Encoding: ")
            + (IsEightBit(in.body) ? QStringLiteral("8bit") : QStringLiteral("7bit")) + crlf;
        if (in.asHtml && !in.contentBase.isEmpty())
            field(QStringLiteral("Content-Base: \"") + OneLine(in.contentBase) + u'"');
    }
    head += QStringLiteral("X-Mailer: Quorvanta 8.0") + crlf + crlf + crlf;

    // Header texts are ASCII but for raw addresses; those go out as the body would.
    QByteArray out = BodyBytes(head);
    out += BodyBytes(in.body);
    out += "\r\n\r\n\r\n";
    return out;
}
