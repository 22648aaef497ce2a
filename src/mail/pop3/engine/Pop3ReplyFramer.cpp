/*
 * Frames POP3 replies from a growing byte buffer. Feed appends bytes; Next cuts complete lines, or
 * long line pieces, and passes them to Take. Take builds the current reply against the Expectation
 * that Begin popped from the queue Expect fills. Replies are matched to expectations strictly in
 * order, so every command needs its Expect call before its reply arrives.
 */
#include "mail/pop3/engine/Pop3ReplyFramer.h"

namespace {
// A line longer than this is taken in pieces, so a line without end holds no more memory.
constexpr qsizetype PieceSize = 4096;
} // namespace

void Pop3ReplyFramer::Expect(bool multiLine, qint64 limit)
{
    // A single-line reply always gets the line limit, whatever limit is passed.
    m_expected.push_back({multiLine, multiLine ? limit : Pop3Limits::Line, false});
}

void Pop3ReplyFramer::DiscardPending()
{
    for (Expectation &e : m_expected)
        e.discard = true;
    if (m_active) {
        m_current.discard = true;
        // The reply under way keeps its status but drops its body; later body bytes are still
        // counted in size.
        m_reply.discarded = true;
        m_reply.body.clear();
    }
}

void Pop3ReplyFramer::Clear()
{
    m_buffer.clear();
    m_pos = m_scan = 0;
    m_expected.clear();
    m_active = m_inBody = m_midLine = false;
    m_reply = Reply();
}

void Pop3ReplyFramer::Feed(QByteArrayView bytes)
{
    // Compacts only when the consumed prefix is at least half the buffer, so the cost of moving
    // bytes stays linear overall; m_scan shifts with m_pos.
    if (m_pos > 0 && m_pos >= m_buffer.size() / 2) {
        m_buffer.remove(0, m_pos);
        m_scan -= m_pos;
        m_pos = 0;
    }
    m_buffer.append(bytes);
}

bool Pop3ReplyFramer::Next(Reply &reply)
{
    for (;;) {
        // Searching from m_scan means no byte is searched twice while a line waits for its end.
        const qsizetype end = m_buffer.indexOf('\n', m_scan);
        if (end < 0) {
            m_scan = m_buffer.size();
            // A long unfinished line goes on in pieces; a short one waits (it may be the end line).
            if (m_buffer.size() - m_pos > PieceSize) {
                // Taken as an incomplete piece: m_midLine then keeps the rest of the line from
                // being tested as an end line or for dot-stuffing.
                Take(QByteArrayView(m_buffer).sliced(m_pos), false);
                m_pos = m_scan = m_buffer.size();
            }
            return false;
        }
        const QByteArrayView line = QByteArrayView(m_buffer).sliced(m_pos, end + 1 - m_pos);
        m_pos = m_scan = end + 1;
        if (Take(line, true)) {
            reply = std::move(m_reply);
            m_reply = Reply();
            // Resetting here makes the next byte start a new reply through Begin.
            m_active = m_inBody = m_midLine = false;
            return true;
        }
    }
}

void Pop3ReplyFramer::Begin()
{
    m_active = true;
    m_inBody = m_midLine = false;
    m_reply = Reply();
    // A reply with no command waiting is framed as an unsolicited single-line reply with the line
    // limit.
    if (m_expected.empty()) {
        m_current = Expectation();
        m_reply.solicited = false;
    } else {
        m_current = m_expected.front();
        m_expected.pop_front();
    }
    m_reply.discarded = m_current.discard;
}

bool Pop3ReplyFramer::Take(QByteArrayView piece, bool complete)
{
    if (!m_active)
        Begin();
    if (!m_inBody) {
        // The status is capped at Line bytes across all its pieces. Extra bytes set overLimit, and
        // the reply still ends at its line end.
        const qint64 room = Pop3Limits::Line - m_reply.status.size();
        if (piece.size() > room) {
            m_reply.overLimit = true;
            m_reply.status.append(piece.first(std::max<qint64>(room, 0)));
        } else {
            m_reply.status.append(piece);
        }
        if (!complete)
            return false;
        // Only a positive status to a multi-line command has a body; a "-ERR" ends the reply at
        // its status line.
        if (m_current.multiLine && m_reply.ok()) {
            m_reply.multiLine = true;
            m_inBody = true;
            return false;
        }
        return true;
    }
    if (!m_midLine) {
        if (complete && (piece == ".\r\n" || piece == ".\n"))
            return true;
        if (piece.startsWith('.'))
            piece = piece.sliced(1);   // dot-stuffing (RFC 1939 §3)
    }
    m_midLine = !complete;
    m_reply.size += piece.size();
    if (m_current.discard || m_reply.overLimit)
        return false;
    // Example: with limit 10, a 12th body byte empties the body. The following bytes are only
    // counted, and the reply still runs to its "." line.
    if (m_reply.size > m_current.limit) {
        m_reply.overLimit = true;
        m_reply.body = QByteArray();
        return false;
    }
    m_reply.body.append(piece);
    return false;
}
