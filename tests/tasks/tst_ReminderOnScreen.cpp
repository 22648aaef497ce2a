// The reminder pop-ups on a real desktop while Opzioni is open and modal: a pop-up that falls due
// then, or that was already open, answers a click on its own button; the contact card and the task
// card it opens show on the screen in front of the main window, active and answering, with or
// without Opzioni open, and so do the card's pickers.
#include "QvTest.h"
#include "FocusedWindows.h"
#include "ReminderFixture.h"
#include "WindowStacking.h"
#include "platform/ui/UiHelpers.h"
#include "tasks/frmContactAlarm.h"
#include "tasks/cTask.h"
#include "tasks/frmAlarm.h"
#include "tasks/frmTask.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using namespace ReminderTest;
using WindowStacking::Above;

namespace {

// A click as the window system delivers it: to the pop-up's native window, where Qt decides
// whether a modal window blocks it.
void ClickOnScreen(QWidget *button)
{
    QWidget *window = button->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(window, button->rect().center()));
}

// A click of the real pointer, through the X server: it carries the server's time, as a user's does.
void ClickWithThePointer(QWidget *button)
{
    const QPoint at = button->mapToGlobal(button->rect().center());
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                                  QStringLiteral("click"), QStringLiteral("1")});
}

// Typing as the window system delivers it, to the focused window's native window.
void TypeOnScreen(QWidget *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
}

// A click at the end of a one-line box and typing there, as the window system delivers them.
void TypeAtTheEnd(QLineEdit *box, const QString &text)
{
    QWidget *window = box->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      box->mapTo(window, QPoint(box->width() - 4, box->height() / 2)));
    QTRY_COMPARE(window->focusWidget(), box);
    TypeOnScreen(window, text);
}

} // namespace

