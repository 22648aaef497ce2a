// Where the program's windows come up on a real desktop (an X server with a window manager): every
// window whole on the screen, also when the main window is small and stands in the screen's
// top-left corner; the dialogs of the main window, of its sections and of Opzioni centred on the
// main window wherever the user has moved it.
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "WindowOpeners.h"
#include "common/ui/ListViewItems.h"
#include "mail/pop3/frmPop3Email.h"
#include "mail/pop3/frmPop3List.h"
#include "platform/ui/Form.h"
#include "platform/ui/UiHelpers.h"
#include "tasks/frmContactAlarm.h"

#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace {

QString Where(const QRect &frame)
{
    return QStringLiteral("frame at %1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

// Once the window manager has framed it: a decorated window's frame is taller than its inside.
bool Framed(QWidget *window)
{
    return window->windowFlags().testFlag(Qt::FramelessWindowHint) || WindowFrame(window).height() > window->height();
}

} // namespace

class TestWindowPlacementOnScreen : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    QRect FreeArea() const { return m_fx->main->screen()->availableGeometry(); }

    // The main window restored, its frame moved to `at` and its inside sized `size` (or its least
    // size, when that is larger).
    void PlaceMain(const QPoint &at, const QSize &size)
    {
        QWidget *main = m_fx->main.get();
        main->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTRY_VERIFY_WITH_TIMEOUT(!main->isMaximized() && Framed(main), 10000);
        main->resize(size);
        main->move(at);
        QTRY_VERIFY_WITH_TIMEOUT(WindowFrame(main).topLeft() == at && main->width() < FreeArea().width() * 2 / 3,
                                 10000);
    }

    // The contact card as the contact reminder's button opens it.
    static QWidget *CardFromTheReminder()
    {
        frmContactAlarm *popUp = frmContactAlarm::Open(4, 1);
        if (!popUp || !QTest::qWaitForWindowExposed(popUp))
            return nullptr;
        popUp->findChild<QPushButton *>(QStringLiteral("cmdContact"))->click();
        return Forms::find(QStringLiteral("frmContact"));
    }

    // A stored message, as a double click on it in the open mailbox shows it.
    static QWidget *StoredMessage()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_pop3 (pop3ID, pop3FolderID, \"From\", bodyPlain) "
                                               "VALUES (12, 0, 'anna@example.com', 'Buongiorno')"));
        QTreeWidget *local = Forms::get<frmPop3List>()->LocalList();
        auto *row = new ListViewItem(local, {QStringLiteral("anna@example.com")});
        SetItemKey(row, QStringLiteral("12 ID"));
        local->setCurrentItem(row);
        frmPop3Email *viewer = Forms::get<frmPop3Email>();
        viewer->Show();
        return viewer;
    }

    QWidget *Open(const QString &name)
    {
        if (name == QLatin1String("frmContact from the reminder"))
            return CardFromTheReminder();
        if (name == QLatin1String("frmPop3Email"))
            return StoredMessage();
        return WindowOpeners::Open(*m_fx, name);
    }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        WindowOpeners::Seed();
    }
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
    }

    // The main window small in the screen's top-left corner: a window centred on it would stand
    // partly above and left of the screen; every window comes up whole on the screen instead.
    void everyWindowIsWholeOnTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : WindowOpeners::Names()) {
            // Only the composer places its editing tools, once sized (its own test shows them).
            if (name != QLatin1String("frmEmailEditorTools"))
                QTest::newRow(qPrintable(name)) << name;
        }
        QTest::newRow("frmContact from the reminder") << "frmContact from the reminder";
    }
    void everyWindowIsWholeOnTheScreen()
    {
        QFETCH(QString, window);
        PlaceMain(FreeArea().topLeft(), QSize(360, 260));
        if (QTest::currentTestFailed())
            return;
        QWidget *shown = Open(window);
        QVERIFY2(shown, qPrintable(window));
        QWidget *top = shown->window();
        QVERIFY(QTest::qWaitForWindowExposed(top));
        QTRY_VERIFY(Framed(top));
        QTRY_VERIFY2(FreeArea().contains(WindowFrame(top)), qPrintable(Where(WindowFrame(top))));
    }

    // The main window moved right and down, away from the screen's centre: each dialog opened
    // from it, from a section inside it or from Opzioni comes up centred on it. `openers` are
    // opened first, as the user passes through them.
    //
    // A dialog of another window (`owner`, the last of the openers) centres on that one instead;
    // an owner that opens maximised (the composer) is restored and moved to the screen's top left
    // first, away from the main window and the screen's centre.
    void dialogsCentreOnTheMovedMainWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("openers");
        QTest::addColumn<QString>("owner");   // empty: the main window
        const QStringList none;
        const QStringList options{QStringLiteral("frmOptions")};
        for (const char *name : {"frmAbout", "frmContactColumns", "frmFilter", "frmOptions", "frmContact",
                                 "frmContactAlarmList", "frmContactDoubles", "frmContactCheckEmail", "frmImport",
                                 "frmContactExport", "frmLabelType", "frmPop3Advanced", "frmMailingListMembers",
                                 "frmNote", "frmFolder", "frmPop3Folder", "frmTaskFolder"})
            QTest::newRow(name) << name << none << "";
        QTest::newRow("frmProduct") << "frmProduct" << options << "";
        QTest::newRow("frmSeller") << "frmSeller" << options << "";
        QTest::newRow("frmOptionsEmailAccount") << "frmOptionsEmailAccount" << options << "";
        QTest::newRow("frmProductEdit") << "frmProductEdit" << QStringList{"frmOptions", "frmProduct"} << "frmProduct";
        QTest::newRow("frmContactPrintSetup") << "frmContactPrintSetup" << QStringList{"frmContactPrint"} << "frmContactPrint";
        QTest::newRow("frmPop3Email") << "frmPop3Email" << QStringList{"frmPop3List"} << "";
        for (const char *name : {"frmSenderList", "frmEmailContact", "frmEmailSendProgress"})
            QTest::newRow(name) << name << QStringList{"frmEmail"} << "frmEmail";
    }
    void dialogsCentreOnTheMovedMainWindow()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, openers);
        QFETCH(QString, owner);
        PlaceMain(FreeArea().topLeft() + QPoint(560, 300), QSize(620, 460));
        if (QTest::currentTestFailed())
            return;
        QWidget *centre = m_fx->main.get();
        for (const QString &opener : openers) {
            QWidget *shown = Open(opener);
            QVERIFY2(shown, qPrintable(opener));
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            QTRY_VERIFY(Framed(shown));
            if (opener != owner)
                continue;
            centre = shown;
            if (shown->isMaximized()) {
                const QPoint at = FreeArea().topLeft() + QPoint(40, 30);
                shown->showNormal();
                QTRY_VERIFY_WITH_TIMEOUT(!shown->isMaximized() && Framed(shown), 10000);
                shown->resize(640, 480);
                shown->move(at);
                QTRY_VERIFY_WITH_TIMEOUT(WindowFrame(shown).topLeft() == at && shown->width() < 700, 10000);
            }
        }
        QWidget *shown = Open(window);
        QVERIFY2(shown, qPrintable(window));
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QTRY_VERIFY(Framed(shown));
        const QRect frame = WindowFrame(shown);
        QVERIFY2(FreeArea().contains(frame), qPrintable(Where(frame)));
        const QPoint off = frame.center() - WindowFrame(centre).center();
        // Off by a title bar's height is off; the halves of an odd size and frames a pixel apart
        // are not.
        QVERIFY2(qAbs(off.x()) <= 4 && qAbs(off.y()) <= 4,
                 qPrintable(QStringLiteral("%1,%2 off the centre of %3").arg(off.x()).arg(off.y()).arg(centre->objectName())));
    }
};

QV_SCREEN_TEST(TestWindowPlacementOnScreen)
#include "tst_WindowPlacementOnScreen.moc"
