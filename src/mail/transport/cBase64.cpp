/*
 * Base64 with lookup tables built once per object. Encode and DecodeBytes convert whole arrays.
 * Decode runs DecodeBytes and sends any failure text to ReportError. Span inserts a break after
 * each fixed-length piece and UnSpan removes CR LF pairs.
 */
#include "mail/transport/cBase64.h"

#include "platform/ErrorReport.h"

#include <algorithm>
#include <cstring>

namespace {

QString MalformedText(qsizetype length)
{
    return QStringLiteral("Testo Base64 non valido (lunghezza %1)").arg(length);
}

// (full / 4 × 3 + tail) rounded to the nearest whole number, a half to the even one.
qsizetype DecodedSize(qsizetype full, int tail)
{
    // The value is counted in quarter bytes, so the division happens only once. With full 4 and
    // tail 2: 12 + 8 = 20 quarters, which gives 5 bytes (3 from the group and 2 from the tail).
    const qsizetype quarters = 3 * full + 4 * tail;
    qsizetype size = quarters / 4;
    const qsizetype rest = quarters % 4;
    // A remainder of 3 rounds up, and a remainder of 2 goes to the even size: full 2 gives 1.5,
    // rounded to 2, and full 6 gives 4.5, rounded to 4. A remainder is nonzero only when full is
    // not whole groups, an input DecodeBytes then reports as malformed.
    if (rest > 2 || (rest == 2 && size % 2 != 0))
        ++size;
    return size;
}

} // namespace

cBase64::cBase64()
{
    // Index 64 holds the padding "=", which Encode writes as m_encode[64]. The copy takes 65 bytes
    // and leaves out the string's terminating NUL.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
    std::memcpy(m_encode, alphabet, 65);
    // The table starts zeroed and only the 64 alphabet symbols get values. Every other byte, "="
    // included, therefore decodes to 0, the value of "A".
    std::memset(m_decode, 0, sizeof m_decode);
    for (int i = 0; i < 64; ++i)
        m_decode[static_cast<unsigned char>(alphabet[i])] = static_cast<unsigned char>(i);
}

