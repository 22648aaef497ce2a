// The sections' windows placed by the main window on a real window system, with the main window
// where the user left it rather than maximised: centred on it, and tied to it.
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "platform/ui/UiHelpers.h"

#include <QWindow>

class TestSectionLinksOnScreen : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // Away from the screen's centre, so that a window centred on the screen shows.
    static QRect mainPlace() { return {20, 20, 900, 700}; }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        m_fx->main->setWindowState(Qt::WindowNoState);
        m_fx->main->setGeometry(mainPlace());
        m_fx->main->show();
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.get()));
    }
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
    }

    void windowsOpenCentredOnTheMainWindow_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("window");
        QTest::newRow("import") << "miContactImport" << "frmImport";
        QTest::newRow("export") << "miContactExport" << "frmContactExport";
        QTest::newRow("e-mail check") << "miContactCheckEmail" << "frmContactCheckEmail";
        QTest::newRow("reminder list") << "miContactAlarmList" << "frmContactAlarmList";
    }
    void windowsOpenCentredOnTheMainWindow()
    {
        QFETCH(QString, tool);
        QFETCH(QString, window);
        m_fx->main->BarToolClick(tool);
        QWidget *opened = Forms::find(window);
        QVERIFY(opened);
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        const QRect mainFrame = WindowFrame(m_fx->main.get());
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().center() != mainFrame.center());
        // The window manager's frame may come after the placing: half a title bar of play.
        const QPoint off = WindowFrame(opened).center() - mainFrame.center();
        QVERIFY2(qAbs(off.x()) <= 20 && qAbs(off.y()) <= 20,
                 qPrintable(QStringLiteral("%1,%2 off the main window's centre (main window %3,%4 %5x%6)")
                                .arg(off.x())
                                .arg(off.y())
                                .arg(mainFrame.x())
                                .arg(mainFrame.y())
                                .arg(mainFrame.width())
                                .arg(mainFrame.height())));
    }

    // The filter window gets no task-bar entry of its own: the window system knows it as the
    // main window's.
    void theFilterWindowBelongsToTheMainWindow()
    {
        m_fx->click("mnuContactList", "miContactFilterSet");
        QWidget *filter = Forms::find(QStringLiteral("frmFilter"));
        QVERIFY(filter);
        QVERIFY(QTest::qWaitForWindowExposed(filter));
        QVERIFY(filter->isWindow());
        QCOMPARE(filter->windowHandle()->transientParent(), m_fx->main->windowHandle());
    }
};

QV_SCREEN_TEST(TestSectionLinksOnScreen)
#include "tst_SectionLinksOnScreen.moc"
