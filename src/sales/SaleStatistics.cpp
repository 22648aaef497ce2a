/*
 * Builds the yearly statistics. Compute runs one grouped query per year over tab_sale, narrowed by
 * SaleListQuery's filter conditions, and writes each month's value into a Year, the text listing
 * and the running totals of the caller's Result. Title and MonthLabels give the texts the tab
 * shows, and ReadYears turns the typed year count into N.
 */
#include "sales/SaleStatistics.h"

#include "common/NumberText.h"
#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"
#include "platform/QvError.h"
#include "platform/SqlDates.h"
#include "common/Money.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace SaleStatistics {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The per-year and grand totals are long integers.
qint64 CheckedLong(qint64 value)
{
    // Totals are held in qint64 but must fit a signed 32-bit value. Beyond that range the
    // computation stops with QvError 6, and progress keeps what was written up to that point.
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        throw QvError(QStringLiteral("Overflow"), 6);
    return value;
}

QString ValueText(Measure measure, const QVariant &value)
{
    // A month whose sum is Null is listed with an empty value.
    if (value.isNull())
        return QString();
    return measure == Count ? QString::number(value.toLongLong()) : Money::GeneralText(value.toLongLong());
}

} // namespace

const QStringList &MonthLabels()
{
    static const QStringList labels = {QStringLiteral("Gen"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                       QStringLiteral("Apr"), QStringLiteral("Mag"), QStringLiteral("Giu"),
                                       QStringLiteral("Lug"), QStringLiteral("Ago"), QStringLiteral("Set"),
                                       QStringLiteral("Ott"), QStringLiteral("Nov"), QStringLiteral("Dic")};
    return labels;
}

QString Title(Measure measure, const QString &productText, const QString &saleTypeText, const QString &sellerText)
{
    QString title = measure == Count ? QStringLiteral(" CONTEGGIO PRODOTTI - ") : QStringLiteral(" CALCOLO IMPORTI - ");
    title += productText.isNull() ? QStringLiteral(" Tutti i prodotti") : QStringLiteral(" Prodotto: ") + productText;
    title += saleTypeText.isNull() ? QStringLiteral(" - Tutte le tipologie") : QStringLiteral(" - Tipologia: ") + saleTypeText;
    title += sellerText.isNull() ? QStringLiteral(" - Tutti i rivenditori") : QStringLiteral(" - Rivenditore: ") + sellerText;
    return title;
}

void Compute(int n, int currentYear, Measure measure, SaleFilter filter, const std::function<QList<qint64>()> &versionsOf,
             Result &progress)
{
    // The title is left as the caller set it; the other fields restart, so a second call does not
    // add to the first.
    progress.details.clear();
    progress.yearTotals.clear();
    progress.grandTotal = 0;
    progress.years.clear();
    const QString month = SqlDates::MonthOf(QStringLiteral("tab_sale.saleDate"));
    for (int k = 1; k <= n; ++k) {
        Year year;
        // Oldest year first: n = 3 with currentYear 2025 gives 2023, 2024, 2025. An n of 0 or less
        // runs no query.
        year.year = currentYear - n + k;
        // filter is a copy, so the refreshed versions reach this computation's queries but never
        // the caller's filter.
        if (filter.productOn && versionsOf)
            filter.productVersions = versionsOf();
        SaleStatement statement;
        statement.sql = (measure == Count ? QStringLiteral("SELECT COUNT(tab_sale.saleID) AS ConteggioDiCodice_SW, ")
                                          : QStringLiteral("SELECT SUM(tab_sale.price) AS ConteggioDiCodice_SW, "))
            + month + QStringLiteral(" AS mese FROM tab_sale WHERE tab_sale.saleDate >= ? AND tab_sale.saleDate < ?");
        // The year is [1 January, next 1 January), bound as formatted datetime texts so the
        // condition on saleDate stays a range.
        statement.values << modCommon::FormatSqlDateTime(QDateTime(QDate(year.year, 1, 1), QTime(0, 0)))
                         << modCommon::FormatSqlDateTime(QDateTime(QDate(year.year + 1, 1, 1), QTime(0, 0)));
        SaleListQuery::AppendFilter(statement, filter);
        statement.sql += QStringLiteral(" GROUP BY ") + month;

        ArchiveConnection cn;
        ArchiveQuery q(cn, statement.sql, statement.values);
        const QString y = QString::number(year.year);
        progress.details += kCrLf + QStringLiteral("ANNO ") + y + kCrLf + kCrLf;
        qint64 yearAmount = 0;   // amounts: the running total in ten-thousandths of whole units
        while (q.next()) {
            const int m = q.value(1).toInt();
            if (m < 1 || m > 12)
                continue;   // a date text that is no date has no month
            const QVariant v = q.isNull(0) ? QVariant(QMetaType::fromType<qint64>()) : QVariant(q.value(0).toLongLong());
            year.months[m - 1] = v;
            progress.details += MonthLabels().at(m - 1) + QStringLiteral(" - ") + y + QStringLiteral(" : ")
                + ValueText(measure, v) + kCrLf;
            if (v.isNull())
                continue;
            if (measure == Count) {
                year.total = CheckedLong(year.total + v.toLongLong());
                progress.grandTotal = CheckedLong(progress.grandTotal + v.toLongLong());
            } else {
                // Each addition is rounded to whole units, halves to even: 10,5 + 10,5 gives 20.
                yearAmount = v.toLongLong() + year.total * Money::Scale;
                // yearAmount rescales the whole-unit year total to the amounts' unit and adds the
                // month's sum, then rounds back to whole units.
                year.total = CheckedLong(Money::RoundHalfEvenToUnits(yearAmount));
                // The grand total is rounded the same way after each month, not built from the
                // rounded year totals, so the two can differ.
                progress.grandTotal =
                    CheckedLong(Money::RoundHalfEvenToUnits(progress.grandTotal * Money::Scale + v.toLongLong()));
            }
        }
        progress.details += kCrLf + QStringLiteral("Totale anno ") + y + QStringLiteral(": ") + QString::number(year.total)
            + kCrLf + kCrLf + QStringLiteral("_______ ") + kCrLf + kCrLf;
        progress.yearTotals += y + QStringLiteral(": ") + QString::number(year.total) + kCrLf;
        progress.years << year;
    }
}

int ReadYears(const QString &text)
{
    const double value = NumberText::LeadingValue(text);
    // The result depends on the current rounding mode. With the default mode, 2.5 gives 2 and 3.5
    // gives 4.
    const double rounded = std::nearbyint(value);   // the default rounding mode: halves to even
    // N must fit a 16-bit signed integer; anything larger throws QvError 6, as the totals do.
    if (rounded > 32767 || rounded < -32768)
        throw QvError(QStringLiteral("Overflow"), 6);
    return int(rounded);
}

} // namespace SaleStatistics
