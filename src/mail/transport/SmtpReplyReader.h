// Collects the bytes a server sends and hands out complete replies: a reply ends with a line
// whose fourth character is not "-" (RFC 5321 multi-line replies), so a reply split across
// reads waits for its last line and several replies in one read come out one by one.
// A line ends with CRLF or with a bare LF (some servers send that).
// Network input: every length is checked; a line without CRLF waits (up to a bound).
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

struct SmtpReply
{
    int code = 0;          // the number of the first three characters; 0 when they are not digits
    QString text;          // from the fourth character on, without the final CRLF, trimmed
                           // (a multi-line reply keeps its inner line ends); Latin-1
    QByteArray raw;        // every line of the reply, each with its CRLF
};

class SmtpReplyReader
{
public:
    // A line longer than this, or a reply of more lines, is not kept: it comes out as a reply
    // with code 0 and the text TooLongText, and the rest of that line is dropped.
    static constexpr qsizetype MaxLineBytes = 64 * 1024;
    static constexpr int MaxReplyLines = 1000;
    static QString TooLongText();

    SmtpReplyReader() = default;
    // Smaller limits than the above: the fuzz target reaches the overflow paths with short inputs.
    SmtpReplyReader(qsizetype maxLineBytes, int maxReplyLines)
        : m_maxLineBytes(maxLineBytes), m_maxReplyLines(maxReplyLines) {}

    // Appends received bytes; returns the replies completed by them, in order.
    QList<SmtpReply> Feed(const QByteArray &bytes);
    void Clear();
    bool HasPartial() const { return !m_buffer.isEmpty() || !m_lines.isEmpty(); }

private:
    void TakeLine(QByteArrayView line, QList<SmtpReply> &replies);
    void Overflow(QList<SmtpReply> &replies);

    QByteArray m_buffer;   // bytes after the last complete line
    QByteArray m_lines;    // complete lines of an unfinished multi-line reply
    int m_lineCount = 0;   // lines in m_lines
    bool m_skipping = false;   // dropping the rest of an overlong line up to its LF
    qsizetype m_maxLineBytes = MaxLineBytes;
    int m_maxReplyLines = MaxReplyLines;
};
