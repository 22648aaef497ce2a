// Prices as integer ten-thousandths: the regional reading of the cards, the ".00" list format
// and the general number format, under Italian and C settings.
#include "QvTest.h"
#include "platform/QvError.h"
#include "common/Money.h"

#include <QLocale>

// init makes Italian the default locale before each test, and cleanup restores C. Every case
// except cLocaleUsesDot therefore uses a decimal comma and dot grouping.
class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Amounts are ten-thousandths: "12,5" gives 125000. A dot counts as grouping wherever it
    // stands, so "12.5" reads as 125, that is 1250000. The fifth decimal rounds, 0,00005 to 1 and
    // 0,00004 to 0. Trailing text, two commas, a lone comma or a 15-digit whole part give no
    // value.
    void parseRegional_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("amount");
        QTest::newRow("whole") << "12" << true << qint64(120000);
        QTest::newRow("decimal comma") << "12,5" << true << qint64(125000);
        QTest::newRow("dot is grouping") << "1.234,50" << true << qint64(12345000);
        QTest::newRow("dot alone grouping") << "12.5" << true << qint64(1250000);
        QTest::newRow("cards own ,00") << ",00" << true << qint64(0);
        QTest::newRow("under one") << ",50" << true << qint64(5000);
        QTest::newRow("minus") << "-3,25" << true << qint64(-32500);
        QTest::newRow("blanks around") << "  7,1 " << true << qint64(71000);
        QTest::newRow("fifth decimal rounds up") << "0,00005" << true << qint64(1);
        QTest::newRow("fifth decimal rounds down") << "0,00004" << true << qint64(0);
        QTest::newRow("trailing comma") << "5," << true << qint64(50000);
        QTest::newRow("letters") << "abc" << false << qint64(0);
        QTest::newRow("number then text") << "12 euro" << false << qint64(0);
        QTest::newRow("comma alone") << "," << false << qint64(0);
        QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
        QTest::newRow("too long") << "123456789012345" << false << qint64(0);
    }
    void parseRegional()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, amount);
        const std::optional<qint64> read = Money::ParseRegional(text);
        QCOMPARE(read.has_value(), valid);
        if (valid)
            QCOMPARE(*read, amount);
    }

    // Blank or null text reads as 0 instead of failing. Non-numeric text throws error 13, and a
    // value too large throws error 6.
    void readRegionalBlankAndErrors()
    {
        QCOMPARE(Money::ReadRegional(QStringLiteral("   ")), qint64(0));
        QCOMPARE(Money::ReadRegional(QString()), qint64(0));
        try {
            Money::ReadRegional(QStringLiteral("dodici"));
            QFAIL("no error");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), 13);
        }
        try {
            Money::ReadRegional(QStringLiteral("123456789012345,5"));
            QFAIL("no error");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), 6);
        }
    }

    // dotZeroZero has two decimals, no leading zero and no grouping: 1250 gives ",13" and -40
    // rounds to ",00", losing its sign. general keeps up to four decimals with a leading zero:
    // "0,125", "-0,004".
    void texts_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("dotZeroZero");
        QTest::addColumn<QString>("general");
        QTest::newRow("zero") << qint64(0) << ",00" << "0";
        QTest::newRow("twelve and a half") << qint64(125000) << "12,50" << "12,5";
        QTest::newRow("no grouping") << qint64(12345000) << "1234,50" << "1234,5";
        QTest::newRow("under one") << qint64(5000) << ",50" << "0,5";
        QTest::newRow("negative") << qint64(-5000) << "-,50" << "-0,5";
        QTest::newRow("cent rounds half up") << qint64(1250) << ",13" << "0,125";
        QTest::newRow("tiny negative rounds to zero") << qint64(-40) << ",00" << "-0,004";
        QTest::newRow("four decimals") << qint64(10001) << "1,00" << "1,0001";
    }
    void texts()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, dotZeroZero);
        QFETCH(QString, general);
        QCOMPARE(Money::DotZeroZeroText(amount), dotZeroZero);
        QCOMPARE(Money::GeneralText(amount), general);
        // What the card shows reads back as what it showed.
        QCOMPARE(Money::ReadRegional(dotZeroZero), (qAbs(amount) + 50) / 100 * 100 * (amount < 0 ? -1 : 1));
    }

    // Under C the decimal separator is a dot and the comma is grouping, so "1,234.5" reads as
    // 12345000.
    void cLocaleUsesDot()
    {
        QLocale::setDefault(QLocale::c());
        QCOMPARE(Money::DotZeroZeroText(125000), QStringLiteral("12.50"));
        QCOMPARE(Money::GeneralText(125000), QStringLiteral("12.5"));
        QCOMPARE(Money::ParseRegional(QStringLiteral("1,234.5")).value_or(-1), qint64(12345000));
    }

    // Half rounds to the even unit (10,5 to 10, 11,5 to 12), and anything past the half rounds
    // away (10,5001 to 11). Negatives mirror this: -3,5 gives -4 and -0,6 gives -1.
    void roundHalfEven_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("units");
        QTest::newRow("10,5") << qint64(105000) << qint64(10);
        QTest::newRow("11,5") << qint64(115000) << qint64(12);
        QTest::newRow("20,5") << qint64(205000) << qint64(20);
        QTest::newRow("10,5001") << qint64(105001) << qint64(11);
        QTest::newRow("-2,5") << qint64(-25000) << qint64(-2);
        QTest::newRow("-3,5") << qint64(-35000) << qint64(-4);
        QTest::newRow("-0,6") << qint64(-6000) << qint64(-1);
    }
    void roundHalfEven()
    {
        QFETCH(qint64, amount);
        QFETCH(qint64, units);
        QCOMPARE(Money::RoundHalfEvenToUnits(amount), units);
    }
};

QV_TEST(TestMoney)
#include "tst_Money.moc"