void cBase64::Encode(const QByteArray &bIn, QByteArray &bOut) const
{
    const qsizetype n = bIn.size();
    const auto *in = reinterpret_cast<const unsigned char *>(bIn.constData());
    // Each started group of three bytes takes four characters. For example, 4 bytes give (4 + 2) /
    // 3 × 4 = 8.
    bOut = QByteArray((n + 2) / 3 * 4, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(bOut.data());
    qsizetype pos = 0;
    for (; pos + 3 <= n; pos += 3) {
        const unsigned b0 = in[pos], b1 = in[pos + 1], b2 = in[pos + 2];
        *out++ = m_encode[b0 >> 2];
        *out++ = m_encode[((b0 << 4) & 63) | (b1 >> 4)];
        *out++ = m_encode[((b1 << 2) & 63) | (b2 >> 6)];
        *out++ = m_encode[b2 & 63];
    }
    // One byte is left over. Its low two bits go to the top of a sextet, followed by two "=". For
    // example, "M" (0x4D) gives 19 and 16, which is "TQ==".
    if (n - pos == 1) {
        const unsigned b0 = in[pos];
        *out++ = m_encode[b0 >> 2];
        *out++ = m_encode[(b0 & 3) * 16];
        *out++ = m_encode[64];
        *out++ = m_encode[64];
    } else if (n - pos == 2) {
        // Two bytes are left over. The low four bits of the second fill the top of the third
        // sextet, and one "=" follows.
        const unsigned b0 = in[pos], b1 = in[pos + 1];
        *out++ = m_encode[b0 >> 2];
        *out++ = m_encode[((b0 << 4) & 63) | (b1 >> 4)];
        *out++ = m_encode[(b1 & 15) * 4];
        *out++ = m_encode[64];
    }
}

// The output is cleared first, so an empty input gives an empty output and no failure.
QString cBase64::DecodeBytes(const QByteArray &bIn, QByteArray &bOut) const
{
    const qsizetype n = bIn.size();
    const auto *in = reinterpret_cast<const unsigned char *>(bIn.constData());
    bOut.clear();
    if (n == 0)
        return QString();

    int tail = 0;
    qsizetype full = n;
    // One "=" at the end means two bytes follow from the last group, and two "=" mean one byte.
    // full is what comes before that final group, and it is 0 when the input has fewer than four
    // characters.
    if (in[n - 1] == '=') {
        if (n < 2)
            return MalformedText(n);
        tail = in[n - 2] == '=' ? 1 : 2;
        full = n >= 4 ? n - 4 : 0;
    }
    // The output is sized before the input is checked. On failure it still holds the groups
    // decoded so far, with zeros after them.
    bOut = QByteArray(DecodedSize(full, tail), '\0');
    auto *out = reinterpret_cast<unsigned char *>(bOut.data());

    // whole rounds full down to groups of four. For valid input it equals full.
    const qsizetype whole = full - full % 4;
    for (qsizetype pos = 0; pos < whole; pos += 4) {
        const unsigned c0 = m_decode[in[pos]], c1 = m_decode[in[pos + 1]];
        const unsigned c2 = m_decode[in[pos + 2]], c3 = m_decode[in[pos + 3]];
        *out++ = static_cast<unsigned char>((c0 << 2) | ((c1 >> 4) & 3));
        *out++ = static_cast<unsigned char>(((c1 << 4) & 255) | ((c2 >> 2) & 15));
        *out++ = static_cast<unsigned char>(((c2 << 6) & 255) | c3);
    }
    // A part that is not whole groups, or a padded text too short to hold its last group,
    // would make the tail read outside the input.
    if (whole != full || (tail > 0 && n < 4))
        return MalformedText(n);
    // The check above guarantees n ≥ 4 here, so the last four characters can be read.
    if (tail > 0) {
        const unsigned c0 = m_decode[in[n - 4]], c1 = m_decode[in[n - 3]];
        *out++ = static_cast<unsigned char>((c0 << 2) | ((c1 >> 4) & 3));
        if (tail == 2) {
            const unsigned c2 = m_decode[in[n - 2]];
            *out++ = static_cast<unsigned char>(((c1 << 4) & 255) | ((c2 >> 2) & 15));
        }
    }
    // An empty text means the input decoded without failure.
    return QString();
}

void cBase64::Decode(const QByteArray &bIn, QByteArray &bOut) const
{
    const QString failure = DecodeBytes(bIn, bOut);
    if (!failure.isEmpty())
        ReportError(QStringLiteral("Decode"), failure);
}

void cBase64::Span(const QByteArray &bIn, QByteArray &bOut, const QString &sBreak) const
{
    // The default "\r\n" gives lines of 74 characters. For example, 150 bytes become lines of 74,
    // 74 and 2, each followed by the break.
    const qsizetype lineLength = 76 - sBreak.size();
    if (lineLength < 1) {
        ReportError(QStringLiteral("Span"),
                    QStringLiteral("Separatore di riga troppo lungo (%1 caratteri)").arg(sBreak.size()));
        return;
    }
    const QByteArray lineBreak = sBreak.toLatin1();
    const qsizetype n = bIn.size();
    // An empty input still yields one empty line, so the output is the break alone.
    const qsizetype lines = n == 0 ? 1 : (n + lineLength - 1) / lineLength;
    QByteArray result;
    result.reserve(n + lines * lineBreak.size());
    for (qsizetype line = 0; line < lines; ++line) {
        const qsizetype pos = line * lineLength;
        // The last line takes only what is left.
        result.append(bIn.constData() + pos, std::min(lineLength, n - pos));
        result.append(lineBreak);
    }
    bOut = result;
}

// The output can never be longer than the input, so it is allocated at the input's size and
// truncated at the end. Only CR is searched for, so a bare LF passes through with the copied text.
void cBase64::UnSpan(const QByteArray &bIn, QByteArray &bOut) const
{
    const char *in = bIn.constData();
    const char *end = in + bIn.size();
    QByteArray result(bIn.size(), Qt::Uninitialized);
    char *out = result.data();
    while (in < end) {
        const char *cr = static_cast<const char *>(std::memchr(in, '\r', end - in));
        const char *stop = cr ? cr : end;
        std::memcpy(out, in, stop - in);
        out += stop - in;
        in = stop;
        if (cr) {
            // A CR that is the last byte, or one not followed by LF, is written out unchanged.
            if (cr + 1 < end && cr[1] == '\n') {
                in = cr + 2;
            } else {
                *out++ = '\r';
                in = cr + 1;
            }
        }
    }
    // Cuts the buffer to the bytes actually written.
    result.truncate(out - result.constData());
    bOut = result;
}
