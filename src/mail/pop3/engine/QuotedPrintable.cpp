/*
 * Decodes quoted-printable bytes in one pass into a buffer the size of the input. Each input byte
 * writes at most one output byte, so the buffer is trimmed to the written length at the end.
 */
#include "mail/pop3/engine/QuotedPrintable.h"

#include "mail/pop3/engine/HexDigit.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

QByteArray DecodeQuotedPrintable(QByteArrayView text)
{
    const char *in = text.data();
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized);
    char *o = out.data();
    // Blanks are held back until it is known whether a line end follows them.
    qsizetype blanks = 0;
    qsizetype blanksFrom = 0;
    auto flushBlanks = [&] {
        for (qsizetype k = 0; k < blanks; ++k)
            *o++ = in[blanksFrom + k];
        blanks = 0;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char c = in[i];
        if (IsBlank(c)) {
            if (blanks == 0)
                blanksFrom = i;
            ++blanks;
            continue;
        }
        if (c == '\r' || c == '\n') {
            blanks = 0;
            *o++ = c;
            continue;
        }
        flushBlanks();
        if (c != '=') {
            *o++ = c;
            continue;
        }
        // A soft break: "=" with only blanks before the line end (or the end of the text).
        qsizetype j = i + 1;
        while (j < n && IsBlank(in[j]))
            ++j;
        if (j == n) {
            i = j - 1;
            continue;
        }
        if (in[j] == '\n' || (in[j] == '\r' && j + 1 < n && in[j + 1] == '\n')) {
            // For example "a=\r\nb": i moves to the '\n', and the loop's ++i lands on 'b', giving
            // "ab".
            i = in[j] == '\r' ? j + 1 : j;
            continue;
        }
        if (i + 2 < n) {
            const int hi = HexDigitValue(in[i + 1]), lo = HexDigitValue(in[i + 2]);
            if (hi >= 0 && lo >= 0) {
                *o++ = static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        *o++ = '=';
    }
    flushBlanks();
    out.truncate(o - out.constData());
    return out;
}
