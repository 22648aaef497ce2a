#include "mail/transport/SmtpHeaderSyntax.h"

#include <QStringList>
#include <algorithm>

namespace SmtpHeaderSyntax {

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// A fold may go before a blank at p that starts a run of blanks at or after `from` and has
// text after the run: a line of blanks alone, or one that ends with a blank, is never made.
bool IsFoldPoint(QStringView line, qsizetype p, qsizetype from)
{
    if (p < from || p == 0 || !IsBlank(line[p]) || IsBlank(line[p - 1]))
        return false;
    while (p < line.size() && IsBlank(line[p]))
        ++p;
    return p < line.size();
}

qsizetype FirstNonBlank(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    return i;
}

} // namespace

bool FitsLatin1(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

QString OneLine(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return out;
}

QString Quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out;
}

int Utf8Octets(QStringView text, qsizetype i)
{
    const char16_t u = text[i].unicode();
    if (u < 0x80)
        return 1;
    if (u < 0x800)
        return 2;
    if (QChar::isHighSurrogate(u))
        return i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()) ? 2 : 3;
    if (QChar::isLowSurrogate(u))
        return i > 0 && QChar::isHighSurrogate(text[i - 1].unicode()) ? 2 : 3;
    return 3;
}

QString FoldHeaderField(const QString &field)
{
    QStringList out;
    const QStringList lines = field.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView rest = lines[i];
        // On the first line nothing folds before the first word of the value: a value that
        // began on a line of its own would be read with a leading blank.
        qsizetype from = FirstNonBlank(rest);
        if (i == 0) {
            const qsizetype colon = rest.indexOf(u':') + 1;
            from = colon + FirstNonBlank(rest.sliced(colon));
        }
        while (rest.size() > FoldLength) {
            qsizetype fold = -1;
            for (qsizetype p = from; p < rest.size(); ++p) {
                if (!IsFoldPoint(rest, p, from))
                    continue;
                if (p > FoldLength && fold >= 0)
                    break;
                fold = p;
                if (p > FoldLength)
                    break;
            }
            if (fold < 0)
                break;
            out << rest.left(fold).toString();
            rest = rest.sliced(fold);
            from = FirstNonBlank(rest);
        }
        out << rest.toString();
    }
    return out.join(QStringLiteral("\r\n"));
}

qsizetype LongestUnfoldable(QStringView text)
{
    qsizetype longest = 0, start = 0;
    for (qsizetype p = 0; p < text.size(); ++p) {
        if (IsFoldPoint(text, p, 0)) {
            longest = std::max(longest, p - start);
            start = p;
        }
    }
    return std::max(longest, text.size() - start);
}

} // namespace SmtpHeaderSyntax
