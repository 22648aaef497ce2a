// The charset a text goes out in: Latin-1 as long as it suffices (what readers have always
// received from this program), UTF-8 only when a character would otherwise be lost.
#include "mail/transport/SmtpMessageText.h"
#include "mail/transport/SmtpHeaderSyntax.h"

QString BodyCharset(const QString &text)
{
    return SmtpHeaderSyntax::FitsLatin1(text) ? QStringLiteral("iso-8859-1")
                                              : QStringLiteral("utf-8");
}

QByteArray BodyBytes(const QString &text)
{
    return SmtpHeaderSyntax::FitsLatin1(text) ? text.toLatin1() : text.toUtf8();
}

bool IsEightBit(const QString &text)
{
    // Every non-ASCII character gives bytes above 127 in either charset; DEL (127) counts too.
    for (QChar c : text)
        if (c.unicode() > 126)
            return true;
    return false;
}
