// The statistics tab of the sales window: N as "Calcola" reads it, count and amount over two
// years (titles, listing, per-year and grand totals, a Null sum, the edges of the year), and
// the chart read back.
#include "QvTest.h"
#include "SaleListFixture.h"

#include "sales/chart/SaleChart.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <cmath>

using namespace SaleListTest;

namespace {

// The years counted back from the system clock.
int Y0()
{
    // Years are counted from today's date so that the seeded sales always fall within the years
    // being computed.
    return QDate::currentDate().year();
}

QString Y(int back)
{
    return QString::number(Y0() - back);
}

// Sales of the statistics, on tab_sale alone: the version of sale e does not exist, and f lies
// before the two years asked for.
void FillStatisticsSales()
{
    // The table is emptied first; the six ? placeholders are bound in order: sales 1 to 3 last
    // year (sale 3 at 31 December 23:59:59 with a NULL price), sales 4 and 5 this year (sale 4 at
    // 1 January 00:00:00), and sale 6 two years back.
    MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_sale"));
    const QString last = Y(1);
    const QString now = Y(0);
    MainWindowFixture::exec(
        QStringLiteral("INSERT INTO tab_sale (saleID, productVersionID, contactID, sellerID, saleTypeID, saleDate, price) VALUES "
                       "(1, 10, 1, 0, 1, ?, 105000), (2, 10, 1, 0, 2, ?, 105000), (3, 11, 1, 2, 1, ?, NULL), "
                       "(4, 10, 1, 0, 1, ?, 20000), (5, 99, 1, 0, 1, ?, 15000), (6, 10, 1, 0, 1, ?, 10000)"),
        {QString(last + QStringLiteral("-03-10 10:00:00")), QString(last + QStringLiteral("-05-10 10:00:00")),
         QString(last + QStringLiteral("-12-31 23:59:59")), QString(now + QStringLiteral("-01-01 00:00:00")),
         QString(now + QStringLiteral("-01-15 10:00:00")), QString(Y(2) + QStringLiteral("-06-01 10:00:00"))});
}

QString Label(const char *name)
{
    return Control<QLabel>(name)->text();
}

// The count/amount choice is made through the radio buttons before clicking, because the
// calculation reads them when it starts.
void Calculate(const QString &years, bool amount)
{
    Control<QLineEdit>("txtYears")->setText(years);
    Control<QRadioButton>(amount ? "optTipologia2" : "optTipologia1")->setChecked(true);
    Control<QAbstractButton>("cmdStatistics")->click();
}

} // namespace

class TestSaleStatistics : public SaleListTestCase
{
    Q_OBJECT

private slots:
    void startsUncomputed()
    {
        Open();
        QCOMPARE(Control<QLineEdit>("txtYears")->text(), QStringLiteral("3"));
        QVERIFY(Control<QRadioButton>("optTipologia1")->isChecked());
        QCOMPARE(Label("lblStatistiche"), QStringLiteral("Statistiche vendite"));
        QCOMPARE(Label("lblTotaleAnnuo"), QStringLiteral("---------"));
        QCOMPARE(Label("lblTotaleGenerale"), QStringLiteral("---------"));
        QVERIFY(Control<SaleChart>("MSChart1")->SeriesNames().isEmpty());
    }

