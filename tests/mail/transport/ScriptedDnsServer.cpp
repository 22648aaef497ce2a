/*
 * Builds DNS wire messages for the tests and runs the scripted server's receive loop. A reply is
 * built from the query it answers: the header copies the query's two-byte ID, the question is
 * everything after the 12-byte header, and each answer record names its owner with a pointer to
 * offset 12, where that question's name starts. onReadyRead logs every datagram, remembers its
 * sender for sendToClient, and passes it to the next scripted Reply while any remain.
 */
#include "ScriptedDnsServer.h"

#include <QNetworkDatagram>

QByteArray DnsName(const QByteArray &dotted)
{
    QByteArray bytes;
    // Empty labels are skipped, so "a..b" and "a.b." give the same bytes as "a.b".
    for (const QByteArray &label : dotted.split('.'))
        if (!label.isEmpty())
            bytes += char(label.size()) + label;
    return bytes + '\0';
}

QByteArray DnsPointer(int offset)
{
    // The two top bits set mark a pointer, so offset 12 gives the bytes 0xC0 0x0C.
    return QByteArray(1, char(0xC0 | (offset >> 8))) + char(offset & 0xFF);
}

static QByteArray Be16(int value)
{
    return QByteArray(1, char((value >> 8) & 0xFF)) + char(value & 0xFF);
}

QByteArray DnsReplyHeader(const QByteArray &query, int answers)
{
    return query.left(2) + QByteArray("\x81\x80", 2) + Be16(1) + Be16(answers) + Be16(0) + Be16(0);
}

QByteArray DnsQuestion(const QByteArray &query)
{
    return query.mid(12);
}

static QByteArray Record(int type, const QByteArray &rdata)
{
    // RDLENGTH is taken from the rdata. An MX record whose exchange is DnsName("mx.a.b") (8 bytes)
    // gets 10, counting its two-byte preference.
    return DnsPointer(12) + Be16(type) + Be16(1) + QByteArray("\x00\x00\x0E\x10", 4)
           + Be16(int(rdata.size())) + rdata;
}

QByteArray DnsMxRecord(quint16 preference, const QByteArray &exchange)
{
    return Record(15, Be16(preference) + exchange);
}

QByteArray DnsCnameRecord(const QByteArray &target)
{
    return Record(5, target);
}

QByteArray DnsMxReply(const QByteArray &query, const QList<DnsMx> &records)
{
    QByteArray reply = DnsReplyHeader(query, int(records.size())) + DnsQuestion(query);
    for (const DnsMx &mx : records)
        reply += DnsMxRecord(mx.preference, mx.exchange);
    return reply;
}

QString DnsQueryName(const QByteArray &query)
{
    QStringList labels;
    for (int pos = 12; pos < query.size() && query.at(pos) != 0; pos += 1 + query.at(pos))
        labels << QString::fromLatin1(query.mid(pos + 1, query.at(pos)));
    return labels.join(u'.');
}

ScriptedDnsServer::ScriptedDnsServer(const QHostAddress &address)
{
    // Port 0 lets the system choose the port, which port() reads back; a failed bind shows as
    // isListening() false.
    m_socket.bind(address, 0);
    connect(&m_socket, &QUdpSocket::readyRead, this, &ScriptedDnsServer::onReadyRead);
}

void ScriptedDnsServer::sendToClient(const QByteArray &datagram)
{
    m_socket.writeDatagram(datagram, m_client, m_clientPort);
}

void ScriptedDnsServer::onReadyRead()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        m_client = datagram.senderAddress();
        m_clientPort = quint16(datagram.senderPort());
        // The datagram is logged before the script is checked, so unanswered queries still appear
        // in queries().
        m_queries << datagram.data();
        if (m_replies.isEmpty())
            continue;
        // Each datagram uses up one step, even when that step returns an empty reply and nothing
        // is sent.
        const QByteArray reply = m_replies.dequeue()(datagram.data());
        if (!reply.isEmpty())
            m_socket.writeDatagram(reply, datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}
