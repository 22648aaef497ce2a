#include "mail/transport/HostLookup.h"

#include "mail/transport/EmailAddressCheck.h"
#include "platform/ErrorReport.h"
#include "platform/IcmpEcho.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QRandomGenerator>
#include <QStringList>

namespace {

QString DottedText(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24).arg((address >> 16) & 0xFF).arg((address >> 8) & 0xFF).arg(address & 0xFF);
}

// The four numbers of a dotted text that passed IsIPAddress (leading zeros count as decimal).
quint32 DottedValue(const QString &text)
{
    quint32 value = 0;
    for (const QString &part : text.split(u'.'))
        value = (value << 8) | (part.toUInt() & 0xFF);
    return value;
}

} // namespace

QString GetIPHost()
{
    return QHostInfo::localHostName();
}

QString GetIPAddress(QString &sHostName)
{
    try {
        if (sHostName.isEmpty())
            sHostName = GetIPHost();
        sHostName = sHostName.trimmed();
        const QHostInfo info = QHostInfo::fromName(sHostName);
        if (info.error() != QHostInfo::NoError)
            return QString(); // a name that does not resolve is no failure
        for (const QHostAddress &address : info.addresses()) {
            bool isIPv4 = false;
            address.toIPv4Address(&isIPv4);
            if (isIPv4 && address.protocol() == QAbstractSocket::IPv4Protocol)
                return address.toString();
        }
        return QString();
    } catch (...) {
        ReportError(QStringLiteral("GetIPAddressErr"), CurrentErrorDescription(std::current_exception()));
        return QString();
    }
}

bool Ping(QString &Address, QString *RoundTripTime, QString *DataSize, bool *DataMatch)
{
    try {
        const QString target = IsIPAddress(Address) ? Address : GetIPAddress(Address);
        if (target.isEmpty())
            return false;
        const quint32 destination = DottedValue(target);

        QByteArray request(32, '\0');
        for (char &c : request)
            c = char(qRound(QRandomGenerator::global()->generateDouble() * 254 + 1));

        IcmpEchoReply reply;
        if (!IcmpEcho(destination, request, 255, reply))
            return false; // the system allows no ICMP socket here

        // Filled whether the echo succeeded or not: an empty reply reads as zeros.
        if (RoundTripTime)
            *RoundTripTime = QString::number(reply.roundTripMs);
        Address = DottedText(reply.address);
        if (DataSize)
            *DataSize = QString::number(reply.data.size()) + QStringLiteral(" bytes");
        // The returned data read as a zero-ended text, as the reply buffer holds them.
        const qsizetype end = reply.data.indexOf('\0');
        const QByteArray returned = end < 0 ? reply.data : reply.data.left(end);
        if (DataMatch && !returned.isEmpty())
            *DataMatch = QString::fromLatin1(returned).compare(QString::fromLatin1(request),
                                                               Qt::CaseInsensitive) == 0;
        return reply.answered && reply.address == destination;
    } catch (...) {
        return false;
    }
}
