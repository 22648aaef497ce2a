// The main window's reminder timers against a fixed clock: the contact-reminder check it runs
// (which reminders are due, one pop-up per reminder), both timers driving their checks, and the
// one "Error in Alarm" box of a lasting archive fault.
#include "QvTest.h"
#include "ReminderFixture.h"
#include "platform/Archive.h"
#include "tasks/cTask.h"

#include <QTimer>

using namespace ReminderTest;

// Each test gets a fresh fixture from init, with contacts 1 and 3 in the archive and a wave file
// present, and cleanup hands the fixture to Finish.
class TestMainWindowReminders : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fx;

    // Calls the contact-reminder check directly instead of waiting for the timer, so each check
    // runs synchronously and its pop-ups and sound calls can be compared right after.
    void RunCheck() { m_fx->main.main->ContactAlarm(); }

private Q_SLOTS:
    void init()
    {
        // A new fixture per test means pop-ups, sound calls and boxes from an earlier test never
        // count in the next one.
        m_fx.emplace();
        // With a wave present, each reminder that pops up gives one "play <wavePath>" call on the
        // fixture's sound, which the tests count.
        m_fx->setWave(true);
        AddContact(1, QStringLiteral("Anna"), QStringLiteral("Bianchi"));
        AddContact(3, QVariant(), QStringLiteral("Verdi"));
    }
    void cleanup() { Finish(m_fx); }

    void contactReminderDueIsOnAndStrictlyBeforeNow_data() { DueRows(); }
    void contactReminderDueIsOnAndStrictlyBeforeNow()
    {
        // Each row from DueRows gives the reminder's on flag, its date and whether the check must
        // treat it as due.
        QFETCH(int, on);
        QFETCH(QVariant, date);
        QFETCH(bool, due);
        AddContactReminder(4, 1, on, date);
        RunCheck();
        // A due reminder gives exactly one pop-up, for id 4, and one play call; a reminder that is
        // not due gives neither.
        QCOMPARE(ContactReminderPopUps(), due ? QList<qint32>{4} : QList<qint32>{});
        QCOMPARE(m_fx->sound.calls, due ? QStringList{"play " + m_fx->wavePath()} : QStringList());
    }

    void onePopUpPerContactReminderWhileItIsOpen()
    {
        AddContactReminder(4, 1, 1, QStringLiteral("2026-03-10 08:00:00"));
        RunCheck();
        // The second check runs while reminder 4's pop-up is still open, so it adds no pop-up and
        // no sound.
        RunCheck();
        QCOMPARE(ContactReminderPopUps(), QList<qint32>{4});
        QCOMPARE(m_fx->sound.calls.size(), 1);
        // A newly due reminder still gets its own pop-up and sound while another pop-up is open.
        AddContactReminder(5, 3, 1, QStringLiteral("2026-03-10 08:00:00"));
        RunCheck();
        QCOMPARE(ContactReminderPopUps(), QList<qint32>({4, 5}));
        QCOMPARE(m_fx->sound.calls.size(), 2);
    }

    void noArchiveNoContactCheck()
    {
        AddContactReminder(4, 1, 1, QStringLiteral("2026-03-10 08:00:00"));
        // With the archive path emptied, the check does nothing even though reminder 4 is due.
        modQuorvanta::SetArchivePath(QString());
        RunCheck();
        QVERIFY(ContactReminderPopUps().isEmpty());
        QVERIFY(m_fx->sound.calls.isEmpty());
    }

    void contactTimerRunsTheCheck()
    {
        frmMain *main = m_fx->main.main.get();
        // Loading the main window starts both reminder timers.
        main->MDIForm_Load();
        QCOMPARE(main->TimerContactAlarm()->interval(), 5000);
        QVERIFY(main->TimerContactAlarm()->isActive());
        AddContactReminder(4, 1, 1, QStringLiteral("2026-03-10 09:00:00"));
        // Shortening the interval to 10 ms lets the timer tick within QTRY_COMPARE's wait instead
        // of after 5 s.
        main->TimerContactAlarm()->setInterval(10);
        QTRY_COMPARE(ContactReminderPopUps(), QList<qint32>{4});
        QCOMPARE(m_fx->sound.calls.size(), 1);
    }

    void taskTimerRunsTheCheckAtLoadAndOnEveryTick()
    {
        AddTask(1, QStringLiteral("Uno"), 1, QStringLiteral("2026-03-10 08:00:00"));
        frmMain *main = m_fx->main.main.get();
        main->MDIForm_Load();
        QCOMPARE(main->TimerTask()->interval(), 65535);
        QVERIFY(main->TimerTask()->isActive());
        // Task 1 pops up at load, before any tick of the 65535 ms timer, so load runs the task
        // check once itself.
        QCOMPARE(TaskPopUps(), QList<qint32>{1});

        AddTask(2, QStringLiteral("Due"), 1, QStringLiteral("2026-03-10 10:30:00"));
        // The clock moves to one second after task 2's time, so the next tick finds it due.
        Clock::SetNow(At("2026-03-10 10:30:01"));
        main->TimerTask()->setInterval(10);
        QTRY_COMPARE(TaskPopUps(), QList<qint32>({1, 2}));
    }

    void taskArchiveFailureIsReportedOnce()
    {
        // The archive is gone from under the program; the open pop-up stays.
        AddTask(1, QStringLiteral("Uno"), 1, QStringLiteral("2026-03-10 08:00:00"));
        // Opens task 1's pop-up while the archive still works; it must survive the fault.
        cTask().Alarm();
        Archive::Close();
        QFile::remove(m_fx->main.dir.archivePath());
        // The OK answer is queued before the ticks because the error box waits for an answer.
        m_fx->main.boxes.answer(vbOK);
        // Two ticks on a missing archive: the second fails too but must not add a box.
        m_fx->main.main->TimerTask_Timer();
        m_fx->main.main->TimerTask_Timer();
        QCOMPARE(m_fx->main.boxes.boxes().size(), 1);
        QVERIFY(m_fx->main.boxes.texts().first().startsWith(QStringLiteral("Error in Alarm: ")));
        QCOMPARE(m_fx->main.boxes.boxes().first().icon, int(vbCritical));
        QCOMPARE(TaskPopUps(), QList<qint32>{1});
    }

    // A lasting archive fault shows one "Error in Alarm" box, however many ticks of both reminder
    // timers follow, also while that box is open (the box lets events run); once the check has
    // worked again, a new fault shows its box again.
    void lastingFaultShowsOneBox_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::newRow("table renamed by another program") << false;
        QTest::newRow("archive held by another program") << true;
    }
    void lastingFaultShowsOneBox()
    {
        QFETCH(bool, lock);
        frmMain *main = m_fx->main.main.get();
        const QString path = m_fx->main.dir.archivePath();
        const auto tickBoth = [main] {
            main->TimerContactAlarm_Timer();
            main->TimerTask_Timer();
        };
        // Counts the boxes shown; inside each box both timers tick again, as events would run
        // while a modal box is open.
        int ticksInBox = 0;
        m_fx->main.boxes.onShown([&](const MsgBoxCall &) {
            ++ticksInBox;
            tickBoth();
        });
        std::optional<ArchiveLock> other;
        // With lock, an exclusive ArchiveLock is kept in other until reset; without it, the
        // reminder table is renamed and committed, so each later check fails until mendArchive
        // renames it back.
        const auto breakArchive = [&] {
            if (lock) {
                other.emplace(path, ArchiveLock::Exclusive);
                return;
            }
            ArchiveLock change(path, ArchiveLock::Reserved);
            change.exec("ALTER TABLE tab_contactAlarm RENAME TO tab_contactAlarmOld");
            change.exec("COMMIT");
        };
        const auto mendArchive = [&] {
            if (lock) {
                other.reset();
                return;
            }
            ArchiveLock change(path, ArchiveLock::Reserved);
            change.exec("ALTER TABLE tab_contactAlarmOld RENAME TO tab_contactAlarm");
            change.exec("COMMIT");
        };

        // Each failing tick of a held archive waits out the busy time: few ticks, all of them failing.
        breakArchive();
        m_fx->main.boxes.answer(vbOK);
        // Three failing contact checks and one failing task check in all, yet only one box may
        // appear.
        tickBoth();
        main->TimerContactAlarm_Timer();
        QCOMPARE(m_fx->main.boxes.texts().size(), 1);
        QVERIFY2(m_fx->main.boxes.texts().first().startsWith(QStringLiteral("Error in Alarm: ")),
                 qPrintable(m_fx->main.boxes.texts().first()));
        // One shown box, so the ticks run inside it reported nothing new.
        QCOMPARE(ticksInBox, 1);

        mendArchive();
        AddContactReminder(4, 1, 1, QStringLiteral("2026-03-10 08:00:00"));
        // A working check after mending clears the fault, so the next fault is reported again.
        tickBoth();
        QCOMPARE(ContactReminderPopUps(), QList<qint32>{4});
        // Still one box: the working ticks added none.
        QCOMPARE(m_fx->main.boxes.texts().size(), 1);

        breakArchive();
        m_fx->main.boxes.answer(vbOK);
        main->TimerContactAlarm_Timer();
        // The new fault after a working check shows its own box.
        QCOMPARE(m_fx->main.boxes.texts().size(), 2);
        // The pop-up already open stays.
        QCOMPARE(ContactReminderPopUps(), QList<qint32>{4});
        // Drops the exclusive lock, if one is held, before cleanup reaches the archive.
        other.reset();
    }
};

QV_TEST(TestMainWindowReminders)
#include "tst_MainWindowReminders.moc"
