// The reminder pop-ups on a real desktop while Opzioni is open and modal: a pop-up that falls due
// then, or that was already open, answers a click on its own button.
#include "QvTest.h"
#include "ReminderFixture.h"
#include "tasks/frmContactAlarm.h"
#include "tasks/cTask.h"
#include "tasks/frmAlarm.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

using namespace ReminderTest;

namespace {

// A click as the window system delivers it: to the pop-up's native window, where Qt decides
// whether a modal window blocks it.
void ClickOnScreen(QWidget *button)
{
    QWidget *window = button->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(window, button->rect().center()));
}

} // namespace

class TestReminderOnScreen : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fx;

    // Makes the reminder of the row due and runs its check.
    static void FallDue(bool task)
    {
        if (task) {
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_task (taskID, name, alarmOn, alarmDate, taskFolderID) "
                                                   "VALUES (7, 'Chiamare Rossi', 1, '2026-03-10 09:00:00', 0)"));
            cTask check;
            check.Alarm();
        } else {
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName) "
                                                   "VALUES (1, 1, 'Bianchi')"));
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactAlarm (contactAlarmID, contactID, alarmOn, "
                                                   "alarmDate, subject) VALUES (4, 1, 1, '2026-03-10 09:00:00', 'x')"));
            gfrmMain->ContactAlarm();
        }
    }
    static QList<Form *> PopUps(bool task)
    {
        QList<Form *> shown;
        for (Form *form : Forms::list()) {
            if (form->name() == QLatin1String(task ? "frmAlarm" : "frmContactAlarm") && !form->isUnloading())
                shown << form;
        }
        return shown;
    }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        m_fx->setWave(false);
        m_fx->main.main->showMaximized();
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.main.get()));
    }
    void cleanup() { Finish(m_fx); }

    void popUpAnswersOverOptions_data()
    {
        QTest::addColumn<bool>("task");
        QTest::addColumn<bool>("openBefore");
        QTest::newRow("contact reminder due while Opzioni is open") << false << false;
        QTest::newRow("task reminder due while Opzioni is open") << true << false;
        QTest::newRow("contact reminder open before Opzioni") << false << true;
    }
    void popUpAnswersOverOptions()
    {
        QFETCH(bool, task);
        QFETCH(bool, openBefore);
        if (openBefore) {
            FallDue(task);
            QCOMPARE(PopUps(task).size(), 1);
            QVERIFY(QTest::qWaitForWindowExposed(PopUps(task).first()));
        }
        bool answered = false;
        QTimer::singleShot(0, [&] {
            QPointer<Form> options = Forms::find(QStringLiteral("frmOptions"));
            // Whatever happens here, Opzioni goes, so that its modal loop ends.
            const auto close = qScopeGuard([&options] {
                if (options)
                    options->Unload();
            });
            QVERIFY(options);
            QVERIFY(QTest::qWaitForWindowExposed(options));
            QCOMPARE(QApplication::activeModalWidget(), options.data());
            if (!openBefore)
                FallDue(task);
            QCOMPARE(PopUps(task).size(), 1);
            Form *popUp = PopUps(task).first();
            QVERIFY(QTest::qWaitForWindowExposed(popUp));
            ClickOnScreen(popUp->findChild<QPushButton *>(QStringLiteral("cmdClose")));
            QTRY_VERIFY(PopUps(task).isEmpty());
            // Opzioni is still the modal window over the main window.
            QCOMPARE(QApplication::activeModalWidget(), options.data());
            answered = true;
        });
        m_fx->main.click("mnuTools", "miOptions");
        QVERIFY(answered);
    }
};

QV_SCREEN_TEST(TestReminderOnScreen)
#include "tst_ReminderOnScreen.moc"