class TestReminderOnScreen : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fx;

    // Makes the reminder of the row due and runs its check; text is the task's name or the
    // contact reminder's subject.
    static void FallDue(bool task, const QString &text = QString())
    {
        if (task) {
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_task (taskID, name, alarmOn, alarmDate, taskFolderID) "
                                                   "VALUES (7, ?, 1, '2026-03-10 09:00:00', 0)"),
                                    {text.isEmpty() ? QStringLiteral("Chiamare Rossi") : text});
            cTask check;
            check.Alarm();
        } else {
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName) "
                                                   "VALUES (1, 1, 'Bianchi')"));
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactAlarm (contactAlarmID, contactID, alarmOn, "
                                                   "alarmDate, subject) VALUES (4, 1, 1, '2026-03-10 09:00:00', ?)"),
                                    {text.isEmpty() ? QStringLiteral("x") : text});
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
        TypeAtTheEnd(lastName, QStringLiteral("xy"));
        QCOMPARE(lastName->text(), QStringLiteral("Bianchixy"));
    }

    // The contact card from the contact reminder, in front and active; null when it did not open.
    Form *OpenCardFromThePopUp()
    {
        FallDue(false);
        if (PopUps(false).size() != 1 || !QTest::qWaitForWindowExposed(PopUps(false).first()))
            return nullptr;
        ClickOnScreen(PopUps(false).first()->findChild<QPushButton *>(QStringLiteral("cmdContact")));
        Form *card = Forms::find(QStringLiteral("frmContact"));
        if (!card || !QTest::qWaitForWindowActive(card))
            return nullptr;
        return card;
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

    // A reminder whose text is one line of megabytes (a contact reminder's subject, a task's
    // name): its pop-up opens and paints at once and shows the start of the text.
    void popUpOfALongTextPaints_data()
    {
        QTest::addColumn<bool>("task");
        QTest::newRow("contact reminder") << false;
        QTest::newRow("task reminder") << true;
    }
    void popUpOfALongTextPaints()
    {
        QFETCH(bool, task);
        const QString line(4 * 1024 * 1024, QLatin1Char('x'));
        FallDue(task, line);
        QCOMPARE(PopUps(task).size(), 1);
        Form *popUp = PopUps(task).first();
        QVERIFY(QTest::qWaitForWindowExposed(popUp));
        auto *message = popUp->findChild<QLabel *>(QStringLiteral("lblMessage"));
        QVERIFY(message->text().size() > 100);
        QVERIFY(message->text().endsWith(QChar(0x2026)));
        QVERIFY(line.startsWith(message->text().chopped(1)));
        popUp->repaint();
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

    // The task card opened from a task reminder while Opzioni is modal comes up in front of the
    // main window and of Opzioni, active and taking clicks and keys, without the main window
    // taking the focus on the way; once Opzioni closes it is still shown in front of the main
    // window and still answers.
    void taskCardFromThePopUpOverOptionsIsInFrontAndUsable()
    {
        QWidget *main = m_fx->main.main.get();
        QPointer<Form> card;
        const auto close = qScopeGuard([&card] {
            if (card)
                card->Unload();
        });
        QVERIFY(WhileOptionsOpen([&](Form *options) {
            FallDue(true);
            QCOMPARE(PopUps(true).size(), 1);
            Form *popUp = PopUps(true).first();
            QVERIFY(QTest::qWaitForWindowExposed(popUp));
            FocusedWindows focused;
            ClickWithThePointer(popUp->findChild<QPushButton *>(QStringLiteral("cmdOpenTask")));
            QTRY_VERIFY(Forms::find(QStringLiteral("frmTask")));
            card = Forms::find(QStringLiteral("frmTask"));
            QVERIFY(QTest::qWaitForWindowExposed(card));
            QTRY_COMPARE(QApplication::activeWindow(), card.data());
            // The task list the card opens in the main window must not take the focus on the way:
            // blocked by Opzioni, the main window hands it on to Opzioni, at times after the card.
            QVERIFY(!focused.got(main));
            QTRY_VERIFY(Above(card, main));
            QTRY_VERIFY(Above(card, options));
            auto *name = card->findChild<QLineEdit *>(QStringLiteral("txtName"));
            TypeAtTheEnd(name, QStringLiteral("xy"));
            QCOMPARE(name->text(), QStringLiteral("Chiamare Rossixy"));
        }));
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible() && Above(card, main));
        QTRY_COMPARE(QApplication::activeWindow(), card.data());
        TypeAtTheEnd(card->findChild<QLineEdit *>(QStringLiteral("txtName")), QStringLiteral("z"));
        QCOMPARE(card->findChild<QLineEdit *>(QStringLiteral("txtName"))->text(), QStringLiteral("Chiamare Rossixyz"));
    }

    // The card's pickers, opened over Opzioni from the card of a contact reminder, come up in front
    // of the card, take a click on a row and on OK, and write the row into the card, which stays in
    // front of the main window, active.
    void cardPickersOverOptionsTakeInput_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("picked");
        QTest::newRow("Provincia") << "cmdProvince" << "frmProvinceList" << "txtProvince" << "MI";
        QTest::newRow("Titolo") << "cmdTitleHelper" << "frmContactTitleHelper" << "txtTitle" << "Dott.";
    }
    void cardPickersOverOptionsTakeInput()
    {
        QFETCH(QString, button);
        QFETCH(QString, picker);
        QFETCH(QString, box);
        QFETCH(QString, picked);
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_ITProvince (Sigla, provincia, IstatRegione) "
                                               "VALUES ('MI', 'Milano', '030')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactTitle (title) VALUES ('Dott.')"));
        QWidget *main = m_fx->main.main.get();
        QVERIFY(WhileOptionsOpen([&](Form *) {
            QPointer<Form> card = OpenCardFromThePopUp();
            QVERIFY(card);
            const auto close = qScopeGuard([&card] {
                if (card)
                    card->Unload();
            });
            ClickOnScreen(card->findChild<QWidget *>(button));
            QPointer<Form> list = Forms::find(picker);
            QVERIFY(list);
            QVERIFY(QTest::qWaitForWindowExposed(list));
            QTRY_VERIFY(Above(list, card));
            auto *rows = list->findChild<QTreeWidget *>(QStringLiteral("lvwItem"));
            QCOMPARE(rows->topLevelItemCount(), 1);
            rows->clearSelection();
            const QRect row = rows->visualItemRect(rows->topLevelItem(0));
            QTest::mouseClick(list->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              rows->viewport()->mapTo(list, row.center()));
            QTRY_VERIFY(rows->topLevelItem(0)->isSelected());
            ClickOnScreen(list->findChild<QPushButton *>(QStringLiteral("cmdOK")));
            QTRY_VERIFY(!list || !list->isVisible());
            QCOMPARE(card->findChild<QLineEdit *>(box)->text(), picked);
            QTRY_COMPARE(QApplication::activeWindow(), card.data());
            QTRY_VERIFY(Above(card, main));
        }));
    }
};

QV_SCREEN_TEST(TestReminderOnScreen)
#include "tst_ReminderOnScreen.moc"