    void yearsTyped_data()
    {
        QTest::addColumn<QString>("text");
        // A row expecting 0 must show the warning and compute nothing.
        QTest::addColumn<int>("years");   // 0: the warning
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("11") << "11" << 0;
        // Halves round to even, so "2.5" gives 2 and "3.5" gives 4; "4 anni" is read by its
        // leading number, and "11" is outside the allowed range of 1 to 10.
        QTest::newRow("2.5 to even") << "2.5" << 2;
        QTest::newRow("3.5 to even") << "3.5" << 4;
        QTest::newRow("number and text") << "4 anni" << 4;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("10") << "10" << 10;
    }
    void yearsTyped()
    {
        QFETCH(QString, text);
        QFETCH(int, years);
        Open();
        // An answer is queued only when a warning is expected.
        if (years == 0)
            m_fx->boxes.answer(vbOK);
        Calculate(text, false);
        if (years == 0) {
            QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Attenzione: indicare un numero di anni compreso tra 1 e 10")});
            QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));
            QCOMPARE(Label("lblStatistiche"), QStringLiteral("Statistiche vendite"));
            return;
        }
        // The series are named by year, oldest first: for 3 years, Y(2), Y(1), Y(0).
        QStringList names;
        for (int k = years - 1; k >= 0; --k)
            names << Y(k);
        QCOMPARE(Control<SaleChart>("MSChart1")->SeriesNames(), names);
    }

    void aNumberBeyondTheIntegerRangeFails()
    {
        Open();
        m_fx->boxes.answer(vbOK);
        // 99999 ends in an Overflow error box instead of the range warning.
        Calculate(QStringLiteral("99999"), false);
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Error in cmdStatistics_Click: Overflow")});
    }

    // Over two years, last year counts sales 1 to 3 and this year sales 4 and 5, so the total is
    // 5; sale 5 is counted even though its version does not exist, and sale 6 lies outside the
    // range.
    void countOverTwoYears()
    {
        FillStatisticsSales();
        Open();
        Calculate(QStringLiteral("2"), false);
        QCOMPARE(Label("lblStatistiche"),
                 QStringLiteral(" CONTEGGIO PRODOTTI -  Tutti i prodotti - Tutte le tipologie - Tutti i rivenditori"));
        QCOMPARE(Label("lblTotaleAnnuo"), Y(1) + QStringLiteral(": 3\n") + Y(0) + QStringLiteral(": 2"));
        QCOMPARE(Label("lblTotaleGenerale"), QStringLiteral("Totale generale: 5"));
        // 31 December 23:59:59 is the old year's, 1 January 00:00 the new one's.
        const QString details = Control<QPlainTextEdit>("txtDetails")->toPlainText();
        QVERIFY2(details.contains(QStringLiteral("Dic - ") + Y(1) + QStringLiteral(" : 1\n")), qPrintable(details));
        QVERIFY2(details.contains(QStringLiteral("Gen - ") + Y(0) + QStringLiteral(" : 2\n")), qPrintable(details));
    }

    void amountRoundsTotalsStepByStep()
    {
        FillStatisticsSales();
        Open();
        Calculate(QStringLiteral("2"), true);
        QCOMPARE(Label("lblStatistiche"),
                 QStringLiteral(" CALCOLO IMPORTI -  Tutti i prodotti - Tutte le tipologie - Tutti i rivenditori"));
        const QString a = Y(1);
        const QString b = Y(0);
        // Prices are in ten-thousandths, so 105000 shows as 10,5; December has an empty amount
        // because its only sale has a NULL price. The year totals are rounded after each step:
        // 10,5 gives 10, then 10 + 10,5 = 20,5 gives 20, and this year's 3,5 gives 4.
        QCOMPARE(Control<QPlainTextEdit>("txtDetails")->toPlainText(),
                 QStringLiteral("\nANNO ") + a + QStringLiteral("\n\nMar - ") + a + QStringLiteral(" : 10,5\nMag - ") + a
                     + QStringLiteral(" : 10,5\nDic - ") + a + QStringLiteral(" : \n\nTotale anno ") + a
                     + QStringLiteral(": 20\n\n_______ \n\n\nANNO ") + b + QStringLiteral("\n\nGen - ") + b
                     + QStringLiteral(" : 3,5\n\nTotale anno ") + b + QStringLiteral(": 4\n\n_______ \n\n"));
        QCOMPARE(Label("lblTotaleAnnuo"), a + QStringLiteral(": 20\n") + b + QStringLiteral(": 4"));
        // 10,5 rounds to 10, 20,5 to 20, 23,5 to 24.
        QCOMPARE(Label("lblTotaleGenerale"), QStringLiteral("Totale generale: 24"));
    }

    void filtersNarrowAndNameTheTitle()
    {
        FillStatisticsSales();
        Open();
        // The product, version and sale type must each narrow the count and be named in the title.
        Choose("cboProduct", QStringLiteral("Gestionale"));
        Choose("cboProductVersion", QStringLiteral("1-0"));
        Choose("cboSaleType", QStringLiteral("Diretta"));
        Calculate(QStringLiteral("2"), false);
        QCOMPARE(Label("lblStatistiche"),
                 QStringLiteral(" CONTEGGIO PRODOTTI -  Prodotto: Gestionale - Tipologia: Diretta - Tutti i rivenditori"));
        QCOMPARE(Label("lblTotaleAnnuo"), Y(1) + QStringLiteral(": 1\n") + Y(0) + QStringLiteral(": 1"));
        // An empty product with a reseller gives a total of 0, and the title names both.
        Choose("cboProduct", QStringLiteral("Vuoto"));
        Choose("cboSeller", QStringLiteral("beta"));
        Calculate(QStringLiteral("2"), false);
        QCOMPARE(Label("lblStatistiche"),
                 QStringLiteral(" CONTEGGIO PRODOTTI -  Prodotto: Vuoto - Tipologia: Diretta - Rivenditore: beta"));
        QCOMPARE(Label("lblTotaleGenerale"), QStringLiteral("Totale generale: 0"));
    }

    void chartShowsTheYearsAndKeepsItsData()
    {
        FillStatisticsSales();
        Open();
        auto *chart = Control<SaleChart>("MSChart1");
        Control<QAbstractButton>("cmdChartLine")->click();
        Calculate(QStringLiteral("2"), false);
        // The line type chosen before the calculation is kept by it.
        QCOMPARE(chart->ChartType(), int(SaleChart::Line2D));
        QCOMPARE(chart->LegendTexts(), (QStringList{Y(1), Y(0)}));
        QList<QList<double>> shown = chart->ShownValues();
        // On lines, a month with no sales is NaN, shown as a gap, while March of last year holds 1
        // and January of this year holds 2.
        QCOMPARE(shown.at(0).at(2), 1.0);   // March
        QVERIFY(std::isnan(shown.at(0).at(3)));   // April: a gap
        QCOMPARE(shown.at(1).at(0), 2.0);
        // Bars keep the data; an empty month is a bar of nothing.
        for (const char *button : {"cmdChart2D", "cmdChart3D"}) {
            Control<QAbstractButton>(button)->click();
            QCOMPARE(chart->LegendTexts(), (QStringList{Y(1), Y(0)}));
            shown = chart->ShownValues();
            QCOMPARE(shown.at(0).at(2), 1.0);
            // On bars the same month reads 0.0 instead of NaN.
            QCOMPARE(shown.at(0).at(3), 0.0);
            QCOMPARE(shown.at(1).at(0), 2.0);
        }
        QCOMPARE(chart->ChartType(), int(SaleChart::Bar3D));
        // The type stays across computations; amounts are shown in units.
        Calculate(QStringLiteral("2"), true);
        QCOMPARE(chart->ChartType(), int(SaleChart::Bar3D));
        // Amounts are shown in units, not in ten-thousandths: March's 105000 reads 10.5.
        QCOMPARE(chart->ShownValues().at(0).at(2), 10.5);
        Control<QWidget>("TabStrip1")->grab();   // paints the drawn depth without failing
        // Switching to tab 1 shows the chart, so grab paints it with its real size.
        Control<QTabBar>("TabStrip1")->setCurrentIndex(1);
        QVERIFY(!chart->grab().isNull());
    }

    // A year keeps its colour whatever the chart type, also when months without sales break its
    // line into runs, and no two years share one.
    void aYearKeepsItsColour()
    {
        FillStatisticsSales();
        Open();
        auto *chart = Control<SaleChart>("MSChart1");
        Calculate(QStringLiteral("3"), false);
        QList<QStringList> byType;
        // Line is clicked again at the end to check that the colours come back after the bar
        // types.
        for (const char *button : {"cmdChartLine", "cmdChart2D", "cmdChart3D", "cmdChartLine"}) {
            Control<QAbstractButton>(button)->click();
            QStringList colours;
            for (const QColor &colour : chart->SeriesColours())
                colours << (colour.isValid() ? colour.name() : QStringLiteral("<runs differ>"));
            QCOMPARE(colours.size(), 3);
            // Three distinct names mean that no two years share a colour.
            QCOMPARE(QSet<QString>(colours.begin(), colours.end()).size(), 3);
            byType << colours;
        }
        for (const QStringList &colours : byType)
            QCOMPARE(colours, byType.constFirst());
    }

    // The value axis writes numbers as the program does (under any system locale): counts in
    // whole steps, amounts with the program's decimal separator.
    void valueAxisLabels_data()
    {
        QTest::addColumn<bool>("amount");
        QTest::addColumn<QString>("button");
        QTest::newRow("count, lines") << false << "cmdChartLine";
        QTest::newRow("count, bars") << false << "cmdChart2D";
        QTest::newRow("amount, lines") << true << "cmdChartLine";
        QTest::newRow("amount, 3D bars") << true << "cmdChart3D";
    }
    void valueAxisLabels()
    {
        QFETCH(bool, amount);
        QFETCH(QString, button);
        FillStatisticsSales();
        Open();
        // The chart tab is made current before calculating, and QTRY_VERIFY waits until the axis
        // has labels.
        Control<QTabBar>("TabStrip1")->setCurrentIndex(1);
        auto *chart = Control<SaleChart>("MSChart1");
        Control<QAbstractButton>(button.toLatin1().constData())->click();
        Calculate(QStringLiteral("2"), amount);
        QTRY_VERIFY(chart->ValueAxisLabels().size() > 1);
        const QStringList labels = chart->ValueAxisLabels();
        const QString shown = labels.join(QStringLiteral(" | "));
        // Amounts may have a comma and decimal digits, counts digits only; neither may have
        // grouping separators.
        const QRegularExpression number(amount ? QStringLiteral("^[0-9]+(,[0-9]+)?$") : QStringLiteral("^[0-9]+$"));
        for (const QString &label : labels)
            QVERIFY2(number.match(label).hasMatch(), qPrintable(shown));
        if (amount) {
            QVERIFY2(labels.last().contains(u','), qPrintable(shown));
            // The label is parsed with the default locale, and the top label must reach March's
            // 10,5, the largest monthly amount.
            QVERIFY2(QLocale().toDouble(labels.last()) >= 10.5, qPrintable(shown));   // the largest month
        } else {
            // Equal whole steps from 0 up past the largest month (2 sales).
            QCOMPARE(labels.first(), QStringLiteral("0"));
            // The step is taken from the second label, and each label i must equal i × step.
            const int step = labels.at(1).toInt();
            QVERIFY2(step >= 1, qPrintable(shown));
            for (int i = 0; i < labels.size(); ++i)
                QCOMPARE(labels.at(i).toInt(), i * step);
            QVERIFY2(labels.last().toInt() >= 2, qPrintable(shown));
        }
    }
};

QV_TEST(TestSaleStatistics)
#include "tst_SaleStatistics.moc"
