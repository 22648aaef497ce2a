// The body as it must travel inside DATA: CRLF line ends only, a "." at the start of a line
// doubled (otherwise a line "." would end the data early), no line over 998 octets.
#include "mail/transport/SmtpMessageText.h"
#include "mail/transport/SmtpHeaderSyntax.h"

namespace {

constexpr qsizetype MaxLineOctets = 998;

// Appends one line, cut into pieces of at most 998 octets: each piece ends after the last
// blank that fits, or where the octets run out; a piece that then begins with "." gets one more.
void AppendWrapped(QString &out, QStringView line, bool latin1)
{
    // Most lines are short: no octet counting needed (a UTF-16 unit is at most 3 octets).
    if (!line.startsWith(u'.') && line.size() * (latin1 ? 1 : 3) <= MaxLineOctets) {
        out += line;
        return;
    }
    QString rest = line.toString();
    if (rest.startsWith(u'.'))
        rest.prepend(u'.');
    qsizetype start = 0;
    for (;;) {
        qsizetype octets = 0, end = start, lastBlank = -1;
        while (end < rest.size()) {
            const int n = latin1 ? 1 : SmtpHeaderSyntax::Utf8Octets(rest, end);
            if (octets + n > MaxLineOctets)
                break;
            // Keep a surrogate pair together.
            if (!latin1 && rest[end].isHighSurrogate() && end + 1 < rest.size()
                && rest[end + 1].isLowSurrogate() && octets + 4 > MaxLineOctets)
                break;
            octets += n;
            if (rest[end] == u' ')
                lastBlank = end;
            ++end;
        }
        if (end >= rest.size()) {
            out += QStringView(rest).mid(start);
            return;
        }
        const qsizetype cut = lastBlank >= start ? lastBlank + 1 : end;
        out += QStringView(rest).mid(start, cut - start);
        out += u"\r\n";
        start = cut;
        if (rest[start] == u'.')
            rest.insert(start, u'.');
    }
}

} // namespace

QString NormalizeBody(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const bool latin1 = SmtpHeaderSyntax::FitsLatin1(text);
    QString out;
    out.reserve(text.size() + text.size() / 32);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        if (!atEnd && text[i] != u'\r' && text[i] != u'\n')
            continue;
        AppendWrapped(out, QStringView(text).mid(lineStart, i - lineStart), latin1);
        if (atEnd)
            break;
        out += u"\r\n";
        // CRLF, lone LF and lone CR all end one line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        lineStart = i + 1;
    }
    return out;
}
