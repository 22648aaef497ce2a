// The periods of the sales list around the calendar's selected date: that day, its week, its
// month, its year, or everything. Each period but "everything" is a half-open range of sale
// dates [from, to), so a condition on saleDate can use its index; the title names the period.
//
// Weeks begin on Monday; week 1 holds 1 January; a week is clipped to its year, so the week
// number, the title and the range always agree (29 December 2025, a Monday, is week 53 of 2025
// and its range ends on 1 January 2026, which is week 1 of 2026).
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

namespace SalePeriod {

enum Kind { Day = 0, Week = 1, Month = 2, Year = 3, All = 4 };

struct Range {
    QString title;
    bool bounded = false;   // false for All
    QDateTime from;         // included
    QDateTime to;           // excluded
};

Range For(int kind, QDate selected);

// The week number of the rule above.
int WeekNumber(QDate date);

// "Gennaio" ... "Dicembre"; the empty text for any other number.
QString GetMonthDescription(int month);

} // namespace SalePeriod
