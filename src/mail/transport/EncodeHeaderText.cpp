// Header words (RFC 2047): plain ASCII stays as it is; anything else, and ASCII with a run
// too long for any line, becomes Q or B encoded words, whichever is shorter, in ISO-8859-1
// when it suffices and in UTF-8 otherwise.
#include "mail/transport/SmtpMessageText.h"
#include "mail/transport/SmtpHeaderSyntax.h"

namespace {

const QByteArray Fold = QByteArrayLiteral("\r\n\t");
// Longest encoded text of one UTF-8 word: 75 characters less "=?UTF-8?Q?" / "=?UTF-8?B?" and "?=".
constexpr qsizetype MaxUtf8Q = 63;
constexpr qsizetype MaxUtf8B = 45;   // 45 octets give 60 Base64 characters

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

// Written as it is in a Q word: in a phrase (a display name) only what RFC 2047 5(3) allows
// there, so that no ",", quote or bracket splits the address list around the word.
bool QLiteral(uchar b, bool phrase)
{
    if (phrase)
        return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '!'
            || b == '*' || b == '+' || b == '-' || b == '/';
    return b >= 33 && b <= 126 && b != '=' && b != '?' && b != '_';
}

void AppendQ(QByteArray &out, uchar b, bool phrase)
{
    static const char hex[] = "0123456789ABCDEF";
    if (b == ' ') {
        out += '_';
    } else if (QLiteral(b, phrase)) {
        out += char(b);
    } else {
        out += '=';
        out += hex[b >> 4];
        out += hex[b & 15];
    }
}

QByteArray QForm(QStringView text, bool latin1, bool phrase)
{
    const QByteArray open = latin1 ? QByteArrayLiteral("=?ISO-8859-1?Q?") : QByteArrayLiteral("=?UTF-8?Q?");
    QByteArray out, collected;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype units = 1;
        // Whole characters only: a word never ends inside a UTF-8 sequence.
        QByteArray encoded;
        for (char b : CharBytes(text, i, latin1, units))
            AppendQ(encoded, uchar(b), phrase);
        // A UTF-8 character takes up to 12 characters: close the word first where it would
        // pass RFC 2047's 75 characters (Latin-1 words stay within it by the 54 rule).
        if (!latin1 && !collected.isEmpty() && collected.size() + encoded.size() > MaxUtf8Q) {
            out += open + collected + "?=" + Fold;
            collected.clear();
        }
        collected += encoded;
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
        QByteArray bytes;
        if (latin1) {
            bytes = text.mid(i, n).toLatin1();
        } else {
            // Whole characters, at most 42 of them and at most 45 octets, so that the word
            // stays within RFC 2047's 75 characters as the Latin-1 words do.
            n = 0;
            while (i + n < text.size() && n < 42) {
                qsizetype units = 1;
                const QByteArray one = CharBytes(text, i + n, false, units);
                if (n > 0 && (bytes.size() + one.size() > MaxUtf8B || n + units > 42))
                    break;
                bytes += one;
                n += units;
            }
        }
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
    if (plain) {
        const QString written = quote ? SmtpHeaderSyntax::Quoted(value) : value;
        // A run without blanks that no fold could bring within a line (counting the field name
        // before the first word, the blank before any other) can only be cut as encoded words.
        // Blanks before the first word stay on the field name's line too.
        QString line = QString(SmtpHeaderSyntax::LongestFieldName, u'x') + written;
        for (qsizetype i = SmtpHeaderSyntax::LongestFieldName; i < line.size() && (line[i] == u' ' || line[i] == u'\t'); ++i)
            line[i] = u'x';
        if (SmtpHeaderSyntax::LongestUnfoldable(line) <= SmtpHeaderSyntax::MaxLineLength)
            return written.toLatin1();
    }

    const bool latin1 = SmtpHeaderSyntax::FitsLatin1(value);
    // The quote flag marks a display name: a phrase, with the stricter Q alphabet.
    const QByteArray q = QForm(value, latin1, quote);
    const QByteArray b = BForm(value, latin1);
    // Encoded words are never quoted (RFC 2047 forbids them inside quoted strings).
    return q.size() < b.size() ? q : b;
}
