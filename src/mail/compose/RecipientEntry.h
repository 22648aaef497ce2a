// A recipient of a send command: the address, "|" and the contact id in decimal digits
// ("anna@example.com|1234"). The address never holds "|", so readers split at the first one.
#pragma once
#include <QString>
#include <QtGlobal>
#include <cmath>

namespace RecipientEntry {

inline QString Make(const QString &address, qint64 contactId)
{
    return address + QLatin1Char('|') + QString::number(contactId);
}

inline QString Address(const QString &entry)
{
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    return bar < 0 ? entry : entry.left(bar);
}

// The id after the first "|", read as a number and rounded to a whole one; 0 when there is none.
inline qint64 ContactId(const QString &entry)
{
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return 0;
    bool ok = false;
    const double id = entry.mid(bar + 1).trimmed().toDouble(&ok);
    return ok ? qint64(std::nearbyint(id)) : 0;
}

} // namespace RecipientEntry
