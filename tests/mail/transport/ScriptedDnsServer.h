// A DNS server for the MX look-up tests: a UDP socket on 127.0.0.1 or ::1 (port chosen at run time)
// that records every query and answers each from a table of scripted replies, in order. A
// reply is built from the query it answers, so its question and ID match unless a test says
// otherwise.
#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QUdpSocket>
#include <functional>

struct DnsMx
{
    quint16 preference;
    QByteArray exchange; // wire form, see DnsName() and DnsPointer()
};

// Wire form of a name without compression: "mx.example.com" → 2 mx 7 example 3 com 0.
QByteArray DnsName(const QByteArray &dotted);
// A two-byte compression pointer to `offset`.
QByteArray DnsPointer(int offset);
// Header of a reply to `query`: its ID, flags of a recursive answer, one question and `answers`.
QByteArray DnsReplyHeader(const QByteArray &query, int answers);
// The question section of `query` (from offset 12 to its end).
QByteArray DnsQuestion(const QByteArray &query);
// One answer record owned by the question's name (a pointer to offset 12).
QByteArray DnsMxRecord(quint16 preference, const QByteArray &exchange);
QByteArray DnsCnameRecord(const QByteArray &target);
// A whole reply to `query` carrying the MX records given, in order.
QByteArray DnsMxReply(const QByteArray &query, const QList<DnsMx> &records);
// The name a query asks for, read from its question.
QString DnsQueryName(const QByteArray &query);

class ScriptedDnsServer : public QObject
{
    Q_OBJECT

public:
    // Makes the reply datagram from the query received; an empty result sends nothing.
    using Reply = std::function<QByteArray(const QByteArray &query)>;

    explicit ScriptedDnsServer(const QHostAddress &address = QHostAddress(QHostAddress::LocalHost));
    bool isListening() const { return m_socket.state() == QAbstractSocket::BoundState; }
    quint16 port() const { return m_socket.localPort(); }
    void script(const Reply &reply) { m_replies.enqueue(reply); }
    // Unscripted queries get no answer (a silent server).
    const QList<QByteArray> &queries() const { return m_queries; }
    // Sends `datagram` to the last query's sender from this server's socket.
    void sendToClient(const QByteArray &datagram);
    void sendTo(const QByteArray &datagram, const QHostAddress &address, quint16 port)
    {
        m_socket.writeDatagram(datagram, address, port);
    }
    QHostAddress clientAddress() const { return m_client; }
    quint16 clientPort() const { return m_clientPort; }

private:
    void onReadyRead();

    QUdpSocket m_socket;
    QQueue<Reply> m_replies;
    QList<QByteArray> m_queries;
    QHostAddress m_client;
    quint16 m_clientPort = 0;
};
