// The SMTP client's address and host-name checks: one "@" and a domain whose last label is
// found in the top-level-domain text, or an IPv4 address. No network.
#pragma once
#include <QString>

bool IsValidEmailAddress(const QString &AddressString);
bool IsValidDomain(const QString &domain);
bool IsIPAddress(const QString &text);
// The 1,114-character list of top-level domains the domain check searches.
const QString &TopLevelDomainText();
