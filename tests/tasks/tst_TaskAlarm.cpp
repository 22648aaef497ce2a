// The task-reminder check against a fixed clock: which tasks are due, one pop-up per task, the
// sound rule and the pop-up's commands.
#include "QvTest.h"
#include "ReminderFixture.h"
#include "contacts/store/cViewFilter.h"
#include "tasks/cTask.h"
#include "tasks/frmAlarm.h"
#include "tasks/frmTask.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ReminderTest;

// Each test starts from a fresh Fixture built in init and released through Finish in cleanup. It
// drives cTask::Alarm and then reads back the open pop-ups and the sound calls the fixture has
// recorded.
class TestTaskAlarm : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fx;

    // A throwaway cTask is used for each run, so anything that must carry over between runs, such
    // as which pop-ups are open, has to live outside the cTask object.
    static void RunCheck()
    {
        cTask task;
        task.Alarm();
    }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        // By default a wave file is present, so a due task sounds with "play"; soundRule overrides
        // this per row.
        m_fx->setWave(true);
    }
    void cleanup() { Finish(m_fx); }

    void dueIsOnAndStrictlyBeforeNow_data() { DueRows(); }
    void dueIsOnAndStrictlyBeforeNow()
    {
        QFETCH(int, on);
        QFETCH(QVariant, date);
        QFETCH(bool, due);
        // Task 7 gets the row's alarm flag and date, and the row says whether that pair is due
        // against the fixture's fixed clock.
        AddTask(7, QStringLiteral("Chiamare Rossi"), on, date);
        RunCheck();
        // A due row gives exactly one pop-up and one sound call, and a row that is not due gives
        // neither.
        QCOMPARE(TaskPopUps(), due ? QList<qint32>{7} : QList<qint32>{});
        QCOMPARE(m_fx->sound.calls.size(), due ? 1 : 0);
        if (!due)
            return;
        frmAlarm *popUp = Open<frmAlarm>("frmAlarm").first();
        QVERIFY(popUp->isVisible());
        QCOMPARE(popUp->windowTitle(), QStringLiteral("Promemoria attività - scaduto"));
        QCOMPARE(popUp->findChild<QLabel *>(QStringLiteral("lblMessage"))->text(), QStringLiteral("Chiamare Rossi"));
        QVERIFY(popUp->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void onePopUpPerTaskWhileItIsOpen()
    {
        // Both tasks share a name but have different ids, so one pop-up per task means both open.
        AddTask(1, QStringLiteral("Stesso nome"), 1, QStringLiteral("2026-03-10 08:00:00"));
        AddTask(2, QStringLiteral("Stesso nome"), 1, QStringLiteral("2026-03-09 08:00:00"));
        RunCheck();
        QCOMPARE(TaskPopUps(), QList<qint32>({1, 2}));
        // Each new pop-up plays the wave file once, which gives two identical calls in task order.
        QCOMPARE(m_fx->sound.calls, QStringList({"play " + m_fx->wavePath(), "play " + m_fx->wavePath()}));

        // Open pop-ups keep back both window and sound; a new due task still gets its own.
        AddTask(3, QStringLiteral("Terza"), 1, QStringLiteral("2026-03-10 09:00:00"));
        // The recorded calls are cleared so the count below covers only this second run.
        m_fx->sound.calls.clear();
        RunCheck();
        QCOMPARE(TaskPopUps(), QList<qint32>({1, 2, 3}));
        // Tasks 1 and 2 already have open pop-ups, so only task 3 sounds.
        QCOMPARE(m_fx->sound.calls.size(), 1);

        // Closed by the user while still due: the next run opens it again, with its sound.
        const auto popUpOf = [](qint32 id) {
            // Finds the open pop-up for a task id, or null if that task has none.
            for (frmAlarm *popUp : Open<frmAlarm>("frmAlarm")) {
                if (popUp->TaskID == id)
                    return popUp;
            }
            return static_cast<frmAlarm *>(nullptr);
        };
        // Closing from code and closing with Escape must both count as closed by the user.
        popUpOf(1)->close();
        QTest::keyClick(popUpOf(2), Qt::Key_Escape);
        QCOMPARE(TaskPopUps(), QList<qint32>({3}));
        m_fx->sound.calls.clear();
        RunCheck();
        QCOMPARE(TaskPopUps(), QList<qint32>({1, 2, 3}));
        // Tasks 1 and 2 reopen, each with its own sound, and task 3's open pop-up stays silent.
        QCOMPARE(m_fx->sound.calls.size(), 2);
    }

    void soundRule_data()
    {
        // With a device, "play" needs the wave file and otherwise nothing sounds; with no device,
        // "beep" is used whether or not the file exists.
        QTest::addColumn<bool>("device");
        QTest::addColumn<bool>("wave");
        QTest::addColumn<QString>("call");
        QTest::newRow("device and file") << true << true << "play";
        QTest::newRow("device, no file") << true << false << "";
        QTest::newRow("no device") << false << true << "beep";
        QTest::newRow("no device, no file") << false << false << "beep";
    }
    void soundRule()
    {
        QFETCH(bool, device);
        QFETCH(bool, wave);
        QFETCH(QString, call);
        m_fx->sound.hasDevice = device;
        m_fx->setWave(wave);
        AddTask(1, QStringLiteral("Uno"), 1, QStringLiteral("2026-03-10 08:00:00"));
        RunCheck();
        QCOMPARE(TaskPopUps(), QList<qint32>{1});
        // Turns the row's call into the expected list: empty gives no calls, "play" gives "play
        // <wave path>", and anything else gives that single call.
        const QStringList expected = call.isEmpty() ? QStringList() : call == QLatin1String("play")
                                                                          ? QStringList{"play " + m_fx->wavePath()}
                                                                          : QStringList{call};
        QCOMPARE(m_fx->sound.calls, expected);
    }

    void noArchiveNoCheck()
    {
        AddTask(1, QStringLiteral("Uno"), 1, QStringLiteral("2026-03-10 08:00:00"));
        // With no archive path the check does nothing, so there is no pop-up and no message box.
        modQuorvanta::SetArchivePath(QString());
        RunCheck();
        QVERIFY(TaskPopUps().isEmpty());
        QVERIFY(m_fx->main.boxes.boxes().isEmpty());
    }

    void openTaskShowsTheCardAndKeepsThePopUp()
    {
        AddTask(5, QStringLiteral("Preventivo"), 1, QStringLiteral("2026-03-10 08:00:00"));
        // Task 6 has its alarm off and no date, so only task 5 can be due.
        AddTask(6, QStringLiteral("Altro"), 0, QVariant());
        frmTask::OpenTask(6);   // a card of another task is open
        RunCheck();
        frmAlarm *popUp = Open<frmAlarm>("frmAlarm").first();
        QTest::mouseClick(popUp->findChild<QPushButton *>(QStringLiteral("cmdOpenTask")), Qt::LeftButton);
        // Runs pending deleteLater calls so that a card closed by the open command is really gone
        // before the cards are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<frmTask *> cards = Open<frmTask>("frmTask");
        // The card of task 6 is replaced rather than kept beside the new one.
        QCOMPARE(cards.size(), 1);
        QVERIFY(gobjViewFilter->EditingModeTask);
        QCOMPARE(gobjViewFilter->EditingTaskID, 5);
        QCOMPARE(cards.first()->findChild<QLineEdit *>(QStringLiteral("txtName"))->text(), QStringLiteral("Preventivo"));
        // Opening the task leaves its pop-up open.
        QCOMPARE(TaskPopUps(), QList<qint32>{5});
        QVERIFY(!QApplication::overrideCursor());
        // "Chiudi" closes the pop-up and changes nothing stored.
        QTest::mouseClick(popUp->findChild<QPushButton *>(QStringLiteral("cmdClose")), Qt::LeftButton);
        QVERIFY(TaskPopUps().isEmpty());
        // Closing is display-only: the stored alarm flag stays 1.
        QCOMPARE(Value(QStringLiteral("SELECT alarmOn FROM tab_task WHERE taskID = 5")).toInt(), 1);
    }
};

QV_TEST(TestTaskAlarm)
#include "tst_TaskAlarm.moc"
