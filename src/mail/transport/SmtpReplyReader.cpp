#include "mail/transport/SmtpReplyReader.h"

#include <utility>

namespace {

int ReplyCode(QByteArrayView raw)
{
    if (raw.size() < 3)
        return 0;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const char c = raw.at(i);
        if (c < '0' || c > '9')
            return 0;
        code = code * 10 + (c - '0');
    }
    return code;
}

SmtpReply MakeReply(const QByteArray &raw)
{
    SmtpReply reply;
    reply.code = ReplyCode(raw);
    reply.raw = raw;
    // raw always ends with CRLF here; the text runs from the fourth character to before it.
    const qsizetype end = raw.size() - 2;
    if (end > 3)
        reply.text = QString::fromLatin1(raw.constData() + 3, end - 3).trimmed();
    return reply;
}

} // namespace

QString SmtpReplyReader::TooLongText()
{
    return QStringLiteral("Risposta del server SMTP troppo lunga");
}

QList<SmtpReply> SmtpReplyReader::Feed(const QByteArray &bytes)
{
    QList<SmtpReply> replies;
    qsizetype from = 0;
    if (m_skipping) {
        const qsizetype lf = bytes.indexOf('\n');
        if (lf < 0)
            return replies;
        m_skipping = false;
        from = lf + 1;
    }
    // Lines that lie wholly inside the new bytes are read in place; only a line begun in an
    // earlier read goes through the buffer.
    while (from < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', from);
        if (lf < 0)
            break;
        if (m_buffer.isEmpty()) {
            TakeLine(QByteArrayView(bytes).sliced(from, lf - from), replies);
        } else {
            m_buffer.append(QByteArrayView(bytes).sliced(from, lf - from));
            TakeLine(std::exchange(m_buffer, QByteArray()), replies);
        }
        from = lf + 1;
    }
    if (from < bytes.size()) {
        m_buffer.append(QByteArrayView(bytes).sliced(from));
        // The limit counts the line without its line end, wherever the reads cut it.
        if (m_buffer.size() - (m_buffer.endsWith('\r') ? 1 : 0) > m_maxLineBytes) {
            Overflow(replies);
            m_skipping = true;
        }
    }
    return replies;
}

void SmtpReplyReader::TakeLine(QByteArrayView line, QList<SmtpReply> &replies)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.size() > m_maxLineBytes) {
        Overflow(replies);
        return;
    }
    m_lines.append(line);
    m_lines.append("\r\n");
    ++m_lineCount;
    if (line.size() >= 4 && line.at(3) == '-') {
        if (m_lineCount >= m_maxReplyLines)
            Overflow(replies);
        return;
    }
    replies.append(MakeReply(m_lines));
    m_lines.clear();
    m_lineCount = 0;
}

void SmtpReplyReader::Overflow(QList<SmtpReply> &replies)
{
    SmtpReply reply;
    reply.text = TooLongText();
    replies.append(reply);
    m_buffer.clear();
    m_lines.clear();
    m_lineCount = 0;
}

void SmtpReplyReader::Clear()
{
    m_buffer.clear();
    m_lines.clear();
    m_lineCount = 0;
    m_skipping = false;
}
