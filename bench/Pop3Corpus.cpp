/*
 * Builds a reproducible corpus of MIME mail messages from one seed. Make creates a Generator and
 * calls next once per message. next picks a size and one of six message shapes, then builds it
 * from helper functions for headers, text, HTML, attachments and nested multipart entities; large
 * builds one mixed message to a requested total size. All randomness comes from m_random, and
 * m_count numbers the messages, so changing the order or number of m_random calls changes every
 * later message for the same seed.
 */
#include "Pop3Corpus.h"

#include <cstring>

namespace Pop3Corpus {

namespace {

const char *const kWords[] = {"offerta", "cliente", "gentile", "fattura", "ordine", "consegna", "prezzo",
                              "perché", "città", "più", "caffè", "già", "società", "prodotto", "servizio",
                              "saluti", "riunione", "progetto", "e", "di", "la", "il", "per", "con"};

QByteArray Lines(const QByteArray &encoded)
{
    QByteArray out;
    // Room for the text plus one CRLF per full 76-character line: 200 bytes give 76, 76 and 48,
    // three CRLFs, 206 bytes, and the reserve is 200 + 4 + 2 = 206.
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76) {
        out.append(encoded.constData() + i, std::min<qsizetype>(76, encoded.size() - i));
        out.append("\r\n");
    }
    return out;
}

QByteArray QuotedPrintable(const QByteArray &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(text.size() * 3 / 2);
    int column = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only a CR directly followed by LF is kept as a hard line break and resets the column; a
        // lone CR or LF is escaped below.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\r\n";
            ++i;
            column = 0;
            continue;
        }
        // The soft break comes before the next character, once the line already holds more than
        // 72, so a line reaches at most 72 + 3 characters plus '='.
        if (column > 72) {
            out += "=\r\n";
            column = 0;
        }
        // Printable ASCII other than '=' is copied as is; every other byte, including UTF-8 bytes,
        // becomes '=' and two upper-case hex digits.
        if ((c >= 33 && c <= 126 && c != '=') || c == ' ') {
            out += char(c);
            ++column;
        } else {
            out += '=';
            out += hex[c >> 4];
            out += hex[c & 15];
            column += 3;
        }
    }
    return out;
}

} // namespace

QByteArray Generator::randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Each pass writes four bytes of one value; the last pass copies only the one to three bytes
    // still left.
    for (qsizetype i = 0; i < size; i += 4) {
        const std::uint32_t value = m_random.below(0xffffffffu);
        std::memcpy(bytes.data() + i, &value, std::min<qsizetype>(4, size - i));
    }
    return bytes;
}

QByteArray Generator::words(qsizetype size)
{
    QByteArray text;
    text.reserve(size + 80);
    int column = 0;
    // Stops once size is reached, so the text can overshoot by one word and its separator; the
    // reserve of size + 80 covers that.
    while (text.size() < size) {
        const QByteArray word = kWords[m_random.below(std::size(kWords))];
        text += word;
        // Counts the word plus one separator; once the line passes 66 characters a CRLF follows
        // the word instead of a space.
        column += int(word.size()) + 1;
        if (column > 66) {
            text += "\r\n";
            column = 0;
        } else {
            text += ' ';
        }
    }
    return text;
}

QByteArray Generator::subject()
{
    // simplified turns the CRLFs and spaces into single spaces and trims them, so the subject is
    // one line.
    const QByteArray plain = words(40).simplified();
    switch (m_random.below(5)) {
    case 0:
        return "=?UTF-8?B?" + plain.toBase64() + "?=";
    case 1: {
        const QByteArray latin = QString::fromUtf8(plain).toLatin1();
        // Spaces become underscores as the encoded-word form needs, and the soft breaks are
        // removed so the whole word stays on the Subject line.
        return "=?ISO-8859-1?Q?" + QuotedPrintable(latin).replace(' ', '_').replace("=\r\n", "") + "?=";
    }
    case 2:
        // A fixed encoded-word followed by the first 20 plain bytes in Base64, cut to 8
        // characters.
        return "=?koi8-r?B?8NLJ18XU?= " + plain.left(20).toBase64().left(8);
    case 3:
        return "Re: =?windows-1252?Q?=80_" + QByteArray::number(m_count) + "?= offerta";
    default:
        return "Offerta n. " + QByteArray::number(m_count);
    }
}

QByteArray Generator::boundary()
{
    // The random part varies boundaries within one message; m_count adds the message number.
    return "----=_Part_" + QByteArray::number(m_random.below(1000000000)) + "_" + QByteArray::number(m_count);
}

