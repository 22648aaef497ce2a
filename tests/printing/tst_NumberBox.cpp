// The reading of number boxes: leading numbers with blanks skipped anywhere, "&H" and "&O", a
// stop at the first other character, and halves rounded to even on the way to a whole number.
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "printing/NumberBox.h"

#include <cmath>

// The tests cover NumberBox::Reading on typed text and NumberBox::ToLong on its result. Both are
// static calls, so no state is shared between rows.
class TestNumberBox : public QObject
{
    Q_OBJECT

private slots:
    // Reading skips blanks anywhere, even between digits: "\t1\n2 .5" reads as 12.5. The first
    // other character ends the number, so "2,5" gives 2. A sign is taken only before digits, so
    // "-&H10" gives 0.
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("reading");
        QTest::newRow("whole") << "12" << 12.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("unit after") << "12 mm" << 12.0;
        QTest::newRow("comma ends") << "2,5" << 2.0;
        QTest::newRow("blank inside") << "1 2" << 12.0;
        QTest::newRow("tab and line feed") << "\t1\n2 .5" << 12.5;
        QTest::newRow("negative") << " -5" << -5.0;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("point last") << "5." << 5.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("exponent") << "2.5e2" << 250.0;
        QTest::newRow("exponent with sign") << "25E-1" << 2.5;
        QTest::newRow("exponent without digits") << "12e" << 12.0;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
        QTest::newRow("hex") << "&H1F" << 31.0;
        QTest::newRow("hex lower, blanks") << "& h 1f" << 31.0;
        QTest::newRow("hex stops") << "&HFFz1" << 255.0;
        // 0x100000000 is 2^32 = 4294967296, so hex reading is not limited to 32 bits.
        QTest::newRow("hex past 32 bits") << "&H100000000" << 4294967296.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("octal stops at 8") << "&o178" << 15.0;
        QTest::newRow("other prefix") << "&B1" << 0.0;
        QTest::newRow("sign before prefix") << "-&H10" << 0.0;
        QTest::newRow("accented letter ends") << QString::fromUtf8("3è4") << 3.0;
        // Only ASCII digits count as digits, so this text reads as 0.
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("\xd9\xa3") << 0.0;
        QTest::newRow("past 32 bits") << "3000000000" << 3000000000.0;
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(double, reading);
        QCOMPARE(NumberBox::Reading(text), reading);
    }

    // Values past the double range read as infinity in both decimal and hex, and values too small
    // to represent read as 0.
    void readingPastDouble()
    {
        QVERIFY(std::isinf(NumberBox::Reading(QStringLiteral("1e400"))));
        // Three hundred hex F digits make 1200 bits, far beyond the double range.
        QVERIFY(std::isinf(NumberBox::Reading(QStringLiteral("&H") + QString(300, u'F'))));
        QCOMPARE(NumberBox::Reading(QStringLiteral("1e-400")), 0.0);
    }

    // ToLong rounds halves to even and must land in the 32-bit int range. 2147483647.5 rounds to
    // the even 2147483648, one past the largest value, so it overflows. -2147483648.5 rounds to
    // the even -2147483648, which fits.
    void toLong_data()
    {
        QTest::addColumn<double>("reading");
        QTest::addColumn<int>("whole");   // -1 stands for an overflow when `overflow` is set
        QTest::addColumn<bool>("overflow");
        QTest::newRow("2.5 to even") << 2.5 << 2 << false;
        QTest::newRow("3.5 to even") << 3.5 << 4 << false;
        QTest::newRow("2.6 up") << 2.6 << 3 << false;
        QTest::newRow("0.5 to 0") << 0.5 << 0 << false;
        QTest::newRow("-2.5 to even") << -2.5 << -2 << false;
        QTest::newRow("largest") << 2147483647.0 << 2147483647 << false;
        QTest::newRow("smallest") << -2147483648.0 << int(-2147483648LL) << false;
        QTest::newRow("half above largest") << 2147483647.5 << -1 << true;
        QTest::newRow("half below smallest") << -2147483648.5 << int(-2147483648LL) << false;
        QTest::newRow("one past") << 2147483648.0 << -1 << true;
        // Infinity and NaN report an overflow as well.
        QTest::newRow("infinity") << double(INFINITY) << -1 << true;
        QTest::newRow("not a number") << double(NAN) << -1 << true;
    }
    void toLong()
    {
        QFETCH(double, reading);
        QFETCH(int, whole);
        QFETCH(bool, overflow);
        if (overflow) {
            // The call is expected to fail with the error text "Overflow" instead of returning a
            // value.
            QCOMPARE(QvErrorText([&] { NumberBox::ToLong(reading); }), QStringLiteral("Overflow"));
        } else {
            QCOMPARE(NumberBox::ToLong(reading), whole);
        }
    }
};

QV_TEST(TestNumberBox)
#include "tst_NumberBox.moc"
