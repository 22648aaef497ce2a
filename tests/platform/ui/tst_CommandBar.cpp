/*
 * Exercises CommandBar, which builds named bands from definition lists into a window's menu bar,
 * tool bars, dock, status bar and pop-up menus, places tools on those bands, and reports use
 * through toolClick and comboChange. Each test builds a fresh main window with the sample bands in
 * init and destroys it in cleanup. Placements are reached by band and tool name, unknown names
 * throw QvError, and each placement keeps its own state. It also covers hosted controls,
 * repainting outside the event loop, and how ProgressBar maps double values onto a QProgressBar.
 */
#include "QvTest.h"
#include "platform/QvError.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/ProgressBar.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Defined by name only; placed on a band, it yields a placement whose kind is Separator.
const CommandBarToolDef kSeparator{kSeparatorToolName};

// A main window with one band of every kind; miContactNew stands on four of them.
QList<CommandBarBandDef> sampleBands()
{
    // Fields in order are name, caption, kind and hint, and a fifth field names the band that the
    // tool opens; this one definition is placed on mnuFile, barStandard and barOutlook, while
    // mnuNote defines the same name again with its own caption.
    const CommandBarToolDef contactNew{"miContactNew", "Nuovo...", ToolKind::Button, "Nuovo contatto"};
    return {
        {"Menu Bar", BandKind::MenuBar, "Menu Bar",
         {{"mnuFile", "&File", ToolKind::Button, {}, "mnuFile"}, {"mnuView", "Visualizza", ToolKind::Button, {}, "mnuView"}}},
        {"mnuFile", BandKind::DropDown, "&File", {contactNew, kSeparator, {"miFileExit", "Esci"}}},
        {"mnuView", BandKind::DropDown, "&Visualizza",
         {{.name = "miViewTools", .caption = "Strumenti", .checked = true},
          {.name = "miViewStatusBar", .caption = "Barra di stato", .checked = true}}},
        {"barStandard", BandKind::ToolBar, "barStandard",
         {contactNew, kSeparator, {"miContactCboFilter", "Filtro rapido:", ToolKind::Combo},
          {"miPop3TxtServer", "Server:", ToolKind::TextBox}, {"miPop3LblPassword", "Password:", ToolKind::Label},
          {"miPop3TxtPassword", "Password:", ToolKind::ControlHost}}},
        {.name = "barOutlook", .kind = BandKind::SideBar, .caption = "Strumenti",
         .tools = {{"miListaContatti", "Contatti"}, contactNew}, .pageName = "Quorvanta", .pageCaption = "Strumenti"},
        {"sbStatusBar", BandKind::StatusBar, "Status Bar",
         {{"status", "Pronto", ToolKind::Label}, {"sbProgress", "Progress", ToolKind::ControlHost}}},
        {"mnuNote", BandKind::PopUp, {},
         {{"miContactNew", "Nuova nota"}, kSeparator, {"mnuNoteColor", "Colore", ToolKind::Button, {}, "mnuNoteColor"}}},
        {"mnuNoteColor", BandKind::PopUp, {}, {{"miNoteColorYellow", "Giallo", ToolKind::Button, "Imposta colore nota"}}},
    };
}

// Records the text a label has each time it is painted.
class PaintRecorder : public QObject
{
public:
    // Installs itself as the label's event filter for as long as it lives.
    explicit PaintRecorder(QLabel *label) : m_label(label) { label->installEventFilter(this); }
    QStringList painted;

protected:
    // Records the text at the moment of the paint event and returns false, so the label still
    // paints as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint)
            painted << m_label->text();
        return false;
    }

private:
    QLabel *m_label;
};

} // namespace

// Lets band definitions travel as data-driven test values.
Q_DECLARE_METATYPE(CommandBarBandDef)

class TestCommandBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    // Created with the window as its parent in init; the test never deletes it itself, and each
    // cleanup resets the window.
    CommandBar *bar = nullptr;

    // Only tests that click real widgets, check visibility or wait for painting show the window;
    // the rest run with it hidden.
    void showWindow()
    {
        window->resize(900, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

private Q_SLOTS:
    void init()
    {
        window = std::make_unique<QMainWindow>();
        window->setCentralWidget(new QTextEdit);
        bar = new CommandBar(window.get());
        // The second list holds tool definitions placed on no band, addressable by name only.
        bar->build(sampleBands(), {{"miContactImport", "Importa contatti da archivio Quorvanta..."}});
    }
    void cleanup() { window.reset(); }

    void bandsTakeTheirPlaceInTheWindow()
    {
        QCOMPARE(window->menuBar()->objectName(), QStringLiteral("Menu Bar"));
        QCOMPARE(window->statusBar()->objectName(), QStringLiteral("sbStatusBar"));
        auto *toolBar = window->findChild<QToolBar *>("barStandard");
        QVERIFY(toolBar);
        QCOMPARE(window->toolBarArea(toolBar), Qt::TopToolBarArea);
        auto *dock = window->findChild<QDockWidget *>("barOutlook");
        QVERIFY(dock);
        QCOMPARE(window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
        QVERIFY(dock->findChild<QWidget *>("Quorvanta"));
        // The object name is the band name, while caption() returns the caption from the
        // definition.
        QCOMPARE(bar->band("barOutlook")->caption(), QStringLiteral("Strumenti"));
        // Every placement is found by "<band>.<tool>".
        QVERIFY(window->findChild<QAction *>("mnuFile.miContactNew"));
        QVERIFY(window->findChild<QToolButton *>("barOutlook.miListaContatti"));
        QVERIFY(window->findChild<QComboBox *>("barStandard.miContactCboFilter"));
        // A caption label sits beside the combo and is named "<band>.<tool>.caption".
        QCOMPARE(window->findChild<QLabel *>("barStandard.miContactCboFilter.caption")->text(), QStringLiteral("Filtro rapido:"));
        QCOMPARE(window->findChild<QLabel *>("sbStatusBar.status")->text(), QStringLiteral("Pronto"));
        // The title tools open their drop-downs; the sub-menu tool opens its pop-up band.
        QCOMPARE(bar->tool("Menu Bar", "mnuFile")->action()->menu(), bar->band("mnuFile")->menu());
        QCOMPARE(bar->tool("mnuNote", "mnuNoteColor")->action()->menu(), bar->band("mnuNoteColor")->menu());
        // Separator placements answer under the name "miSeparator".
        QCOMPARE(bar->tool("mnuFile", "miSeparator")->kind(), ToolKind::Separator);
        QVERIFY(bar->tool("mnuFile", "miSeparator")->action()->isSeparator());
    }

    void unknownNamesAndTheCollection()
    {
        QVERIFY_THROWS_EXCEPTION(QvError, bar->band("barNessuna"));
        QVERIFY_THROWS_EXCEPTION(QvError, bar->tool("mnuFile", "miContactImport"));
        QVERIFY_THROWS_EXCEPTION(QvError, bar->toolDefinition("miNessuno"));
        // Defined on no band: addressable for its caption, but no placement.
        QCOMPARE(bar->toolDefinition("miContactImport").caption, QStringLiteral("Importa contatti da archivio Quorvanta..."));
        QVERIFY(bar->placements("miContactImport").isEmpty());
        QCOMPARE(bar->toolDefinition("miNoteColorYellow").hint, QStringLiteral("Imposta colore nota"));
        // Four placements: mnuFile, barStandard, barOutlook and the separate definition on
        // mnuNote.
        QCOMPARE(bar->placements("miContactNew").size(), 4);
    }

    // Each row either clashes with the sample bands already built or points a tool at a band that
    // is missing or is not a menu.
    void faultyDescriptionChangesNothing_data()
    {
        QTest::addColumn<CommandBarBandDef>("band");
        QTest::newRow("band name used twice") << CommandBarBandDef{"barStandard", BandKind::ToolBar, "x"};
        QTest::newRow("second menu bar") << CommandBarBandDef{"mnuMain", BandKind::MenuBar, "x"};
        QTest::newRow("second status band") << CommandBarBandDef{"sbAltro", BandKind::StatusBar, "x"};
        QTest::newRow("opens a missing band")
            << CommandBarBandDef{"barNuova", BandKind::ToolBar, "x", {{"miX", "X", ToolKind::Button, {}, "mnuNessuno"}}};
        QTest::newRow("opens a tool bar")
            << CommandBarBandDef{"barNuova", BandKind::ToolBar, "x", {{"miX", "X", ToolKind::Button, {}, "barStandard"}}};
    }
    void faultyDescriptionChangesNothing()
    {
        QFETCH(CommandBarBandDef, band);
        const QStringList before = bar->bandNames();
        // A valid pop-up band comes first in the same call; the unchanged band names prove the
        // whole call is rejected, not just the faulty band.
        QVERIFY_THROWS_EXCEPTION(QvError, bar->build({{"mnuNuovo", BandKind::PopUp, {}}, band}));
        QCOMPARE(bar->bandNames(), before);
        QVERIFY(!window->findChild<QToolBar *>("barNuova"));
    }

    void oneClickPerPlacement_data()
    {
        QTest::addColumn<QString>("band");
        QTest::newRow("drop-down") << "mnuFile";
        QTest::newRow("tool bar") << "barStandard";
        QTest::newRow("side bar") << "barOutlook";
        QTest::newRow("pop-up") << "mnuNote";
    }
    void oneClickPerPlacement()
    {
        QFETCH(QString, band);
        showWindow();
        QSignalSpy clicks(bar, &CommandBar::toolClick);
        CommandBarTool *tool = bar->tool(band, "miContactNew");
        // Tool-bar and side-bar placements show a QToolButton; menu placements have none, so their
        // action is triggered instead.
        if (auto *button = qobject_cast<QToolButton *>(tool->widget()))
            QTest::mouseClick(button, Qt::LeftButton);   // a real click where there is a button
        else
            tool->action()->trigger();
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.first().first().toString(), QStringLiteral("miContactNew"));
        // Disabled, it takes no click.
        tool->setEnabled(false);
        // The count stays at 1, so a disabled placement emits nothing even when triggered
        // directly.
        tool->trigger();
        QCOMPARE(clicks.size(), 1);
    }

    // Menu titles, the sub-menu opener and separators only open or divide; the last item proves
    // the spy still counts real clicks.
    void titlesSubMenusAndSeparatorsRunNothing()
    {
        QSignalSpy clicks(bar, &CommandBar::toolClick);
        bar->tool("Menu Bar", "mnuFile")->action()->trigger();
        bar->tool("mnuNote", "mnuNoteColor")->action()->trigger();
        bar->tool("mnuFile", "miSeparator")->action()->trigger();
        bar->tool("barStandard", "miSeparator")->trigger();
        QCOMPARE(clicks.size(), 0);
        bar->tool("mnuNoteColor", "miNoteColorYellow")->trigger();
        QCOMPARE(clicks.size(), 1);
    }

    void placementsKeepTheirOwnState()
    {
        CommandBarTool *menu = bar->tool("mnuFile", "miContactNew");
        CommandBarTool *tools = bar->tool("barStandard", "miContactNew");
        CommandBarTool *popUp = bar->tool("mnuNote", "miContactNew");
        QCOMPARE(popUp->caption(), QStringLiteral("Nuova nota"));
        tools->setCaption("Nuovo");
        tools->setHint("Crea un contatto");
        menu->setEnabled(false);
        popUp->setChecked(true);
        // The menu placement keeps its definition caption and hint even though the tool-bar
        // placement of the same name changed both.
        QCOMPARE(menu->action()->text(), QStringLiteral("Nuovo..."));
        QCOMPARE(tools->action()->text(), QStringLiteral("Nuovo"));
        QCOMPARE(tools->action()->toolTip(), QStringLiteral("Crea un contatto"));
        QCOMPARE(menu->action()->toolTip(), QStringLiteral("Nuovo contatto"));
        QVERIFY(!menu->action()->isEnabled());
        QVERIFY(tools->action()->isEnabled() && popUp->action()->isEnabled());
        QVERIFY(popUp->action()->isChecked());
        QVERIFY(!menu->isChecked() && !tools->action()->isChecked());
        // The side-bar button follows its own placement only.
        bar->tool("barOutlook", "miContactNew")->setCaption("Nuovo contatto");
        QCOMPARE(window->findChild<QToolButton *>("barOutlook.miContactNew")->text(), QStringLiteral("Nuovo contatto"));
        QCOMPARE(tools->caption(), QStringLiteral("Nuovo"));
    }

    void viewTogglesRestoreTheStart_data()
    {
        QTest::addColumn<QString>("toolName");
        QTest::addColumn<QString>("bandName");
        QTest::newRow("side bar") << "miViewTools" << "barOutlook";
        QTest::newRow("status band") << "miViewStatusBar" << "sbStatusBar";
    }
    void viewTogglesRestoreTheStart()
    {
        QFETCH(QString, toolName);
        QFETCH(QString, bandName);
        showWindow();
        // The main window's handler: the menu tool's check is the record of the band.
        connect(bar, &CommandBar::toolClick, this, [&](const QString &name) {
            CommandBarTool *view = bar->tool("mnuView", name);
            const bool show = !view->isChecked();
            view->setChecked(show);
            bar->band(bandName)->setVisible(show);
            bar->recalcLayout();
        });
        CommandBarTool *view = bar->tool("mnuView", toolName);
        CommandBarBand *band = bar->band(bandName);
        // Both view tools start checked because their definitions set checked to true.
        QVERIFY(view->action()->isChecked() && band->isVisible() && band->height() > 0);
        view->action()->trigger();
        QVERIFY(!view->isChecked() && !view->action()->isChecked());
        QVERIFY(!band->isVisible() && !band->widget()->isVisible());
        // A hidden band reports height 0, so the layout gives its space back.
        QCOMPARE(band->height(), 0);
        view->action()->trigger();
        QVERIFY(view->isChecked() && view->action()->isChecked());
        QVERIFY(band->isVisible() && band->widget()->isVisible());
    }

    // No handler is connected here, so after the click the check stays as the definition set it.
    void clickLeavesTheCheckToTheProgram()
    {
        QSignalSpy clicks(bar, &CommandBar::toolClick);
        CommandBarTool *view = bar->tool("mnuView", "miViewTools");
        view->action()->trigger();
        QCOMPARE(clicks.size(), 1);
        QVERIFY(view->isChecked() && view->action()->isChecked());
    }

    void comboReportsOnlyTheUsersChoice()
    {
        showWindow();
        QSignalSpy changes(bar, &CommandBar::comboChange);
        CommandBarTool *combo = bar->tool("barStandard", "miContactCboFilter");
        combo->clear();
        combo->addItem("", -1);
        combo->addItem("Fiera", 3);
        combo->addItem("Web", 7);
        // setText selects the item whose text matches, here index 2 with data 7.
        combo->setText("Web");
        QCOMPARE(combo->selectedIndex(), 2);
        QCOMPARE(combo->selectedItemData(), 7);
        QCOMPARE(combo->text(), QStringLiteral("Web"));
        combo->setSelectedIndex(0);
        QCOMPARE(combo->selectedItemData(), -1);
        // Text matching no item clears the selection to -1 and the text to empty.
        combo->setText("Nessuna fonte con questo nome");
        QCOMPARE(combo->selectedIndex(), -1);
        QCOMPARE(combo->text(), QString());
        // None of the programmatic changes above emitted comboChange.
        QCOMPARE(changes.size(), 0);

        combo->setSelectedIndex(1);
        // From index 1 the Down key moves to "Web", so one comboChange is emitted with the tool
        // name and data 7.
        QTest::keyClick(combo->comboBox(), Qt::Key_Down);   // the user picks the next entry
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first().toString(), QStringLiteral("miContactCboFilter"));
        QCOMPARE(combo->selectedItemData(), 7);
        QCOMPARE(combo->count(), 3);

        // Index 3 is past the three items; then an out-of-range selection, data read from an empty
        // combo, and addItem on a text box all throw, and none of them emits a change.
        QVERIFY_THROWS_EXCEPTION(QvError, combo->itemData(3));
        QVERIFY_THROWS_EXCEPTION(QvError, combo->setSelectedIndex(5));
        combo->clear();
        QVERIFY_THROWS_EXCEPTION(QvError, combo->selectedItemData());
        QVERIFY_THROWS_EXCEPTION(QvError, bar->tool("barStandard", "miPop3TxtServer")->addItem("x", 1));
        QCOMPARE(changes.size(), 1);
    }

    void textToolReadsAndWrites()
    {
        CommandBarTool *server = bar->tool("barStandard", "miPop3TxtServer");
        server->setText("pop.example.it");
        QCOMPARE(server->lineEdit()->text(), QStringLiteral("pop.example.it"));
        server->lineEdit()->clear();
        // Typed text is read back through the tool, not only text set through it.
        QTest::keyClicks(server->lineEdit(), "mail.example.it");
        QCOMPARE(server->text(), QStringLiteral("mail.example.it"));
        server->setCaption("Host:");
        QCOMPARE(window->findChild<QLabel *>("barStandard.miPop3TxtServer.caption")->text(), QStringLiteral("Host:"));
        server->setEnabled(false);
        QVERIFY(!server->lineEdit()->isEnabled());
    }

    // refresh must paint at once: each round checks the last painted text without returning to the
    // event loop.
    void statusRefreshPaintsAtOnce()
    {
        showWindow();
        QCoreApplication::processEvents();
        CommandBarTool *status = bar->tool("sbStatusBar", "status");
        PaintRecorder recorder(qobject_cast<QLabel *>(status->widget()));
        // A long loop that never returns to the event loop.
        for (int i = 1; i <= 3; ++i) {
            const QString text = QStringLiteral("Composizione in corso: %1 di 3 - un testo più lungo del primo").arg(i);
            status->setCaption(text);
            bar->band("sbStatusBar")->refresh();
            QCOMPARE(recorder.painted.value(recorder.painted.size() - 1), text);
        }
        // Repainting without a new text paints too.
        const qsizetype before = recorder.painted.size();
        bar->band("sbStatusBar")->refresh();
        // refresh paints even when the text is unchanged.
        QVERIFY(recorder.painted.size() > before);
    }

    void popUpReturnsAtOnceAndReportsTheChoice()
    {
        showWindow();
        QSignalSpy clicks(bar, &CommandBar::toolClick);
        CommandBarBand *band = bar->band("mnuNote");
        QVERIFY(!band->isVisible());
        // On a pop-up band setVisible(true) is ignored; only popUp shows it, and popUp returns
        // without waiting for a choice.
        band->setVisible(true);   // pop-ups show only at the pointer
        QVERIFY(!band->isVisible());
        band->popUp();
        QVERIFY(band->isVisible());
        QMenu *menu = band->menu();
        QAction *item = bar->tool("mnuNote", "miContactNew")->action();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.first().first().toString(), QStringLiteral("miContactNew"));
        // QTRY_VERIFY waits because the menu closes through the event loop after the click.
        QTRY_VERIFY(!menu->isVisible());
        // popUp on a tool bar opens nothing, so no popup widget becomes active.
        bar->band("barStandard")->popUp();   // only menu bands pop up
        QVERIFY(!QApplication::activePopupWidget());
    }

    void controlHostKeepsOneControl()
    {
        auto *progress = new ProgressBar(window.get());
        CommandBarTool *host = bar->tool("sbStatusBar", "sbProgress");
        host->attach(progress);
        // Attaching the same control again leaves one copy under the host.
        host->attach(progress);
        QCOMPARE(host->attached(), progress);
        QCOMPARE(host->widget()->findChildren<ProgressBar *>().size(), 1);
        QVERIFY(progress->isVisibleTo(window.get()));
        // Attaching again does not undo visibility that the control's owner set.
        progress->setVisible(false);   // the window using it hides it; attaching again keeps that
        host->attach(progress);
        QVERIFY(!progress->isVisibleTo(window.get()));
        // A Label placement is no control host, so attaching to it throws.
        QVERIFY_THROWS_EXCEPTION(QvError, bar->tool("sbStatusBar", "status")->attach(progress));
    }

    void hostedControlKeepsItsOwner()
    {
        auto owner = std::make_unique<QWidget>();
        QPointer<QLineEdit> first = new QLineEdit(owner.get());
        QPointer<QLineEdit> second = new QLineEdit(owner.get());
        CommandBarTool *host = bar->tool("barStandard", "miPop3TxtPassword");
        host->attach(first);
        // Attaching moves the control into the host widget.
        QVERIFY(host->widget()->isAncestorOf(first));
        // Another control takes the place: the first goes back to its window.
        host->attach(second);
        QCOMPARE(first->parentWidget(), owner.get());
        QCOMPARE(host->attached(), second.data());
        // The bar goes away before the window that owns the control: the control survives.
        window.reset();
        QVERIFY(second);
        QCOMPARE(second->parentWidget(), owner.get());

        // The owning window goes away: its control goes with it and the place is empty.
        init();
        host = bar->tool("barStandard", "miPop3TxtPassword");
        QPointer<QLineEdit> third = new QLineEdit(owner.get());
        host->attach(third);
        owner.reset();
        // The QPointer going null shows the owner deleted the control, and the host then reports
        // nothing attached.
        QVERIFY(!third);
        QCOMPARE(host->attached(), nullptr);
    }

    void xpLookSwitchesButtonRelief()
    {
        auto *toolButton = window->findChild<QToolButton *>("barStandard.miContactNew");
        auto *sideButton = window->findChild<QToolButton *>("barOutlook.miContactNew");
        QVERIFY(!bar->xpLook() && !toolButton->autoRaise() && !sideButton->autoRaise());
        bar->setXPLook(true);
        QVERIFY(toolButton->autoRaise() && sideButton->autoRaise());
        // Bands built after the switch take the current look.
        bar->build({{"barNuova", BandKind::ToolBar, "barNuova", {{"miNuovo", "Nuovo"}}}});
        QVERIFY(window->findChild<QToolButton *>("barNuova.miNuovo")->autoRaise());
        bar->setXPLook(false);
        QVERIFY(!toolButton->autoRaise());
    }

    void plainWindowHostsItsOwnBar()
    {
        QWidget importWindow;
        auto *layout = new QVBoxLayout(&importWindow);
        auto *grid = new QTextEdit;
        layout->addWidget(grid);
        CommandBar importBar(&importWindow);
        importBar.build({
            {"mnuMain", BandKind::MenuBar, "mnuMain",
             {{"mnuCheckDoubles", "Gestione duplicati", ToolKind::Button, {}, "mnuCheckDoubles"}}},
            {"mnuCheckDoubles", BandKind::DropDown, "Gestione duplicati", {{"miFieldDeleteCol", "Elimina campo"}}},
            {"barMain", BandKind::ToolBar, "barMain", {{"miFieldDeleteCol", "Elimina campo"}}},
            {"sbStatusBar", BandKind::StatusBar, "Status Bar", {{"status", "Importazione contatti", ToolKind::Label}}},
        });
        // In a plain QVBoxLayout the menu band becomes the layout's menu bar, the tool band goes
        // above the existing content at index 0, and the status band goes below it.
        QCOMPARE(layout->menuBar(), importBar.band("mnuMain")->widget());
        QCOMPARE(layout->indexOf(importBar.band("barMain")->widget()), 0);
        QCOMPARE(layout->indexOf(grid), 1);
        QCOMPARE(layout->indexOf(importBar.band("sbStatusBar")->widget()), 2);
        QSignalSpy clicks(&importBar, &CommandBar::toolClick);
        importBar.tool("mnuCheckDoubles", "miFieldDeleteCol")->trigger();
        importBar.tool("barMain", "miFieldDeleteCol")->trigger();
        // The same tool name on a drop-down and on a tool bar emits once for each placement.
        QCOMPARE(clicks.size(), 2);

        QWidget gridWindow;
        new QGridLayout(&gridWindow);
        CommandBar gridBar(&gridWindow);
        // A grid layout has no place for a status band; the build throws and leaves no QStatusBar
        // behind.
        QVERIFY_THROWS_EXCEPTION(QvError, gridBar.build({{"sbStatusBar", BandKind::StatusBar, "Status Bar"}}));
        QVERIFY(!gridWindow.findChild<QStatusBar *>());
        gridBar.build({{"mnuPopUp", BandKind::PopUp, {}, {{"miUno", "Uno"}}}});   // pop-ups need no layout
        QVERIFY(gridBar.hasBand("mnuPopUp"));
    }

    void progressBarShowsSteps_data()
    {
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("shownShare");
        // A maximum of 0 shows empty whatever the value, and values outside 0 to max are clamped,
        // e.g. 9 of 4 shows full; the fractional row gives 0.5 / 2.5 = 0.2.
        QTest::newRow("empty maximum") << 0.0 << 0.0 << 0.0;
        QTest::newRow("empty maximum, value set") << 0.0 << 3.0 << 0.0;
        QTest::newRow("half") << 10.0 << 5.0 << 0.5;
        QTest::newRow("fractional") << 2.5 << 0.5 << 0.2;
        QTest::newRow("past the maximum") << 4.0 << 9.0 << 1.0;
        QTest::newRow("below zero") << 4.0 << -1.0 << 0.0;
    }
    void progressBarShowsSteps()
    {
        QFETCH(double, max);
        QFETCH(double, value);
        QFETCH(double, shownShare);
        ProgressBar progress;
        progress.setMax(max);
        progress.setValue(value);
        QCOMPARE(progress.max(), max);
        // max() and value() return what was set, even past the range.
        QCOMPARE(progress.value(), value);
        QProgressBar *inner = progress.bar();
        // QProgressBar shows a busy animation when minimum equals maximum, so even a maximum of 0
        // must map to a non-empty integer range.
        QVERIFY(inner->minimum() < inner->maximum());   // never the busy animation
        // The shown share is computed from the inner integer range, which is how double values are
        // mapped onto QProgressBar.
        const double share = double(inner->value() - inner->minimum()) / (inner->maximum() - inner->minimum());
        QVERIFY2(qAbs(share - shownShare) < 1e-3, qPrintable(QString::number(share)));
    }
};

QV_TEST(TestCommandBar)
#include "tst_CommandBar.moc"
