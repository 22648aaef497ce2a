/*
 * Maps stored status and priority values onto their code lists and words; both lists go through
 * one range check, so the name functions can index their lists directly.
 */
#include "tasks/TaskCodes.h"

namespace TaskCodes {

namespace {

int InRange(const QVariant &stored, int first, int last, int fallback)
{
    if (stored.isNull())
        return fallback;
    bool ok = false;
    const double value = stored.toDouble(&ok);
    // Fractions are rejected, not truncated: 2.5 gives the fallback, while a stored "3" or 3.0
    // gives 3.
    if (!ok || value != static_cast<int>(value))
        return fallback;
    const int code = static_cast<int>(value);
    return code >= first && code <= last ? code : fallback;
}

} // namespace

const QStringList &StatusNames()
{
    static const QStringList names{QStringLiteral("Non iniziata"), QStringLiteral("In corso"),
                                   QStringLiteral("Completata"), QStringLiteral("In attesa"),
                                   QStringLiteral("Rinviata")};
    return names;
}

const QStringList &PriorityNames()
{
    static const QStringList names{QStringLiteral("Bassa"), QStringLiteral("Normale"),
                                   QStringLiteral("Alta")};
    return names;
}

int StatusCode(const QVariant &stored)
{
    return InRange(stored, FirstStatus, LastStatus, DefaultStatus);
}

int PriorityCode(const QVariant &stored)
{
    // A priority of 7, or a null, falls back to Normal.
    return InRange(stored, FirstPriority, LastPriority, DefaultPriority);
}

QString StatusName(const QVariant &stored)
{
    // The code minus the first code is the list index: status 3 gives entry 2, "Completata".
    return StatusNames().at(StatusCode(stored) - FirstStatus);
}

QString PriorityName(const QVariant &stored)
{
    return PriorityNames().at(PriorityCode(stored) - FirstPriority);
}

} // namespace TaskCodes
