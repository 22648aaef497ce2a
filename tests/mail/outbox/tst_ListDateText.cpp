// The list's date cells made for a whole fill: the same texts as one date at a time, whatever
// the days and times that come before, in the user's short format with a four-digit year.
#include "QvTest.h"
#include "common/DateText.h"
#include "mail/outbox/ListDateText.h"
#include "mail/outbox/OutboxStore.h"

#include <QLocale>

// Each row runs its values through one ListDateText, reused across the whole sequence, and through
// OutboxStore::GeneralDate one value at a time. Both must match the expected texts, so nothing the
// fill keeps between calls may change a cell.
class TestListDateText : public QObject
{
    Q_OBJECT

    static QString Day(int y, int m, int d) { return QLocale().toString(QDate(y, m, d), DateText::ShortDateFormat()); }

private Q_SLOTS:
    // Italian settings write the short date with a two-digit year.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

    // Restores the C locale so that later tests in the same process do not inherit the Italian
    // one.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // Midnight shows the date alone, and any other time adds hh:mm:ss; 00:00:01 already counts.
    // The rows put each value after a different day or time.
    void cellsOfOneFill_data()
    {
        QTest::addColumn<QList<QVariant>>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("null and no date") << QList<QVariant>{QVariant(), QStringLiteral("domani"), QString()}
                                          << QStringList{QString(), QString(), QString()};
        QTest::newRow("one day, several times")
            << QList<QVariant>{QStringLiteral("2025-11-20 00:00:00"), QStringLiteral("2025-11-20 09:09:07"),
                               QStringLiteral("2025-11-20 23:59:59"), QStringLiteral("2025-11-20 00:00:00")}
            << QStringList{Day(2025, 11, 20), Day(2025, 11, 20) + " 09:09:07", Day(2025, 11, 20) + " 23:59:59",
                           Day(2025, 11, 20)};
        QTest::newRow("days apart and back")
            << QList<QVariant>{QStringLiteral("2026-01-02 09:30:00"), QStringLiteral("1999-05-01 10:00:00"),
                               QStringLiteral("2026-01-02 00:00:01")}
            << QStringList{Day(2026, 1, 2) + " 09:30:00", Day(1999, 5, 1) + " 10:00:00", Day(2026, 1, 2) + " 00:00:01"};
        // 30 February and hour 24 do not parse, so both cells stay empty.
        QTest::newRow("out of range fields")
            << QList<QVariant>{QStringLiteral("2025-02-30 10:00:00"), QStringLiteral("2025-02-28 24:00:00")}
            << QStringList{QString(), QString()};
        // Real QDateTime and QDate values are accepted, as is the ISO form with "T".
        QTest::newRow("date values and other forms")
            << QList<QVariant>{QVariant(QDateTime(QDate(2031, 5, 1), QTime(10, 0))), QVariant(QDate(2031, 5, 1)),
                               QStringLiteral("2031-05-01T10:00:00")}
            << QStringList{Day(2031, 5, 1) + " 10:00:00", Day(2031, 5, 1), Day(2031, 5, 1) + " 10:00:00"};
    }

    void cellsOfOneFill()
    {
        QFETCH(QList<QVariant>, stored);
        QFETCH(QStringList, shown);
        ListDateText text;
        QStringList fill;
        QStringList single;
        for (const QVariant &value : stored) {
            fill << text(value);
            single << OutboxStore::GeneralDate(value);
        }
        QCOMPARE(fill, shown);
        QCOMPARE(single, shown);
    }
};

QV_TEST(TestListDateText)
#include "tst_ListDateText.moc"
