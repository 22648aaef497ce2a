/*
 * Builds SQL that takes characters 6 and 7, the MM of YYYY-MM-DD, as an integer.
 */
#include "platform/SqlDates.h"

namespace SqlDates {

QString MonthOf(const QString &column)
{
    return QStringLiteral("CAST(substr(") + column + QStringLiteral(", 6, 2) AS INTEGER)");
}

} // namespace SqlDates
