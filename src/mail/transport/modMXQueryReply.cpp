// The readers and writer of DNS message bytes for the MX look-up. Replies are network input:
// every length and offset is checked before it is used, and a reply that cannot be read throws.
// This file needs nothing but Qt Core and QvError, so the fuzz target compiles it alone.
#include "mail/transport/modMXQueryReply.h"

#include "platform/QvError.h"

#include <QStringList>

namespace modMXQuery {

namespace {

const int kErrorNumber = 20000;
const int kHeaderSize = 12;
const int kMaxJumps = 64;

[[noreturn]] void Unreadable()
{
    throw QvError(QStringLiteral("Problem reading MX query reply"), kErrorNumber);
}

quint16 Read16(const QByteArray &reply, int position)
{
    if (position < 0 || position + 2 > reply.size())
        Unreadable();
    return quint16((quint8(reply.at(position)) << 8) | quint8(reply.at(position + 1)));
}

} // namespace

QString ReadDomainName(const QByteArray &reply, int &position)
{
    QStringList labels;
    int pos = position;
    // Each pointer must lead before the place where the labels being read began, so a chain of
    // pointers always moves towards the start of the message and cannot loop.
    int segmentStart = position;
    int jumps = 0;
    bool jumped = false;
    for (;;) {
        if (pos < 0 || pos >= reply.size())
            Unreadable();
        const quint8 length = quint8(reply.at(pos));
        if (length == 0) {
            if (!jumped)
                position = pos + 1;
            break;
        }
        if ((length & 0xC0) == 0xC0) {
            const int target = Read16(reply, pos) & 0x3FFF;
            if (!jumped)
                position = pos + 2;
            jumped = true;
            if (++jumps > kMaxJumps || target >= segmentStart)
                Unreadable();
            pos = segmentStart = target;
            continue;
        }
        if (length > 63 || pos + 1 + length > reply.size())
            Unreadable(); // the 0x40 and 0x80 forms are not labels
        labels << QString::fromLatin1(reply.constData() + pos + 1, length);
        pos += 1 + length;
    }
    return labels.join(u'.');
}

QString ParseMXAnswers(const QByteArray &reply, int answerCount)
{
    int position = kHeaderSize;
    ReadDomainName(reply, position);
    Read16(reply, position + 2); // QTYPE and QCLASS must be there
    position += 4;

    QString best;
    uint bestPreference = 0;
    bool found = false;
    for (int record = 0; record < answerCount; ++record) {
        ReadDomainName(reply, position);
        if (Read16(reply, position) != 15)
            break; // not MX (a CNAME first, for one): no exchanger from here on
        position += 2 + 2 + 4 + 2; // TYPE, CLASS, TTL, RDLENGTH
        const uint preference = Read16(reply, position);
        position += 2;
        const QString exchange = ReadDomainName(reply, position);
        if (exchange.trimmed().isEmpty())
            continue;
        // Of equal preferences the first one in the reply wins.
        if (!found || preference < bestPreference) {
            best = exchange;
            bestPreference = preference;
            found = true;
        }
    }
    return best;
}

QByteArray EncodeQueryName(const QString &name)
{
    QByteArray bytes;
    for (const QString &label : name.split(u'.')) {
        const QByteArray text = label.toLatin1();
        // A label the message format cannot carry would make a different question.
        if (text.isEmpty() || text.size() > 63 || QString::fromLatin1(text) != label)
            throw QvError(QStringLiteral("No Valid Domain Specified"), kErrorNumber);
        bytes += char(text.size());
        bytes += text;
    }
    bytes += '\0';
    return bytes;
}

} // namespace modMXQuery