// The header block ends with the Content-Type line and no blank line; callers add the blank line
// themselves, or first the Content-Transfer-Encoding line for single-part bodies.
QByteArray Generator::headers(const QByteArray &contentType)
{
    QByteArray h;
    h += "Return-Path: <mittente@example.it>\r\n";
    h += "Received: from mx.example.it (mx.example.it [192.0.2.1])\r\n\tby pop.example.it; Tue, 2 Jan 2024 10:00:00 +0100\r\n";
    h += "Received: from client (host [198.51.100.7]) by mx.example.it; Tue, 2 Jan 2024 09:59:58 +0100\r\n";
    h += "From: =?UTF-8?Q?Societ=C3=A0_Esempio?= <mittente@example.it>\r\n";
    h += "To: Cliente " + QByteArray::number(m_count) + " <cliente@example.com>\r\n";
    h += "Cc: =?iso-8859-1?Q?Jos=E9?= <jose@example.es>\r\n";
    // subject draws from m_random, so it changes the values drawn for the Message-ID after it.
    h += "Subject: " + subject() + "\r\n";
    h += "Date: Tue, 2 Jan 2024 10:00:00 +0100\r\n";
    h += "Message-ID: <" + QByteArray::number(m_count) + "." + QByteArray::number(m_random.below(1u << 30)) + "@example.it>\r\n";
    h += "MIME-Version: 1.0\r\n";
    h += "X-MSMail-Priority: Normal\r\n";
    h += "Content-Type: " + contentType + "\r\n";
    return h;
}

QByteArray Generator::plainPart()
{
    return "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
        + QuotedPrintable(words(1000 + m_random.below(6000)));
}

QByteArray Generator::htmlSource(qsizetype size)
{
    // Each CRLF from words closes one paragraph and opens the next.
    return "<html><body><p>" + words(size).replace("\r\n", "</p>\r\n<p>") + "</p></body></html>";
}

QByteArray Generator::htmlPart()
{
    const QByteArray html = htmlSource(2000 + m_random.below(10000));
    // Half of the HTML parts are UTF-8 in Base64, the other half Latin-1 in quoted-printable; the
    // charset label of the second is windows-1252.
    if (m_random.chance(0.5))
        return "Content-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
            + Lines(html.toBase64());
    return "Content-Type: text/html; charset=windows-1252\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
        + QuotedPrintable(QString::fromUtf8(html).toLatin1());
}

QByteArray Generator::alternative()
{
    const QByteArray b = boundary();
    // A whole nested multipart/alternative entity with its own boundary: plain part, HTML part and
    // the closing delimiter.
    return "Content-Type: multipart/alternative;\r\n\tboundary=\"" + b + "\"\r\n\r\n--" + b + "\r\n" + plainPart()
        + "\r\n--" + b + "\r\n" + htmlPart() + "\r\n--" + b + "--\r\n";
}

QByteArray Generator::attachment(qsizetype size)
{
    static const char *const names[] = {"offerta.pdf", "listino prezzi.xlsx", "foto.jpg", "contratto firmato.pdf"};
    QByteArray head = "Content-Type: application/octet-stream; name=\"" + QByteArray(names[m_count % 4]) + "\"\r\n";
    // About a third of the attachments get an RFC 2231 percent-encoded filename on a folded second
    // header line.
    if (m_random.chance(0.3))
        head += "Content-Disposition: attachment;\r\n filename*=UTF-8''fattura%20n.%C2%B0" + QByteArray::number(m_count)
            + ".pdf\r\n";
    else
        head += "Content-Disposition: attachment; filename=\"" + QByteArray(names[m_count % 4]) + "\"\r\n";
    return head + "Content-Transfer-Encoding: base64\r\n\r\n" + Lines(randomBytes(size).toBase64());
}

QByteArray Generator::textAttachment(qsizetype size)
{
    return "Content-Type: text/plain; charset=ISO-8859-1; name=\"note.txt\"\r\nContent-Disposition: attachment; "
           "filename=\"=?ISO-8859-1?Q?note_citt=E0.txt?=\"\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
        + QuotedPrintable(QString::fromUtf8(words(size)).toLatin1());
}

qsizetype Generator::pickSize()
{
    const double u = m_random.unit();
    // About 70% small messages from 2,000 bytes, 27% from 30,000 and 3% from 500,000 bytes, each
    // plus a random amount.
    if (u < 0.70)
        return 2000 + m_random.below(28000);
    if (u < 0.97)
        return 30000 + m_random.below(470000);
    return 500000 + m_random.below(4500000);
}

