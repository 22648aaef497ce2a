// The host helpers of clsSendMail: content types, name resolution, the echo, the address check
// and the MX look-up used when no SMTP host is set.
#include "mail/transport/clsSendMail.h"

#include "mail/transport/EmailAddressCheck.h"
#include "mail/transport/HostLookup.h"
#include "mail/transport/SmtpMessageText.h"
#include "mail/transport/modMXQuery.h"
#include "platform/ErrorReport.h"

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
