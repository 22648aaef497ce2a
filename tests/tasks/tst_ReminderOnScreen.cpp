// The reminder pop-ups on a real desktop while Opzioni is open and modal: a pop-up that falls due
// then, or that was already open, answers a click on its own button; the contact card it opens
// shows on the screen, active and answering, with or without Opzioni open.
#include "QvTest.h"
#include "ReminderFixture.h"
#include "platform/ui/UiHelpers.h"
#include "tasks/frmContactAlarm.h"
#include "tasks/cTask.h"
#include "tasks/frmAlarm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QTimer>
#include <functional>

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

// Typing as the window system delivers it, to the focused window's native window.
void TypeOnScreen(QWidget *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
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

    // Opens Opzioni as the user does and runs step while it is the modal window; Opzioni then goes
    // whatever happens, so that its modal loop ends. False when step failed or never ran.
    bool WhileOptionsOpen(const std::function<void(Form *options)> &step)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            QPointer<Form> options = Forms::find(QStringLiteral("frmOptions"));
            const auto close = qScopeGuard([&options] {
                if (options)
                    options->Unload();
            });
            QVERIFY(options);
            QVERIFY(QTest::qWaitForWindowExposed(options));
            QCOMPARE(QApplication::activeModalWidget(), options.data());
            step(options);
            ran = !QTest::currentTestFailed();
        });
        m_fx->main.click("mnuTools", "miOptions");
        return ran;
    }

    // A contact reminder falls due; its button opens the card, which must stand whole on the
    // screen, centred on the main window, active, and take a click and typing.
    void OpenAndUseCard()
    {
        // The window manager maximises the main window after it shows: the card goes on the
        // main window the user sees.
        QWidget *main = m_fx->main.main.get();
        QTRY_VERIFY(WindowFrame(main).width() > main->screen()->availableGeometry().width() * 9 / 10);
        FallDue(false);
        QCOMPARE(PopUps(false).size(), 1);
        Form *popUp = PopUps(false).first();
        QVERIFY(QTest::qWaitForWindowExposed(popUp));
        ClickOnScreen(popUp->findChild<QPushButton *>(QStringLiteral("cmdContact")));
        QPointer<Form> card = Forms::find(QStringLiteral("frmContact"));
        QVERIFY(card);
        const auto close = qScopeGuard([&card] {
            if (card)
                card->Unload();
        });
        QVERIFY(QTest::qWaitForWindowExposed(card));
        QTRY_COMPARE(QApplication::activeWindow(), card.data());
        // Under load the window system may report a passing 1x1 frame: the card's own is awaited.
        QTRY_VERIFY(WindowFrame(card).width() >= card->minimumWidth());
        const QRect frame = WindowFrame(card);
        QVERIFY2(card->screen()->availableGeometry().contains(frame),
                 qPrintable(QStringLiteral("frame at %1,%2").arg(frame.x()).arg(frame.y())));
        const QPoint off = frame.center() - WindowFrame(main).center();
        QVERIFY2(qAbs(off.x()) <= 20 && qAbs(off.y()) <= 20,
                 qPrintable(QStringLiteral("%1,%2 off the main window's centre").arg(off.x()).arg(off.y())));

        auto *lastName = card->findChild<QLineEdit *>(QStringLiteral("txtLastName"));
        QTest::mouseClick(card->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          lastName->mapTo(card, QPoint(lastName->width() - 4, lastName->height() / 2)));
        QTRY_COMPARE(card->focusWidget(), lastName);
        TypeOnScreen(card, QStringLiteral("xy"));
        QCOMPARE(lastName->text(), QStringLiteral("Bianchixy"));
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
        QVERIFY(WhileOptionsOpen([&](Form *options) {
            if (!openBefore)
                FallDue(task);
            QCOMPARE(PopUps(task).size(), 1);
            Form *popUp = PopUps(task).first();
            QVERIFY(QTest::qWaitForWindowExposed(popUp));
            ClickOnScreen(popUp->findChild<QPushButton *>(QStringLiteral("cmdClose")));
            QTRY_VERIFY(PopUps(task).isEmpty());
            // Opzioni is still the modal window over the main window.
            QCOMPARE(QApplication::activeModalWidget(), options);
        }));
    }

    // The card opened from a contact reminder stands whole on the screen, centred on the main
    // window like the cards opened from the sections, and is the active window answering clicks
    // and keys, also while Opzioni is modal.
    void contactCardFromThePopUpIsOnScreenAndUsable_data()
    {
        QTest::addColumn<bool>("overOptions");
        QTest::newRow("no dialog open") << false;
        QTest::newRow("Opzioni open") << true;
    }
    void contactCardFromThePopUpIsOnScreenAndUsable()
    {
        QFETCH(bool, overOptions);
        if (overOptions)
            QVERIFY(WhileOptionsOpen([this](Form *) { OpenAndUseCard(); }));
        else
            OpenAndUseCard();
    }
};

QV_SCREEN_TEST(TestReminderOnScreen)
#include "tst_ReminderOnScreen.moc"
