// Header words (RFC 2047): plain ASCII stays as it is; anything else becomes Q or B encoded
// words, whichever is shorter, in ISO-8859-1 when it suffices and in UTF-8 otherwise.
#include "mail/transport/SmtpMessageText.h"
#include "mail/transport/SmtpHeaderSyntax.h"

namespace {

const QByteArray Fold = QByteArrayLiteral("\r\n\t");

// The bytes of one character (one UTF-16 unit, or a surrogate pair) starting at i; `units`
// receives how many units it took.
QByteArray CharBytes(QStringView text, qsizetype i, bool latin1, qsizetype &units)
{
    units = 1;
    if (latin1)
        return QByteArray(1, char(text[i].unicode()));
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        units = 2;
    return text.mid(i, units).toUtf8();
}

void AppendQ(QByteArray &out, uchar b)
{
    static const char hex[] = "0123456789ABCDEF";
    if (b == ' ') {
        out += '_';
    } else if (b >= 33 && b <= 126 && b != '=' && b != '?' && b != '_') {
        out += char(b);
    } else {
        out += '=';
        out += hex[b >> 4];
        out += hex[b & 15];
    }
}

QByteArray QForm(QStringView text, bool latin1)
{
    const QByteArray open = latin1 ? QByteArrayLiteral("=?ISO-8859-1?Q?") : QByteArrayLiteral("=?UTF-8?Q?");
    QByteArray out, collected;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype units = 1;
        // Whole characters only: a word never ends inside a UTF-8 sequence.
        for (char b : CharBytes(text, i, latin1, units))
            AppendQ(collected, uchar(b));
        i += units;
        if (collected.size() >= 54) {
            out += open + collected + "?=";
            collected.clear();
            if (i < text.size())
                out += Fold;
        }
    }
    if (!collected.isEmpty())
        out += open + collected + "?=";
    return out;
}

QByteArray BForm(QStringView text, bool latin1)
{
    const QByteArray open = latin1 ? QByteArrayLiteral("=?ISO-8859-1?B?") : QByteArrayLiteral("=?UTF-8?B?");
    QByteArray out;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype n = std::min<qsizetype>(42, text.size() - i);
        // Never part a surrogate pair between two words.
        if (n == 42 && i + n < text.size() && text[i + n - 1].isHighSurrogate()
            && text[i + n].isLowSurrogate())
            --n;
        const QStringView piece = text.mid(i, n);
        const QByteArray bytes = latin1 ? piece.toLatin1() : piece.toUtf8();
        out += open + bytes.toBase64() + "?=";
        i += n;
        if (i < text.size())
            out += Fold;
    }
    return out;
}

} // namespace

QByteArray EncodeHeaderText(const QString &text, bool quote)
{
    const QString value = SmtpHeaderSyntax::OneLine(text);
    bool plain = true;
    for (QChar c : value)
        if (c.unicode() > 126) {
            plain = false;
            break;
        }
    if (plain)
        return (quote ? SmtpHeaderSyntax::Quoted(value) : value).toLatin1();

    const bool latin1 = SmtpHeaderSyntax::FitsLatin1(value);
    const QByteArray q = QForm(value, latin1);
    const QByteArray b = BForm(value, latin1);
    // Encoded words are never quoted (RFC 2047 forbids them inside quoted strings).
    return q.size() < b.size() ? q : b;
}
