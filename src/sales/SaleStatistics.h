// The yearly sales statistics: for each of the last N calendar years (oldest first) the count
// of sales or the sum of their prices in each month, with the listing, the per-year totals and
// the grand total that the statistics tab shows. Reads tab_sale alone, narrowed by the filters.
#pragma once
#include "sales/SaleListQuery.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace SaleStatistics {

enum Measure { Count, Amount };

// One year's twelve months: invalid where the month had no sale; a Null sum stays a null
// QVariant of type LongLong (the month had sales, none with a price). Counts are whole numbers,
// amounts ten-thousandths.
struct Year {
    int year = 0;
    QList<QVariant> months = QList<QVariant>(12);
    qint64 total = 0;   // whole units, rounded after every addition
};

struct Result {
    QString title;
    QString details;          // the listing, CR LF line ends
    QString yearTotals;       // "2025: 12" lines
    qint64 grandTotal = 0;
    QList<Year> years;
};

// The month labels "Gen" ... "Dic".
const QStringList &MonthLabels();

// The title of one computation: " CONTEGGIO PRODOTTI - " or " CALCOLO IMPORTI - " and the
// filters' names (an empty name: that filter is off).
QString Title(Measure measure, const QString &productText, const QString &saleTypeText, const QString &sellerText);

// Computes the years currentYear - n + 1 .. currentYear. versionsOf gives the product's version
// ids before each year's query (as the window's GetProductVersionsID does). Throws on failure;
// `progress` then holds what was written before it (title, listing, finished years).
void Compute(int n, int currentYear, Measure measure, SaleFilter filter,
             const std::function<QList<qint64>()> &versionsOf, Result &progress);

// N as "Calcola" reads it: the leading number of the text ("." as decimal point, 0 when none),
// halves to the even neighbour. Throws QvError 6 beyond the integer range.
int ReadYears(const QString &text);

} // namespace SaleStatistics
