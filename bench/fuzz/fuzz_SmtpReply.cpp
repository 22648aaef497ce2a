// sources: src/mail/transport/SmtpReplyReader.cpp
// options: -max_len=200
// The reply reader fed the same bytes whole, in two reads and in small pieces: every way of
// cutting the bytes must give the same replies, each well formed.
// Input: two bytes that choose the cuts, one that chooses the limits (a line of 1 to 64 bytes,
// a reply of 1 to 4 lines, so that short inputs reach the overflow paths), then the server's
// bytes. Each input is fed to the reader directly, three times; nothing else runs. Inputs stay
// short (200 bytes pass every limit) since each reply costs the reader a few allocations.
#include "FuzzCheck.h"
#include "mail/transport/SmtpReplyReader.h"


namespace {

QList<SmtpReply> Feed(const QByteArray &input, qsizetype first, qsizetype step, qsizetype maxLine, int maxLines)
{
    SmtpReplyReader reader(maxLine, maxLines);
    QList<SmtpReply> replies;
    FuzzCuts::Feed(input, first, step, [&](QByteArrayView piece) {
        replies.append(reader.Feed(QByteArray::fromRawData(piece.data(), piece.size())));
    });
    for (const SmtpReply &reply : replies) {
        Check(reply.code >= 0 && reply.code <= 999);
        Check(reply.code == 0 || reply.raw.endsWith("\r\n"));
        Check(reply.raw.size() <= maxLines * (maxLine + 2));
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

// Every input allocates a few hundred small blocks; the default quarantine of 256 MB makes each
// of them fresh memory (a page fault), which costs more than the reader itself. A smaller one
// still catches a use after free within the input.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data) + 3, qsizetype(size - 3));
    const qsizetype n = input.size();
    const qsizetype maxLine = 1 + (data[2] & 63);
    const int maxLines = 1 + (data[2] >> 6);
    FuzzCuts::CheckEveryCut(
        n, data[0], data[1],
        [&](qsizetype first, qsizetype step) { return Feed(input, first, step, maxLine, maxLines); }, Same);
    return 0;
}
