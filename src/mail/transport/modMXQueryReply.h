// The DNS message bytes of the MX look-up: the question's name and the reading of a reply.
// Needs Qt Core only, so the fuzz target builds it without the network module.
#pragma once
#include <QByteArray>
#include <QString>

namespace modMXQuery {

// Readers of the reply (network input: every offset is checked; throws QvError when the reply
// cannot be read).
QString ParseMXAnswers(const QByteArray &reply, int answerCount);
QString ReadDomainName(const QByteArray &reply, int &position);
// The name as QNAME bytes; throws QvError "No Valid Domain Specified" for a name the format
// cannot carry (an empty label, a label over 63 bytes, a character outside Latin-1).
QByteArray EncodeQueryName(const QString &name);

} // namespace modMXQuery
