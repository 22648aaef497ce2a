#include "printing/NumberBox.h"

#include "platform/QvError.h"

#include <QByteArray>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

constexpr int kOverflow = 6;

bool IsDigit(char c, int base)
{
    if (base == 16)
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (base == 8)
        return c >= '0' && c <= '7';
    return c >= '0' && c <= '9';
}

// "&H1F", "&o17": the digits after the prefix, as far as they go. Read into a double so that a
// long run of digits becomes a number past the range rather than wrapping round.
double PrefixedValue(const QByteArray &text, int base)
{
    double value = 0;
    for (qsizetype i = 2; i < text.size() && IsDigit(text[i], base); ++i) {
        const char c = text[i];
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * base + digit;
    }
    return value;
}

// Sign, mantissa and exponent at the start; the length of the longest number found there.
qsizetype DecimalLength(const QByteArray &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && IsDigit(text[i], 10))
        ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i], 10))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        const qsizetype start = j;
        while (j < n && IsDigit(text[j], 10))
            ++j;
        if (j > start)
            i = j;
    }
    return i;
}

} // namespace

double NumberBox::Reading(const QString &text)
{
    QByteArray compact;
    compact.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == u' ' || ch == u'\t' || ch == u'\n')
            continue;
        // Anything beyond ASCII ends a number anyway; keep it as a stop mark.
        compact.append(ch.unicode() < 0x80 ? char(ch.unicode()) : '\x7f');
    }
    if (compact.size() >= 2 && compact[0] == '&') {
        const char kind = compact[1] | 0x20;
        if (kind == 'h')
            return PrefixedValue(compact, 16);
        if (kind == 'o')
            return PrefixedValue(compact, 8);
        return 0;
    }
    const qsizetype length = DecimalLength(compact);
    if (length == 0)
        return 0;
    // strtod of the C locale: "." whatever the user's settings, an infinity past the range.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    const QByteArray number = compact.left(length);
    return strtod_l(number.constData(), nullptr, cLocale);
}

double NumberBox::Rounded(double reading)
{
    // The default rounding mode of the floating-point environment sends halves to even.
    return std::nearbyint(reading);
}

qint32 NumberBox::ToLong(double reading)
{
    const double rounded = Rounded(reading);
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        throw QvError(QStringLiteral("Overflow"), kOverflow);
    return qint32(rounded);
}
