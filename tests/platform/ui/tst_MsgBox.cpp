/*
 * Tests the program's message box in two ways. In one the real QMessageBox is shown, and a
 * zero-delay timer, queued before the blocking MsgBox call, finds the box as the active modal
 * widget inside the box's own event loop, reads it and clicks a button. In the other a
 * MsgBoxScript in scope records each call and answers it from a queue without showing anything.
 * The cases cover the box's text and buttons, which window owns the box and whether it stays on
 * top, the answer Esc gives for each style, error reports through Guarded, ShowBox and
 * ReportError, and the ReentryGuard that stops a nested run.
 */
#include "MsgBoxScript.h"
#include "QvTest.h"
#include "platform/BoxSink.h"
#include "platform/ErrorReport.h"
#include "platform/QvError.h"
#include "platform/ui/MsgBox.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

class TestMsgBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void realBoxShowsPlainTextAndAnswers()
    {
        QString title, text;
        QStringList captions;
        QString defaultCaption;
        // The timer is armed before MsgBox blocks, so this lambda runs inside the box's modal
        // loop, while the box is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            QCOMPARE(box->textFormat(), Qt::PlainText);
            for (QAbstractButton *b : box->buttons())
                captions << b->text();
            // vbDefaultButton2 makes the second button the default, and for Yes/No that is No.
            defaultCaption = box->defaultButton()->text();
            box->button(QMessageBox::No)->click();
        });
        // One style value carries three things: the button set (vbYesNo), the icon (vbQuestion)
        // and which button is the default (vbDefaultButton2).
        const int answer = MsgBox(QStringLiteral("<b>Uno</b>\rDue\r\nTre"), vbYesNo | vbQuestion | vbDefaultButton2);
        QCOMPARE(answer, int(vbNo));
        QCOMPARE(title, QStringLiteral("Quorvanta"));
        // The box uses plain text, so the markup tags come through as literal characters. A lone
        // "\r" and a "\r\n" both become "\n".
        QCOMPARE(text, QStringLiteral("<b>Uno</b>\nDue\nTre"));
        // The order of the buttons depends on the platform's style, so the captions are sorted
        // before they are compared. "Sì" is the caption of the Yes button.
        captions.sort();
        QCOMPARE(captions, QStringList({QStringLiteral("No"), QStringLiteral("Sì")}));
        QCOMPARE(defaultCaption, QStringLiteral("No"));
    }

    // Two questions in a row asked over a window that stays on top: each real box stands over
    // the window it belongs to and stays on top itself, also once the first box has gone.
    void boxesOverStayOnTopWindow_data()
    {
        QTest::addColumn<bool>("modal");      // the window on top is shown modal
        QTest::addColumn<QString>("asking");  // the window that names itself as owner
        QTest::addColumn<QString>("parent");
        // A modal window on top becomes the owner even when no owner is passed.
        QTest::newRow("modal window on top, no owner named") << true << "" << "onTop";
        QTest::newRow("window on top asks") << false << "onTop" << "onTop";
        // Here the owner is main even though onTop stays above it, and the rows below expect the
        // box to stay on top in this case too.
        QTest::newRow("main window asks under a window on top") << false << "main" << "main";
    }
    void boxesOverStayOnTopWindow()
    {
        QFETCH(bool, modal);
        QFETCH(QString, asking);
        QFETCH(QString, parent);
        QWidget main;
        main.setObjectName(QStringLiteral("main"));
        main.show();
        QWidget onTop;
        onTop.setObjectName(QStringLiteral("onTop"));
        onTop.setWindowFlag(Qt::WindowStaysOnTopHint);
        if (modal)
            onTop.setWindowModality(Qt::ApplicationModal);
        onTop.show();
        if (!modal)
            main.activateWindow();
        // An empty name means no owner, "main" picks main, and any other name picks onTop.
        QWidget *owner = asking.isEmpty() ? nullptr : asking == QLatin1String("main") ? &main : &onTop;

        QStringList parents;
        QList<bool> staysOnTop;
        // There are two rounds so that the second box is checked after the first one has been
        // closed and destroyed.
        for (int i = 0; i < 2; ++i) {
            QTimer::singleShot(0, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                parents << (box->parentWidget() ? box->parentWidget()->objectName() : QStringLiteral("<none>"));
                staysOnTop << box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                box->button(QMessageBox::Yes)->click();
            });
            // An empty title falls back to the default title.
            QCOMPARE(MsgBox(QStringLiteral("Procedere?"), vbYesNo | vbQuestion, QString(), owner), int(vbYes));
        }
        QCOMPARE(parents, QStringList({parent, parent}));
        QCOMPARE(staysOnTop, QList<bool>({true, true}));
    }

    // Nobody named, nothing modal or active: the box goes over the top-most shown window, one
    // that stays on top before the others.
    void boxWithoutOwnerGoesOverTheTopMostWindow()
    {
        QWidget first;
        first.show();
        QWidget second;
        second.show();
        // If the platform activates a window on show, the active window would win over the
        // top-most one, and this case could not be told apart.
        if (QApplication::activeWindow())
            QSKIP("this platform activates shown windows by itself");
        // The script answers the two queued OKs in order and records each box's parent and its
        // stay-on-top flag.
        MsgBoxScript script;
        script.answer(vbOK);
        script.answer(vbOK);
        MsgBox(QStringLiteral("Uno"));
        // No window stays on top yet, so the window shown last is the top-most one.
        QCOMPARE(script.boxes().at(0).parent.data(), &second);
        QVERIFY(!script.boxes().at(0).stayOnTop);
        first.setWindowFlag(Qt::WindowStaysOnTopHint);
        // Changing window flags hides a shown widget in Qt, so first is shown again.
        first.show();
        MsgBox(QStringLiteral("Due"));
        // first now wins because it stays on top, although second was shown after it.
        QCOMPARE(script.boxes().at(1).parent.data(), &first);
        QVERIFY(script.boxes().at(1).stayOnTop);
    }

    void escapeAnswer_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("expected");
        // The Esc answer is Cancel when the style has a Cancel button, No for Yes/No, and OK for
        // OK alone. The vbCritical icon bit in the last row does not change the answer.
        QTest::newRow("ok") << int(vbOKOnly) << int(vbOK);
        QTest::newRow("ok-cancel") << int(vbOKCancel) << int(vbCancel);
        QTest::newRow("yes-no") << int(vbYesNo) << int(vbNo);
        QTest::newRow("yes-no-cancel") << int(vbYesNoCancel) << int(vbCancel);
        QTest::newRow("retry-cancel") << int(vbRetryCancel | vbCritical) << int(vbCancel);
    }
    void escapeAnswer()
    {
        QFETCH(int, style);
        QFETCH(int, expected);
        QCOMPARE(MsgBoxEscapeResult(style), expected);
    }

    void scriptRecordsAndAnswers()
    {
        MsgBoxScript script;
        script.answer(vbYes);
        QCOMPARE(MsgBox(QStringLiteral("Cancellare?"), vbYesNo | vbQuestion | vbDefaultButton2,
                        QStringLiteral("Conferma eliminazione ")), int(vbYes));
        const MsgBoxCall call = script.boxes().first();
        QCOMPARE(call.title, QStringLiteral("Conferma eliminazione "));
        // The script splits the combined style into separate button, icon and default-button
        // fields. vbDefaultButton2 is recorded as 2.
        QCOMPARE(call.buttons, int(vbYesNo));
        QCOMPARE(call.icon, int(vbQuestion));
        QCOMPARE(call.defaultButton, 2);
        // Nothing queued: recorded as unexpected, answered as Esc, never blocks.
        QCOMPARE(MsgBox(QStringLiteral("Imprevisto"), vbYesNo), int(vbNo));
        QCOMPARE(script.unexpected(), QStringList{QStringLiteral("Imprevisto")});
        // An InputBox with nothing queued returns an empty string and is recorded with the default
        // title.
        QCOMPARE(InputBox(QStringLiteral("Nome?")), QString());
        QCOMPARE(script.inputs().first().title, QStringLiteral("Quorvanta"));
    }

    void guardedReportsAnyException()
    {
        MsgBoxScript script;
        script.answer(vbOK);
        script.answer(vbOK);
        // Guarded returns false when the callable throws, whether the exception is a QvError or a
        // std::exception, and true when it returns normally. Each report uses one of the two
        // queued OK answers.
        QVERIFY(!Guarded(QStringLiteral("cmdSave_Click"), [] { throw QvError(QStringLiteral("disco pieno")); }));
        QVERIFY(!Guarded(QStringLiteral("Timer1_Timer"), [] { throw std::runtime_error("boom"); }));
        QVERIFY(Guarded(QStringLiteral("quiet"), [] {}));
        // Both kinds of exception are reported as "Error in <name>: <message>".
        QCOMPARE(script.texts(), QStringList({QStringLiteral("Error in cmdSave_Click: disco pieno"),
                                              QStringLiteral("Error in Timer1_Timer: boom")}));
        QCOMPARE(script.boxes().first().icon, int(vbCritical));
    }

    // Code below the windows asks through ShowBox; the windowed program shows it as MsgBox.
    void showBoxReachesTheWindowedBox()
    {
        MsgBoxScript script;
        script.answer(vbNo);
        script.answer(vbOK);
        QCOMPARE(ShowBox(QStringLiteral("Continuare?"), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("POP3")),
                 int(vbNo));
        // ReportError shows an error box with the default title and the critical icon, as the
        // checks below show.
        ReportError(QStringLiteral("PersistAttachment"), QStringLiteral("disco pieno"));
        QCOMPARE(script.texts(), QStringList({QStringLiteral("Continuare?"),
                                              QStringLiteral("Error in PersistAttachment: disco pieno")}));
        QCOMPARE(script.boxes().at(0).title, QStringLiteral("POP3"));
        QCOMPARE(script.boxes().at(0).buttons, int(vbYesNo));
        QCOMPARE(script.boxes().at(0).defaultButton, 2);
        QCOMPARE(script.boxes().at(1).title, QStringLiteral("Quorvanta"));
        QCOMPARE(script.boxes().at(1).icon, int(vbCritical));
        // An empty unexpected list means both queued answers were used, one by ShowBox and one by
        // ReportError.
        QCOMPARE(script.unexpected(), QStringList());
    }

    void reentryGuardBlocksNestedRun()
    {
        bool busy = false;
        int runs = 0;
        std::function<void()> tick = [&] {
            // The guard marks busy on entry. The nested call finds it already set, so entered() is
            // false and it returns without running. Destroying the guard clears busy again, which
            // the last check confirms.
            ReentryGuard guard(busy);
            if (!guard.entered())
                return;
            ++runs;
            tick();   // a tick arriving while the first is still running
        };
        tick();
        QCOMPARE(runs, 1);
        QVERIFY(!busy);
    }
};

QV_TEST(TestMsgBox)
#include "tst_MsgBox.moc"
