// The program's locale under several system locales: Italian (Italy) unless the system is
// already Italian, and every helper that writes or reads dates and numbers follows it, so typed
// dates and amounts read back as they are shown. The plain conversions stay plain.
#include "QvTest.h"
#include "common/DateText.h"
#include "common/NumberText.h"
#include "common/modCommon.h"
#include "platform/ProgramLocale.h"
#include "common/Money.h"

#include <QLocale>

class TestProgramLocale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ProgramLocale::Apply(); }

    void chosenLocale_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("program");
        QTest::newRow("C") << "C" << "it_IT";
        QTest::newRow("en_US") << "en_US" << "it_IT";
        QTest::newRow("de_CH") << "de_CH" << "it_IT";
        QTest::newRow("it_IT") << "it_IT" << "it_IT";
        QTest::newRow("it_CH") << "it_CH" << "it_CH";
    }
    void chosenLocale()
    {
        QFETCH(QString, system);
        QFETCH(QString, program);
        QCOMPARE(ProgramLocale::For(QLocale(system)).name(), program);
    }

    // What the tests start with is what the program starts with under the tests' locale.
    void testsStartLikeTheProgram() { QCOMPARE(QLocale().name(), ProgramLocale::For(QLocale::system()).name()); }

    void helpers_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("dateTime");   // 13 December 2026 9:05:07
        QTest::addColumn<QString>("longDate");
        QTest::addColumn<QString>("typedDate");  // read back as 13 December 2026
        QTest::addColumn<QString>("grouped");    // 360448
        QTest::addColumn<QString>("typedPrice"); // read as 1234.56
        QTest::addColumn<QString>("price");      // 12.5 in the list
        const QString italy[] = {"13/12/2026 09:05:07", "domenica 13 dicembre 2026", "13/12/2026", "360.448", "1.234,56",
                                 "12,50"};
        for (const char *system : {"C", "en_US"})
            QTest::newRow(system) << system << italy[0] << italy[1] << italy[2] << italy[3] << italy[4] << italy[5];
        QTest::newRow("it_CH") << "it_CH" << "13.12.2026 09:05:07" << "domenica, 13 dicembre 2026" << "13.12.2026"
                               << QStringLiteral("360\u2019448") << QStringLiteral("1\u2019234.56") << "12.50";
    }
    void helpers()
    {
        QFETCH(QString, system);
        QFETCH(QString, dateTime);
        QFETCH(QString, longDate);
        QFETCH(QString, typedDate);
        QFETCH(QString, grouped);
        QFETCH(QString, typedPrice);
        QFETCH(QString, price);
        QLocale::setDefault(ProgramLocale::For(QLocale(system)));
        const QDate day(2026, 12, 13);
        const QDateTime moment(day, QTime(9, 5, 7));

        QCOMPARE(DateText::General(moment), dateTime);
        QCOMPARE(QLocale().toString(day, QLocale::LongFormat), longDate);
        QCOMPARE(QLocale().toString(qint64(360448)), grouped);
        QCOMPARE(Money::DotZeroZeroText(125000), price);
        QCOMPARE(Money::GeneralText(125000), price.chopped(1));

        // Read back: what is shown, and what the user types in the same form.
        QCOMPARE(DateText::Read(dateTime), std::optional<QDateTime>(moment));
        QCOMPARE(DateText::Read(typedDate), std::optional<QDateTime>(QDateTime(day, QTime(0, 0))));
        QCOMPARE(modCommon::FormatSqlDate(typedDate), QStringLiteral("2026-12-13"));
        QCOMPARE(Money::ParseRegional(typedPrice), std::optional<qint64>(12345600));
        QCOMPARE(Money::ParseRegional(price), std::optional<qint64>(125000));

        // Settings values and list keys stay plain, whatever the locale.
        QCOMPARE(NumberText::Parse(QStringLiteral("1234.5")), std::optional<double>(1234.5));
        QCOMPARE(NumberText::LeadingValue(QStringLiteral("2,5")), 2.0);
    }
};

QV_TEST(TestProgramLocale)
#include "tst_ProgramLocale.moc"
