// sources: src/mail/pop3/engine/Pop3ReplyFramer.cpp
// options: -max_len=400
// The POP3 reply framer fed the same bytes whole, in two reads and in small pieces: every way
// of cutting the bytes must give the same replies, each well formed (a status line ending in
// LF unless cut at its limit, a body only for a positive multi-line reply, within its limit).
// Input: one byte whose bits say which of eight commands wait for a multi-line reply, two
// bytes that choose the cuts, one that chooses the body limit (1 to 64 bytes, so that short
// inputs reach the overflow path), then the server's bytes.
#include "FuzzCheck.h"
#include "mail/pop3/engine/Pop3ReplyFramer.h"

#include <QList>


namespace {

using Reply = Pop3ReplyFramer::Reply;

QList<Reply> Feed(const QByteArray &input, uint8_t kinds, qint64 limit, qsizetype first, qsizetype step)
{
    Pop3ReplyFramer framer;
    for (int i = 0; i < 8; ++i)
        framer.Expect((kinds >> i) & 1, limit);
    QList<Reply> replies;
    FuzzCuts::Feed(input, first, step, [&](QByteArrayView piece) {
        framer.Feed(piece);
        Reply reply;
        while (framer.Next(reply))
            replies.append(reply);
    });
    for (const Reply &r : replies) {
        Check(r.status.size() <= Pop3Limits::Line);
        Check(r.status.endsWith('\n') || r.overLimit);
        Check(r.body.size() <= limit);
        Check(r.body.isEmpty() || (r.multiLine && r.ok()));
        Check(r.overLimit || r.body.size() == r.size);
    }
    return replies;
}

bool Same(const QList<Reply> &a, const QList<Reply> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].status != b[i].status || a[i].body != b[i].body || a[i].overLimit != b[i].overLimit
            || a[i].multiLine != b[i].multiLine || a[i].solicited != b[i].solicited || a[i].size != b[i].size)
            return false;
    }
    return true;
}

} // namespace

extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data) + 4, qsizetype(size - 4));
    const qsizetype n = input.size();
    const qint64 limit = 1 + (data[3] & 63);
    FuzzCuts::CheckEveryCut(
        n, data[1], data[2], [&](qsizetype first, qsizetype step) { return Feed(input, data[0], limit, first, step); },
        Same);
    return 0;
}
