/*
 * Turns the calendar's chosen date and a period kind into the Italian title and the half-open
 * datetime range of the sales list, using WeekNumber and GetMonthDescription for the titles. Every
 * bound is the midnight of a day built by Midnight.
 */
#include "sales/SalePeriod.h"

namespace SalePeriod {

namespace {

QDateTime Midnight(QDate day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

int WeekNumber(QDate date)
{
    const QDate first(date.year(), 1, 1);
    const int offset = first.dayOfWeek() - 1;   // days of week 1 that fall in the old year
    // Counts days from the Monday that starts week 1. With 1 January 2025 a Wednesday, offset is
    // 2, so 5 January (day 5) gives (4 + 2) / 7 + 1 = 1 and Monday 6 January gives 2.
    return (date.dayOfYear() - 1 + offset) / 7 + 1;
}

QString GetMonthDescription(int month)
{
    static const char *const names[] = {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno",
                                        "Luglio", "Agosto", "Settembre", "Ottobre", "Novembre", "Dicembre"};
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(names[month - 1]);
}

Range For(int kind, QDate selected)
{
    Range range;
    const QString year = QString::number(selected.year());
    switch (kind) {
    case Day:
        range.title = QStringLiteral(" Vendite - Periodo: ") + QString::number(selected.day()) + QLatin1Char(' ')
            + GetMonthDescription(selected.month()) + QStringLiteral("  ") + year;
        range.bounded = true;
        range.from = Midnight(selected);
        range.to = Midnight(selected.addDays(1));
        break;
    case Week: {
        range.title = QStringLiteral(" Vendite - Periodo: Settimana ") + QString::number(WeekNumber(selected))
            + QStringLiteral(" - Anno ") + year;
        const QDate monday = selected.addDays(1 - selected.dayOfWeek());
        const QDate yearStart(selected.year(), 1, 1);
        const QDate nextYear(selected.year() + 1, 1, 1);
        range.bounded = true;
        // Both ends are clipped to the year. Thursday 2 January 2025 has its Monday on 30 December
        // 2024, so its range becomes 1 January to 6 January 2025.
        range.from = Midnight(qMax(monday, yearStart));
        range.to = Midnight(qMin(monday.addDays(7), nextYear));
        break;
    }
    case Month: {
        range.title = QStringLiteral(" Vendite - Periodo: ") + GetMonthDescription(selected.month()) + QStringLiteral("  ")
            + year;
        const QDate first(selected.year(), selected.month(), 1);
        range.bounded = true;
        range.from = Midnight(first);
        range.to = Midnight(first.addMonths(1));
        break;
    }
    case Year:
        range.title = QStringLiteral(" Vendite - Anno ") + year;
        range.bounded = true;
        range.from = Midnight(QDate(selected.year(), 1, 1));
        range.to = Midnight(QDate(selected.year() + 1, 1, 1));
        break;
    // All and any unknown kind leave the range unbounded with invalid dates, so only the title is
    // set.
    default:
        range.title = QStringLiteral(" Vendite - totale vendite ");
        break;
    }
    return range;
}

} // namespace SalePeriod
