// sources: src/mail/transport/SmtpReplyReader.cpp
// options: -max_len=70000
// The reply reader fed the input in two reads, split where the first byte says, and byte by
// byte: every way of cutting the bytes must give the same replies, each well formed.
#include "mail/transport/SmtpReplyReader.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Stops the run with the broken rule named (libFuzzer then keeps the input).
#define Check(condition) \
    do { \
        if (!(condition)) { \
            std::fprintf(stderr, "check failed: %s (line %d)\n", #condition, __LINE__); \
            std::abort(); \
        } \
    } while (false)

QList<SmtpReply> FeedPieces(const QByteArray &data, qsizetype step, qsizetype split)
{
    SmtpReplyReader reader;
    QList<SmtpReply> replies;
    if (step > 0) {
        for (qsizetype pos = 0; pos < data.size(); pos += step)
            replies += reader.Feed(data.mid(pos, step));
    } else {
        replies += reader.Feed(data.left(split));
        replies += reader.Feed(data.mid(split));
    }
    for (const SmtpReply &reply : replies) {
        Check(reply.code >= 0 && reply.code <= 999);
        Check(reply.code == 0 || reply.raw.endsWith("\r\n"));
        Check(reply.raw.size() <= SmtpReplyReader::MaxReplyLines * (SmtpReplyReader::MaxLineBytes + 2));
    }
    return replies;
}

bool Same(const QList<SmtpReply> &a, const QList<SmtpReply> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].code != b[i].code || a[i].text != b[i].text || a[i].raw != b[i].raw)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    const qsizetype split = input.isEmpty() ? 0 : data[0] * input.size() / 255;
    const QList<SmtpReply> whole = FeedPieces(input, 0, input.size());
    Check(Same(whole, FeedPieces(input, 0, split)));
    if (input.size() <= 4096)
        Check(Same(whole, FeedPieces(input, 1, 0)));
    return 0;
}
