/*
 * Checks the main window's filter command: the first click opens the filter window as a visible
 * top-level window, not an MDI child, and leaves no override cursor set; a second click, after
 * typing and minimizing, must return that same window restored, with the typed text kept and no
 * unexpected message box.
 */
#include "MainWindowFixture.h"
#include "FilterWindowFixture.h"
#include "QvTest.h"

#include <QApplication>

using namespace FilterWindow;

// The main window's filter command opens the window once and afterwards brings it forward.
class TestfrmFilterCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filterCommandOpensOrRestores()
    {
        MainWindowFixture app;
        modQuorvanta::CreateGlobalObjects();
        FillArchive();
        app.main->BarToolClick(QStringLiteral("miContactFilterSet"));
        QVERIFY(IsOpen());
        auto *form = static_cast<frmFilter *>(Forms::find(QStringLiteral("frmFilter")));
        QVERIFY(form->isVisible());
        QVERIFY(!form->isMdiChild() && !form->parentWidget());
        QVERIFY(QApplication::overrideCursor() == nullptr);

        type(control<QLineEdit>(form, "txtLastName"), QStringLiteral("Ro"));
        // Minimizing first makes the second click prove that it restores the window and does not
        // merely find it.
        form->showMinimized();
        app.main->BarToolClick(QStringLiteral("miContactFilterSet"));
        QCOMPARE(Forms::find(QStringLiteral("frmFilter")), form);
        QVERIFY(!form->isMinimized());
        QCOMPARE(control<QLineEdit>(form, "txtLastName")->text(), QStringLiteral("Ro"));   // not loaded again
        QVERIFY(app.boxes.unexpected().isEmpty());
    }
};

QV_TEST(TestfrmFilterCommand)
#include "tst_frmFilterCommand.moc"
