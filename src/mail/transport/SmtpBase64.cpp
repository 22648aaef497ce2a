/*
 * Base64 for the SMTP client, with a decoding table built at compile time from the same alphabet
 * the encoder uses. EncodeBase64Lines sizes its buffer in advance, encodes whole three-byte groups
 * one line at a time, then pads the leftover one or two bytes with "=". EncodeBase64Text first
 * turns text into bytes through SmtpTextBytes, and EncodeBase64Line hands single-line output to
 * QByteArray::toBase64. DecodeBase64 reads groups of four through kDecode.
 */
#include "mail/transport/SmtpBase64.h"

#include <algorithm>
#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kGroupsPerLine = 19;                 // 76 characters
// 19 groups of 3 bytes, so 57 input bytes fill one 76-character line.
constexpr qsizetype kLineBytes = 3 * kGroupsPerLine;

// -1 marks a byte outside the alphabet ("=" included: the decoder tests it first).
constexpr std::array<signed char, 256> MakeDecodeTable()
{
    std::array<signed char, 256> table{};
    for (auto &v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return table;
}
constexpr std::array<signed char, 256> kDecode = MakeDecodeTable();

inline char *EncodeGroup(char *out, unsigned b0, unsigned b1, unsigned b2)
{
    // Three bytes form 24 bits, cut into four 6-bit indexes: "Man" (0x4D 0x61 0x6E) gives 19, 22,
    // 5, 46, which is "TWFu".
    const unsigned v = (b0 << 16) | (b1 << 8) | b2;
    out[0] = kAlphabet[v >> 18];
    out[1] = kAlphabet[(v >> 12) & 63];
    out[2] = kAlphabet[(v >> 6) & 63];
    out[3] = kAlphabet[v & 63];
    return out + 4;
}

} // namespace

QByteArray EncodeBase64Lines(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    const qsizetype groups = (n + 2) / 3;
    const qsizetype breaks = groups > 0 ? (groups - 1) / kGroupsPerLine + 1 : 1;
    // Four characters per group plus CRLF per line: 57 bytes give 19 groups and 1 line, 78
    // characters; 58 bytes give 20 groups and 2 lines, 84; an empty input gives CRLF alone.
    QByteArray result(groups * 4 + breaks * 2, Qt::Uninitialized);
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    char *out = result.data();

    qsizetype pos = 0;
    const qsizetype whole = n - n % 3;
    while (pos < whole) {
        // One line at a time: the inner loop carries no line counter.
        const qsizetype lineEnd = std::min(pos + kLineBytes, whole);
        for (; pos < lineEnd; pos += 3)
            out = EncodeGroup(out, in[pos], in[pos + 1], in[pos + 2]);
        // A CRLF goes here only after a full line with more input to follow; the last line's CRLF
        // is written once at the end.
        if (pos % kLineBytes == 0 && pos < n) {
            *out++ = '\r';
            *out++ = '\n';
        }
    }
    const qsizetype rest = n - whole;
    if (rest > 0) {
        out = EncodeGroup(out, in[pos], rest > 1 ? in[pos + 1] : 0, 0);
        // The leftover bytes are encoded with zero fill, then the last character, or the last two
        // when only one byte was left, becomes "=".
        out[-1] = '=';
        if (rest == 1)
            out[-2] = '=';
    }
    *out++ = '\r';
    *out++ = '\n';
    // Holds only if the size computed above matches what was written.
    Q_ASSERT(out == result.constData() + result.size());
    return result;
}

QByteArray SmtpTextBytes(const QString &text)
{
    // One character above 0xFF sends the whole text as UTF-8.
    for (const QChar ch : text) {
        if (ch.unicode() > 0xFF)
            return text.toUtf8();
    }
    return text.toLatin1();
}

QString EncodeBase64Text(const QString &text)
{
    if (text.isEmpty())
        return QString();
    return QString::fromLatin1(EncodeBase64Lines(SmtpTextBytes(text)));
}

QByteArray EncodeBase64Line(const QByteArray &bytes)
{
    return bytes.toBase64();
}

QByteArray DecodeBase64(const QByteArray &text)
{
    const qsizetype n = text.size();
    const auto *in = reinterpret_cast<const unsigned char *>(text.constData());
    QByteArray result;
    result.reserve((n + 3) / 4 * 3);
    for (qsizetype pos = 0; pos < n; pos += 4) {
        unsigned values[4] = {0, 0, 0, 0};
        int read = 4;                      // characters before "=" in this group
        for (int i = 0; i < 4; ++i) {
            if (pos + i >= n)
                break;                     // past the end: the value 0
            const unsigned char c = in[pos + i];
            // "=" ends this group only; because pos still steps by 4, any text after the group
            // goes on being decoded.
            if (c == '=') {
                read = i;
                break;
            }
            const int v = kDecode[c];
            // CR and LF are outside the alphabet too, so line-broken input decodes to empty.
            if (v < 0)
                return QByteArray();
            values[i] = static_cast<unsigned>(v);
        }
        // The reverse of EncodeGroup: "TWE=" stops with read 3 and keeps two bytes, "Ma".
        const unsigned char bytes[3] = {
            static_cast<unsigned char>((values[0] << 2) | (values[1] >> 4)),
            static_cast<unsigned char>(((values[1] & 15) << 4) | (values[2] >> 2)),
            static_cast<unsigned char>(((values[2] & 3) << 6) | values[3]),
        };
        // "=" fourth leaves two bytes, "=" third one; "=" earlier leaves none.
        const int count = read == 4 ? 3 : std::max(read - 1, 0);
        result.append(reinterpret_cast<const char *>(bytes), count);
    }
    return result;
}
