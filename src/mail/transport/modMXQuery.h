// The MX look-up of the computer's own DNS domain over UDP, used when no SMTP server is set.
// DNS servers come from the "nameserver" lines of /etc/resolv.conf, the domain from its last
// "domain" or "search" line. The module keeps what it read for the whole run.
#pragma once
#include "mail/transport/modMXQueryReply.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>

namespace modMXQuery {

// Best exchanger of `domain` (empty: the own DNS domain), trying parent names down to the base
// domain; empty when none. Throws QvError (number 20000) with the failure's text.
QString QueryMX(const QString &domain);
void LoadDNSInfo();
// ParseMXAnswers, ReadDomainName and EncodeQueryName: see modMXQueryReply.h.
QHostAddress GetServerAddress(const QString &server);

QStringList DnsServers();
QString OwnDomain();
QString BaseDomain();

// For tests only: another resolv.conf, another DNS port, a shorter wait for the reply (5 s
// otherwise), and forgetting what was read.
void SetResolvConfPath(const QString &path);
void SetDnsPort(quint16 port);
void SetReceiveTimeoutMs(int milliseconds);
void ResetDnsInfo();

} // namespace modMXQuery
