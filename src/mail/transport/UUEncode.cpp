#include "mail/transport/UUEncode.h"

namespace {

// The value 0 is the grave accent, not the blank, so no line carries trailing blanks.
inline char UUChar(unsigned v)
{
    return v == 0 ? '`' : static_cast<char>(v + 32);
}

} // namespace

QByteArray UUEncodeLine(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    if (n > 63)
        return QByteArray();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    QByteArray line;
    line.reserve(1 + (n + 2) / 3 * 4);
    line.append(UUChar(static_cast<unsigned>(n)));
    for (qsizetype pos = 0; pos < n; pos += 3) {
        const qsizetype left = n - pos;
        const unsigned b0 = in[pos];
        const unsigned b1 = left > 1 ? in[pos + 1] : 0;
        const unsigned b2 = left > 2 ? in[pos + 2] : 0;
        line.append(UUChar(b0 >> 2));
        line.append(UUChar(((b0 & 3) << 4) | (b1 >> 4)));
        // A short last group is filled with "=" where its missing bytes would go.
        line.append(left > 1 ? UUChar(((b1 & 15) << 2) | (b2 >> 6)) : '=');
        line.append(left > 2 ? UUChar(b2 & 63) : '=');
    }
    return line;
}
