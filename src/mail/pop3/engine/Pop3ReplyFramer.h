// Cuts the bytes a POP3 server sends into replies, one per command, in the order the commands
// were sent (RFC 1939 §3): a single-line reply ends at its line end; a multi-line reply whose
// status is positive runs to its "." line and is dot-unstuffed. Bytes are looked at once each,
// so a reply costs linear time whatever the size of the reads; a reply over its limit is read
// to its end and its content dropped, so memory stays bounded. Qt Core only (fuzzed alone).
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <deque>

namespace Pop3Limits {
inline constexpr qint64 Line = 8 * 1024;            // a single-line reply or a status line
inline constexpr qint64 Top = 1024 * 1024;          // a header (TOP n 1)
inline constexpr qint64 List = 16 * 1024 * 1024;    // the sizes (LIST)
inline constexpr qint64 Retr = 128 * 1024 * 1024;   // a whole message (RETR)
} // namespace Pop3Limits

class Pop3ReplyFramer
{
public:
    struct Reply
    {
        QByteArray status;        // the status line with its line end, as received
        QByteArray body;          // a multi-line reply's lines, unstuffed, with their line ends
        bool multiLine = false;   // a positive reply to a multi-line command
        bool overLimit = false;   // status or body went over its limit: the content is dropped
        bool solicited = true;    // false: no command was waiting for it
        bool discarded = false;   // its command was given up: content not kept
        qint64 size = 0;          // body bytes received, kept or not
        bool ok() const { return status.startsWith('+'); }
    };

    // The next command sent waits for a reply of this kind; `limit` caps a multi-line body.
    void Expect(bool multiLine, qint64 limit = Pop3Limits::Line);
    // Every reply still awaited is read to its end without keeping its content.
    void DiscardPending();
    void Feed(QByteArrayView bytes);
    // The next complete reply, if any; call again until it answers false.
    bool Next(Reply &reply);
    // A reply is partly in.
    bool InReply() const { return m_active; }
    // Forgets every byte and every awaited reply.
    void Clear();
    qsizetype Awaited() const { return qsizetype(m_expected.size()) + (m_active ? 1 : 0); }
    // Bytes received but not yet framed (what a TLS upgrade must not carry over).
    qsizetype Buffered() const { return m_buffer.size() - m_pos; }

private:
    struct Expectation
    {
        bool multiLine = false;
        qint64 limit = Pop3Limits::Line;
        bool discard = false;
    };
    // One piece of a line; `complete` when it ends the line. Answers true when the reply ends.
    bool Take(QByteArrayView piece, bool complete);
    void Begin();

    QByteArray m_buffer;
    qsizetype m_pos = 0;    // first byte not yet taken
    qsizetype m_scan = 0;   // first byte not yet searched for a line end
    std::deque<Expectation> m_expected;
    Expectation m_current;
    Reply m_reply;
    bool m_active = false;
    bool m_inBody = false;
    bool m_midLine = false;   // the line now read began in an earlier piece
};