QByteArray Generator::next()
{
    // Incremented first, so boundary, headers and attachment names all use the new message's
    // number.
    ++m_count;
    const qsizetype size = pickSize();
    const QByteArray b = boundary();
    const QByteArray mixed = "multipart/mixed; boundary=\"" + b + "\"";
    switch (m_random.below(6)) {
    case 0: {
        const QByteArray body = QuotedPrintable(words(size));
        return headers("text/plain; charset=UTF-8") + "Content-Transfer-Encoding: quoted-printable\r\n\r\n" + body;
    }
    case 1:
        return headers("text/html; charset=UTF-8") + "Content-Transfer-Encoding: base64\r\n\r\n"
            + Lines(htmlSource(size).toBase64());
    case 2: {
        // The suffix keeps this entity's boundary apart from any other boundary drawn for the
        // message.
        const QByteArray a = boundary() + "a";
        return headers("multipart/alternative;\r\n\tboundary=\"" + a + "\"") + "\r\n--" + a + "\r\n" + plainPart()
            + "\r\n--" + a + "\r\n" + htmlPart() + "\r\n--" + a + "--\r\n";
    }
    case 3: {
        QByteArray m = headers(mixed) + "\r\nThis is a multi-part message in MIME format.\r\n--" + b + "\r\n" + alternative();
        qsizetype left = size;
        while (left > 0) {
            // Splits size into one to three parts, each at least 1,000 so the loop always ends:
            // size 9,000 with divisor 2 gives 4,500, then 4,500 with divisor 1 gives 4,500 and
            // left reaches 0.
            const qsizetype piece = std::max<qsizetype>(1000, left / (1 + m_random.below(3)));
            // Binary parts get three quarters of the piece as raw bytes, so their Base64 is about
            // the piece: 4,000 becomes 3,000 bytes and 4,000 characters plus line ends.
            m += "\r\n--" + b + "\r\n" + (m_random.chance(0.2) ? textAttachment(piece) : attachment(piece * 3 / 4));
            left -= piece;
        }
        return m + "\r\n--" + b + "--\r\n";
    }
    case 4: {
        const QByteArray r = boundary() + "r";
        // A related entity with the alternative and an inline PNG part of size / 4 random bytes,
        // closed before the attachment of size / 2.
        return headers(mixed) + "\r\n--" + b + "\r\nContent-Type: multipart/related; boundary=\"" + r + "\"\r\n\r\n--" + r
            + "\r\n" + alternative() + "\r\n--" + r
            + "\r\nContent-Type: image/png\r\nContent-ID: <logo>\r\nContent-Transfer-Encoding: base64\r\n\r\n"
            + Lines(randomBytes(size / 4).toBase64()) + "\r\n--" + r + "--\r\n--" + b + "\r\n"
            + attachment(size / 2) + "\r\n--" + b + "--\r\n";
    }
    default: {
        // The embedded message has full headers of its own, drawing again from m_random and using
        // the same m_count.
        QByteArray inner = headers("text/plain; charset=UTF-8") + "\r\n" + words(2000);
        return headers(mixed) + "\r\n--" + b + "\r\n" + plainPart() + "\r\n--" + b
            + "\r\nContent-Type: message/rfc822\r\nContent-Disposition: attachment\r\n\r\n" + inner + "\r\n--" + b
            + "\r\n" + attachment(size * 3 / 4) + "\r\n--" + b + "--\r\n";
    }
    }
}

QByteArray Generator::large(qsizetype totalBytes)
{
    ++m_count;
    const QByteArray b = boundary();
    QByteArray m = headers("multipart/mixed; boundary=\"" + b + "\"") + "\r\n--" + b + "\r\n" + alternative();
    // What remains after the headers and text goes to two attachments of equal share.
    const qsizetype left = totalBytes - m.size();
    for (int i = 0; i < 2; ++i)
        m += "\r\n--" + b + "\r\n" + attachment(left / 2 * 3 / 4 - 200);
    return m + "\r\n--" + b + "--\r\n";
}

QList<QByteArray> Make(int count, std::uint32_t seed)
{
    // One generator for all count messages, seeded only from seed.
    Generator generator(seed);
    QList<QByteArray> corpus;
    corpus.reserve(count);
    for (int i = 0; i < count; ++i)
        corpus.append(generator.next());
    return corpus;
}

} // namespace Pop3Corpus
