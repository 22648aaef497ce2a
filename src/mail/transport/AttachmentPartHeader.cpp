// The headers of one attachment part. A file name may hold anything but "/": quotes and
// backslashes are escaped, line ends become blanks, and a name outside ASCII goes out in the
// extended parameter form of RFC 2231 (UTF-8, percent-encoded) so that no reader garbles it.
#include "mail/transport/SmtpMessageText.h"
#include "mail/transport/SmtpHeaderSyntax.h"

namespace {

bool IsAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 126)
            return false;
    return true;
}

// The value of a name parameter: a quoted string for an ASCII name; otherwise, after "*=",
// the RFC 2231 form (the attribute characters besides those Qt keeps are listed).
QByteArray NameValue(const QString &name)
{
    if (IsAscii(name))
        return '=' + SmtpHeaderSyntax::Quoted(name).toLatin1();
    return "*=utf-8''" + name.toUtf8().toPercentEncoding("!#$&+^`|");
}

} // namespace

QByteArray AttachmentPartHeader(const QString &boundary, const QString &fileName,
                                const QString &contentType, bool contentId)
{
    const QString name = SmtpHeaderSyntax::OneLine(fileName);
    QByteArray out;
    out += "--" + boundary.toLatin1() + "\r\n";
    out += "Content-Type: " + SmtpHeaderSyntax::OneLine(contentType).toLatin1() + ";\r\n";
    out += "\tname" + NameValue(name) + "\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment;\r\n";
    out += "\tfilename" + NameValue(name) + "\r\n";
    if (contentId)
        out += "Content-ID: <" + name.toUtf8() + ">\r\n";
    out += "\r\n";
    return out;
}
