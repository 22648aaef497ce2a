// The task list's cell texts on a fixed day: the days left to a reminder, the priority word with
// its picture, the percentage and the plan dates.
#include "QvTest.h"
#include "common/DateText.h"
#include "tasks/TaskListText.h"

#include <QLocale>

// Most tests pass a fixed today to the constructor. theClockCanBeFixed instead sets the class-wide
// day through SetToday and restores it before returning.
class TestTaskListText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows count whole calendar days forward. From 10 March, 2 April is 21 + 2 = 23 days and 10
    // March 2027 is 365 days. The same day gives "Oggi" and any earlier day gives "Scaduto". The
    // reminder switched off, a null date or a string that is not a date each give an empty cell.
    void daysLeft_data()
    {
        QTest::addColumn<bool>("alarmOn");
        QTest::addColumn<QVariant>("alarmDate");
        QTest::addColumn<QString>("text");
        // Today is 10 March 2026; only the calendar day counts, never the time of day.
        QTest::newRow("tomorrow early") << true << QVariant("2026-03-11 00:01:00") << "1 gg.";
        QTest::newRow("tomorrow late") << true << QVariant("2026-03-11 23:59:59") << "1 gg.";
        QTest::newRow("next month") << true << QVariant("2026-04-02 08:00:00") << "23 gg.";
        QTest::newRow("next year") << true << QVariant("2027-03-10 08:00:00") << "365 gg.";
        QTest::newRow("today, passed") << true << QVariant("2026-03-10 00:00:00") << "Oggi";
        QTest::newRow("today, to come") << true << QVariant("2026-03-10 23:00:00") << "Oggi";
        QTest::newRow("yesterday") << true << QVariant("2026-03-09 23:59:59") << "Scaduto";
        QTest::newRow("long ago") << true << QVariant("1999-01-01 00:00:00") << "Scaduto";
        QTest::newRow("reminder off") << false << QVariant("2026-03-11 08:00:00") << "";
        QTest::newRow("no date") << true << QVariant() << "";
        QTest::newRow("not a date") << true << QVariant("domani") << "";
    }

    void daysLeft()
    {
        QFETCH(bool, alarmOn);
        QFETCH(QVariant, alarmDate);
        QFETCH(QString, text);
        QCOMPARE(TaskListText(QDate(2026, 3, 10)).daysLeft(alarmOn, alarmDate), text);
    }

    void theClockCanBeFixed()
    {
        TaskListText::SetToday(QDate(2030, 1, 1));
        QCOMPARE(TaskListText::Today(), QDate(2030, 1, 1));
        // The fixed 2030-01-01 makes 3 January two days away, whatever its time.
        QCOMPARE(TaskListText().daysLeft(true, QStringLiteral("2030-01-03 10:00:00")), QStringLiteral("2 gg."));
        // A null date undoes the fixing so that Today() follows the system clock again; without it
        // later tests would see 2030.
        TaskListText::SetToday(QDate());
        QCOMPARE(TaskListText::Today(), QDate::currentDate());
    }

    void priority_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("image");
        // Codes 1 and 3 have their own word and picture key. Code 2, and any other number such as
        // 0 or 4, gives "Normale" with an empty key. Null gives an empty word.
        QTest::newRow("low") << QVariant(1) << "Bassa" << "priority_low";
        QTest::newRow("normal") << QVariant(2) << "Normale" << "";
        QTest::newRow("high") << QVariant(3) << "Alta" << "priority_high";
        QTest::newRow("zero") << QVariant(0) << "Normale" << "";
        QTest::newRow("four") << QVariant(4) << "Normale" << "";
        QTest::newRow("null") << QVariant() << "" << "";
    }

    void priority()
    {
        QFETCH(QVariant, code);
        QFETCH(QString, word);
        QFETCH(QString, image);
        // The key starts as "stale", so each row proves that priority() overwrites it, even with
        // an empty string.
        QString key = QStringLiteral("stale");
        QCOMPARE(TaskListText::priority(code, &key), word);
        QCOMPARE(key, image);
    }

    void percentAndDates()
    {
        // Null gives an empty cell, and numbers are written as plain digits with no sign.
        QCOMPARE(TaskListText::percent(QVariant()), QString());
        QCOMPARE(TaskListText::percent(0), QStringLiteral("0"));
        QCOMPARE(TaskListText::percent(100), QStringLiteral("100"));
        TaskListText text(QDate(2026, 3, 10));
        const QString day = QLocale().toString(QDate(2026, 3, 5), DateText::ShortDateFormat());
        // The date alone, whatever the time; Null and no date give an empty cell.
        QCOMPARE(text.date(QStringLiteral("2026-03-05 14:22:07")), day);
        QCOMPARE(text.date(QStringLiteral("2026-03-05 00:00:00")), day);
        QCOMPARE(text.date(QVariant()), QString());
        QCOMPARE(text.date(QStringLiteral("mai")), QString());
    }
};

QV_TEST(TestTaskListText)
#include "tst_TaskListText.moc"
