// The sales window's statistics tab: "Calcola" and the chart type buttons.
#include "sales/frmSaleS.h"

#include "common/Money.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/MsgBox.h"
#include "sales/SaleStatistics.h"
#include "sales/chart/SaleChart.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

// Reads the year count from the text box and accepts only 1 to 10; any other result from ReadYears
// gets a warning and no computation, so the previous statistics stay on screen.
void frmSaleS::cmdStatistics_Click()
{
    Guarded(QStringLiteral("cmdStatistics_Click"), [this] {
        const int years = SaleStatistics::ReadYears(txtYears->text());
        if (years < 1 || years > 10) {
            MsgBox(QStringLiteral("Attenzione: indicare un numero di anni compreso tra 1 e 10"), vbExclamation);
            return;
        }
        Statistiche(years);
        // Repaints the window once Statistiche has filled the labels, the details and the chart.
        update();
    });
}

void frmSaleS::Statistiche(int years)
{
    // The second type option counts amounts; every other choice counts sales.
    const SaleStatistics::Measure measure = optTipologia2->isChecked() ? SaleStatistics::Amount : SaleStatistics::Count;
    const SaleFilter filter = CurrentFilter(false);
    // The entries hold the start of a long name already (SaleLookups).
    const auto textOf = [](const QComboBox *combo) { return combo->currentIndex() > 0 ? combo->currentText() : QString(); };
    // A combo left on its first entry (index 0) adds no text to the title, so an unfiltered
    // product, sale type or seller is left out of it.
    const QString title = SaleStatistics::Title(measure, textOf(cboProduct), textOf(cboSaleType), textOf(cboSeller));
    const qint64 productId = cboProduct->currentData().toLongLong();
    SaleStatistics::Result result;
    // The year totals and the details are cleared before computing, so a failure early on leaves
    // none of the previous run's text beside the new title.
    lblTotaleAnnuo->clear();
    txtDetails->clear();
    // What was written before a failure stays shown; the chart gets its data only at the end.
    const auto show = [&] {
        lblStatistiche->setText(title);
        // Line breaks are turned from CR LF into LF before the details are shown.
        SetLongPlainText(txtDetails, QString(result.details).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // trimmed drops the trailing line break left after the last year's total.
        lblTotaleAnnuo->setText(QString(result.yearTotals).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed());
    };
    // done is false when Compute fails inside Guarded; show() still runs, so whatever result holds
    // by then is displayed, but the chart is not touched.
    const bool done = Guarded(QStringLiteral("Statistiche"), [&] {
        lblStatistiche->setText(title);
        // The product's version ids are asked for through a callback, so they are read only if
        // Compute calls it.
        SaleStatistics::Compute(years, QDate::currentDate().year(), measure, filter,
                                [&] { return ParseIdList(GetProductVersionsID(productId)); }, result);
    });
    show();
    if (!done)
        return;
    QStringList names;
    QList<QList<QVariant>> values;
    // Each year becomes one chart series, named by its number, with one value per month.
    for (const SaleStatistics::Year &year : result.years) {
        names << QString::number(year.year);
        QList<QVariant> column;
        for (const QVariant &v : year.months) {
            // An invalid or Null month is kept as it is, as a gap; the others become whole counts
            // or, for amounts, Money::ToUnits of the stored integer.
            if (!v.isValid() || v.isNull())
                column << v;
            else
                column << (measure == SaleStatistics::Count ? QVariant(v.toLongLong())
                                                            : QVariant(Money::ToUnits(v.toLongLong())));
        }
        values << column;
    }
    MSChart1->SetData(SaleStatistics::MonthLabels(), names, values);
    // The grand total is written as a plain number, without money formatting.
    lblTotaleGenerale->setText(QStringLiteral("Totale generale: ") + QString::number(result.grandTotal));
}

void frmSaleS::cmdChartLine_Click()
{
    // These buttons change only how the chart is drawn; its data stays as the last computation
    // left it.
    MSChart1->SetChartType(SaleChart::Line2D);
}

void frmSaleS::cmdChart2D_Click()
{
    MSChart1->SetChartType(SaleChart::Bar2D);
}

void frmSaleS::cmdChart3D_Click()
{
    MSChart1->SetChartType(SaleChart::Bar3D);
}
