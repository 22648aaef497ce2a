// Quoted-printable content (RFC 2045 6.7) to bytes: soft line breaks joined, "=XX" in either
// letter case decoded, blanks that transport added at line ends dropped, line breaks kept as
// they came, and any malformed "=" sequence kept as it stands.
#pragma once
#include <QByteArray>
#include <QByteArrayView>

QByteArray DecodeQuotedPrintable(QByteArrayView text);
