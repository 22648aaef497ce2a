// The host helpers of clsSendMail: content types, name resolution, the echo, the address check
// and the MX look-up used when no SMTP host is set.
#include "mail/transport/clsSendMail.h"

#include "platform/ErrorReport.h"
#include "platform/QvError.h"

#include <QHostInfo>

// Stand-ins until the address checks, the host look-ups and the message texts are merged.
namespace {
QString ContentTypeOf(const QString &, const QString &strDefault) { return strDefault; }
QString GetIPHost() { return QHostInfo::localHostName(); }
QString GetIPAddress(QString &name)
{
    if (name.isEmpty())
        name = GetIPHost();
    name = name.trimmed();
    for (const QHostAddress &address : QHostInfo::fromName(name).addresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    return QString();
}
bool Ping(QString &, QString *, QString *, bool *) { return false; }
bool IsValidEmailAddress(const QString &address)
{
    const QStringList parts = address.split(u'@');
    return parts.size() == 2 && parts.at(1).trimmed().split(u'.').size() >= 2;
}
namespace modMXQuery {
QString QueryMX(const QString &)
{
    throw QvError(QStringLiteral("No DNS entries found, MX Query cannot contine."), 20000);
}
} // namespace modMXQuery
} // namespace

QString clsSendMail::GetContentType(const QString &strFile, const QString &strDefault)
{
    return ContentTypeOf(strFile, strDefault);
}

QString clsSendMail::GetIPAddress(QString &sHostName) { return ::GetIPAddress(sHostName); }

QString clsSendMail::GetIPHost() { return ::GetIPHost(); }

bool clsSendMail::IsValidEmailAddress(const QString &AddressString)
{
    return ::IsValidEmailAddress(AddressString);
}

QString clsSendMail::MXQuery(const QString &IPDomain)
{
    Q_UNUSED(IPDomain);   // the look-up always starts from the computer's own DNS domain
    emit Status(QStringLiteral("Performing MX Query"));
    try {
        return modMXQuery::QueryMX(QString());
    } catch (...) {
        emit Status(CurrentErrorDescription(std::current_exception()));
        return QString();
    }
}

bool clsSendMail::Ping(QString &Address, QString *RoundTripTime, QString *DataSize, bool *DataMatch)
{
    return ::Ping(Address, RoundTripTime, DataSize, DataMatch);
}
