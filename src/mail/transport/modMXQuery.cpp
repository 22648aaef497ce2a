// The MX look-up: the DNS servers and the computer's domain from resolv.conf, one query
// datagram per name, and the retry on the parent name down to the base domain.
#include "mail/transport/modMXQuery.h"

#include "platform/QvError.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QTimer>
#include <QUdpSocket>

namespace modMXQuery {

namespace {

const int kErrorNumber = 20000;
const quint16 kQueryId = 0x11DF;
const int kMaxReply = 2048;

// Kept for the whole run, as read by the first query that needed them.
struct DnsInfo
{
    QStringList servers;
    QString domain;
    QString baseDomain;
};

DnsInfo &Info()
{
    static DnsInfo info;
    return info;
}

QString &ResolvConfPath()
{
    static QString path = QStringLiteral("/etc/resolv.conf");
    return path;
}

quint16 g_dnsPort = 53;
int g_receiveTimeoutMs = 5000;

[[noreturn]] void Fail(const char *text)
{
    throw QvError(QString::fromLatin1(text), kErrorNumber);
}

QByteArray QueryDatagram(const QString &name)
{
    QByteArray datagram;
    datagram += char(kQueryId >> 8);
    datagram += char(kQueryId & 0xFF);
    datagram += char(0x01); // a standard query, recursion desired
    datagram += char(0x00);
    datagram += QByteArray::fromRawData("\x00\x01\x00\x00\x00\x00\x00\x00", 8);
    datagram += EncodeQueryName(name);
    datagram += QByteArray::fromRawData("\x00\x0F\x00\x01", 4); // QTYPE MX, QCLASS IN
    return datagram;
}

// Waits for the reply to our query from the server asked. Datagrams with another ID or from
// another address or port are dropped and the wait goes on. Only the socket and the timer wake
// the loop, and user input stays queued, as the look-up blocks the window while it runs.
QByteArray ReceiveReply(QUdpSocket &socket, const QHostAddress &server, quint16 port)
{
    QDeadlineTimer deadline(g_receiveTimeoutMs);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QUdpSocket::readyRead, &loop, &QEventLoop::quit);
    for (;;) {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket.receiveDatagram(kMaxReply);
            const QByteArray data = datagram.data();
            const bool fromServer = datagram.senderPort() == port
                                    && datagram.senderAddress().isEqual(server, QHostAddress::TolerantConversion);
            const bool ourId = data.size() >= 2 && quint8(data.at(0)) == (kQueryId >> 8)
                               && quint8(data.at(1)) == (kQueryId & 0xFF);
            if (!fromServer || !ourId)
                continue;
            return data;
        }
        if (deadline.hasExpired())
            return QByteArray();
        timer.start(int(qMax<qint64>(1, deadline.remainingTime())));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        timer.stop();
    }
}

// One question to the first server; the reply datagram, or empty when no exchange could start.
QByteArray Exchange(const QString &server, const QString &name)
{
    const QByteArray datagram = QueryDatagram(name);
    const QHostAddress address = GetServerAddress(server);
    if (address.isNull())
        return QByteArray();
    QUdpSocket socket;
    const bool ipv6 = address.protocol() == QAbstractSocket::IPv6Protocol;
    const QHostAddress local(ipv6 ? QHostAddress::AnyIPv6 : QHostAddress::AnyIPv4);
    if (!socket.bind(local, 0))
        return QByteArray();
    if (socket.writeDatagram(datagram, address, g_dnsPort) <= 0)
        Fail("Problem sending MX query");
    const QByteArray reply = ReceiveReply(socket, address, g_dnsPort);
    if (reply.isEmpty())
        Fail("Problem receiving MX query");
    return reply;
}

} // namespace

void LoadDNSInfo()
{
    DnsInfo info;
    QFile file(ResolvConfPath());
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
        while (!file.atEnd()) {
            const QString line = QString::fromLocal8Bit(file.readLine()).trimmed();
            if (line.startsWith(u'#') || line.startsWith(u';'))
                continue;
            const QStringList words = line.split(blanks, Qt::SkipEmptyParts);
            if (words.size() < 2)
                continue;
            if (words.at(0) == QLatin1String("nameserver"))
                info.servers << words.at(1);
            else if (words.at(0) == QLatin1String("domain") || words.at(0) == QLatin1String("search"))
                info.domain = words.at(1); // the last such line wins, and its first entry
        }
    }
    if (info.domain.endsWith(u'.')) // the absolute form names the same domain
        info.domain.chop(1);
    const QStringList labels = info.domain.split(u'.');
    info.baseDomain = labels.size() < 2 ? info.domain : labels.mid(labels.size() - 2).join(u'.');
    Info() = info;
}

QHostAddress GetServerAddress(const QString &server)
{
    QHostAddress address;
    if (address.setAddress(server))
        return address;
    const QList<QHostAddress> addresses = QHostInfo::fromName(server).addresses();
    return addresses.isEmpty() ? QHostAddress() : addresses.first();
}

QString QueryMX(const QString &domain)
{
    // Everything the query works on is a local copy: a nested look-up started from an event
    // that runs during the wait cannot change it.
    QString name = domain;
    for (;;) {
        if (Info().servers.isEmpty()) {
            LoadDNSInfo();
            if (Info().servers.isEmpty())
                Fail("No DNS entries found, MX Query cannot contine.");
        }
        const DnsInfo info = Info();
        if (name.isEmpty())
            name = info.domain;
        if (name.size() <= 4)
            Fail("No Valid Domain Specified");

        const QByteArray reply = Exchange(info.servers.first(), name);
        if (reply.isEmpty())
            return QString();
        if (reply.size() < 12)
            throw QvError(QStringLiteral("Problem reading MX query reply"), kErrorNumber);
        const int answers = (quint8(reply.at(6)) << 8) | quint8(reply.at(7));
        if (answers != 0)
            return ParseMXAnswers(reply, answers);

        // No answer: ask again for the parent name while the base domain lies further on.
        const int dot = name.indexOf(u'.');
        if (name.indexOf(info.baseDomain) <= 0 || info.baseDomain.isEmpty() || dot < 0)
            return QString();
        name = name.mid(dot + 1);
    }
}

QStringList DnsServers() { return Info().servers; }
QString OwnDomain() { return Info().domain; }
QString BaseDomain() { return Info().baseDomain; }

void SetResolvConfPath(const QString &path) { ResolvConfPath() = path; }
void SetDnsPort(quint16 port) { g_dnsPort = port; }
void SetReceiveTimeoutMs(int milliseconds) { g_receiveTimeoutMs = milliseconds; }
void ResetDnsInfo() { Info() = DnsInfo(); }

} // namespace modMXQuery
