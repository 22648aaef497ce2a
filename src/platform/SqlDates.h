// Date parts of a stored date column (ISO text "YYYY-MM-DD HH:MM:SS") as SQL expressions, kept
// here so that the statements stay free of one engine's date functions.
#pragma once
#include <QString>

namespace SqlDates {

// The month, 1 to 12, of the date column named; Null or 0 when it holds no date.
QString MonthOf(const QString &column);

} // namespace SqlDates
