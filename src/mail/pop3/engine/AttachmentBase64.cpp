#include "mail/pop3/engine/AttachmentBase64.h"

#include "mail/transport/cBase64.h"

#include <QByteArray>

namespace {

// Slices of this many Base64 characters (whole groups of four) are decoded as they fill.
constexpr qsizetype kSlice = 64 * 1024;

bool IsWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

} // namespace

bool DecodeAttachmentBase64(QByteArrayView text, const std::function<bool(QByteArrayView)> &write)
{
    const cBase64 codec;
    QByteArray pending;
    pending.reserve(2 * kSlice);
    QByteArray decoded;
    const char *in = text.data();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype run = i;
        while (run < n && !IsWhitespace(in[run]))
            ++run;
        pending.append(in + i, run - i);
        i = run;
        while (i < n && IsWhitespace(in[i]))
            ++i;
        // The last slice is kept back, so the text's end (its padding) is decoded as a whole.
        while (pending.size() >= 2 * kSlice) {
            QByteArray slice = pending.first(kSlice);
            // Inside the text "=" counts as "A" for the decoder; only the end is padding.
            slice.replace('=', 'A');
            if (!codec.DecodeBytes(slice, decoded).isEmpty() || !write(decoded))
                return false;
            pending.remove(0, kSlice);
        }
    }
    codec.Decode(pending, decoded);
    return write(decoded);
}
