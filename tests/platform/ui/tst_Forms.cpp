/*
 * Tests the window registry Forms and the Form base through probe windows that log their load,
 * close question and unload into one shared journal. Before each test, init builds a shown main
 * window with an MDI area and hands that area to Forms. After each test, cleanup unloads every
 * window, delivers deferred deletes, detaches the area and checks that no probe is left alive.
 * Probes differ in name and in whether isMdiChild puts them in the area; ProbeTool checks during
 * its load that it can find itself, and ProbeBroken throws from its load on demand. The assertions
 * read the journal against Forms' list, find, get and isLoaded.
 */
#include "MsgBoxScript.h"
#include "QvTest.h"
#include "platform/ErrorReport.h"
#include "platform/QvError.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// What the probe windows did, kept outside them since unloading deletes them.
struct Journal {
    QStringList loads;
    QStringList questions;
    QStringList unloads;
    // Probes constructed and not yet destroyed; cleanup requires zero, so any window that Forms
    // never deleted shows up here.
    int alive = 0;
    // When set, every probe's close question answers no; tests use it to show that Unload and
    // unloadAll go ahead regardless.
    bool refuseClose = false;
    // failLoad and trapLoad act only on ProbeBroken's load, and trapLoad wins when both are set.
    bool failLoad = false;
    bool trapLoad = false;
    // Written by ProbeTool's load from what Forms reports while that load is still running.
    bool loadFoundItself = false;
};
// Reset to a fresh Journal by init before each test.
Journal g_journal;

class ProbeForm : public Form
{
    Q_OBJECT
public:
    explicit ProbeForm(const QString &name) : Form(name) { ++g_journal.alive; }
    ~ProbeForm() override { --g_journal.alive; }

protected:
    void Form_Load() override { g_journal.loads << name(); }
    // The name is logged whatever the answer, so tests can tell whether the question was asked at
    // all.
    bool Form_QueryUnload() override
    {
        g_journal.questions << name();
        return !g_journal.refuseClose;
    }
    void Form_Unload() override { g_journal.unloads << name(); }
};

class ProbeMain : public ProbeForm
{
    Q_OBJECT
public:
    ProbeMain() : ProbeForm(QStringLiteral("frmMain")) {}
};

class ProbeTool : public ProbeForm
{
    Q_OBJECT
public:
    ProbeTool() : ProbeForm(QStringLiteral("frmFilter")) {}

protected:
    void Form_Load() override
    {
        ProbeForm::Form_Load();
        // Code of the load that reaches its own window must find it, not load a second one.
        g_journal.loadFoundItself = Forms::isLoaded(name()) && Forms::get<ProbeTool>() == this;
    }
};

class ProbeSection : public ProbeForm
{
    Q_OBJECT
public:
    ProbeSection() : ProbeForm(QStringLiteral("frmContactList")) {}
    // With an area set, Forms shows this window in a sub-window at once; without one it is a
    // top-level window.
    bool isMdiChild() const override { return true; }
};

class ProbeOtherSection : public ProbeForm
{
    Q_OBJECT
public:
    ProbeOtherSection() : ProbeForm(QStringLiteral("frmTaskList")) {}
    bool isMdiChild() const override { return true; }
};

class ProbePopup : public ProbeForm
{
    Q_OBJECT
public:
    ProbePopup() : ProbeForm(QStringLiteral("frmAlarm")) {}
};

class ProbeBroken : public ProbeForm
{
    Q_OBJECT
public:
    ProbeBroken() : ProbeForm(QStringLiteral("frmBroken")) {}
    bool isMdiChild() const override { return true; }

protected:
    void Form_Load() override
    {
        ProbeForm::Form_Load();
        if (g_journal.trapLoad)
            Guarded(QStringLiteral("Form_Load"), [] { throw QvError(QStringLiteral("tabella mancante")); });
        else if (g_journal.failLoad)
            throw QvError(QStringLiteral("archivio non trovato"));
    }
};

// Keeps the list's order and its duplicates, so two open popups give "frmAlarm" twice.
QStringList namesOf(const QList<Form *> &forms)
{
    QStringList names;
    for (Form *form : forms)
        names << form->name();
    return names;
}

void flushDeletes()
{
    // Runs pending deleteLater deletions now; without this, QPointers to unloaded windows stay set
    // and alive stays above zero.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class TestForms : public QObject
{
    Q_OBJECT

    std::unique_ptr<QMainWindow> m_main;
    QMdiArea *m_area = nullptr;

private Q_SLOTS:
    void init()
    {
        g_journal = Journal();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea;
        m_main->setCentralWidget(m_area);
        m_main->resize(800, 600);
        m_main->show();
        Forms::setMdiArea(m_area);
    }

    void cleanup()
    {
        // Unlike the plain unloadAll() call, which spares frmMain in unloadAllKeepsMainWindow,
        // this one uses an empty name, so the alive check below can reach zero.
        Forms::unloadAll(QString());
        flushDeletes();
        // Detached before the main window, and the area it owns, are destroyed.
        Forms::setMdiArea(nullptr);
        m_main.reset();
        QCOMPARE(g_journal.alive, 0);
    }

    void loadsOnceInLoadOrder()
    {
        ProbeTool *tool = Forms::get<ProbeTool>();
        QVERIFY(g_journal.loadFoundItself);
        Forms::get<ProbeSection>();
        // A second get returns the loaded window and runs no new load, so frmFilter appears once
        // in loads.
        QCOMPARE(Forms::get<ProbeTool>(), tool);
        Forms::createNew<ProbePopup>();
        QCOMPARE(g_journal.loads, QStringList({"frmFilter", "frmContactList", "frmAlarm"}));
        QCOMPARE(namesOf(Forms::list()), QStringList({"frmFilter", "frmContactList", "frmAlarm"}));
        QCOMPARE(Forms::find(QStringLiteral("frmFilter")), tool);
    }

    // What an opener hands a window reaches it before its load, and only when get creates it.
    void getHandsOverBeforeLoadOnlyToANewWindow()
    {
        // The hand-over logs into loads so that its place before Form_Load is visible; the second
        // get finds the window open and does not call it.
        const auto handOver = [](ProbePopup &popup) { g_journal.loads << QStringLiteral("handed ") + popup.name(); };
        ProbePopup *first = Forms::get<ProbePopup>(handOver);
        QCOMPARE(Forms::get<ProbePopup>(handOver), first);
        QCOMPARE(g_journal.loads, QStringList({"handed frmAlarm", "frmAlarm"}));
    }

    void isLoadedComparesExactName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("exact") << "frmFilter" << true;
        QTest::newRow("lower case") << "frmfilter" << false;
        QTest::newRow("upper case") << "FRMFILTER" << false;
        QTest::newRow("trailing blank") << "frmFilter " << false;
        QTest::newRow("not open") << "frmContact" << false;
        // Names match exactly, down to case and blanks, and an empty name never matches.
        QTest::newRow("empty") << "" << false;
    }
    void isLoadedComparesExactName()
    {
        QFETCH(QString, name);
        QFETCH(bool, loaded);
        Forms::get<ProbeTool>();
        QCOMPARE(Forms::isLoaded(name), loaded);
    }

    void sectionViewShowsOnLoadOtherWindowsWait()
    {
        ProbeSection *section = Forms::get<ProbeSection>();
        QVERIFY(section->isVisible());
        QVERIFY(section->mdiSubWindow());
        QCOMPARE(m_area->subWindowList(), QList<QMdiSubWindow *>{section->mdiSubWindow()});

        ProbeTool *tool = Forms::get<ProbeTool>();
        // A window that is not an MDI child is loaded hidden and without a parent until Show.
        QVERIFY(!tool->isVisible());
        QVERIFY(tool->isWindow());
        QCOMPARE(tool->parentWidget(), nullptr);

        // A bulk send disables the main window; a window without parent stays usable.
        m_main->setEnabled(false);
        tool->Show();
        QVERIFY(tool->isVisible());
        QVERIFY(tool->isEnabled());
        // The section lives inside the disabled main window and is disabled with it.
        QVERIFY(!section->isEnabled());
    }

    void sectionViewWithoutMainWindowIsTopLevel()
    {
        Forms::setMdiArea(nullptr);
        ProbeSection *section = Forms::get<ProbeSection>();
        QVERIFY(section->isWindow());
        QVERIFY(section->isVisible());
        QCOMPARE(section->mdiSubWindow(), nullptr);
    }

    void showBringsOpenWindowForward()
    {
        ProbeSection *contacts = Forms::get<ProbeSection>();
        ProbeOtherSection *tasks = Forms::get<ProbeOtherSection>();
        // The section loaded last is the active one; Show on an already open section makes its
        // sub-window active again.
        QCOMPARE(m_area->activeSubWindow(), tasks->mdiSubWindow());
        Forms::get<ProbeSection>()->Show();
        QCOMPARE(m_area->activeSubWindow(), contacts->mdiSubWindow());

        ProbeTool *tool = Forms::get<ProbeTool>();
        tool->Show();
        tool->Hide();
        // After Hide, get returns the same hidden window with no new load, as the single frmFilter
        // in loads shows.
        Forms::get<ProbeTool>()->Show();
        QVERIFY(tool->isVisible());
        QCOMPARE(g_journal.loads, QStringList({"frmContactList", "frmTaskList", "frmFilter"}));
    }

    void unloadNeverAsksUserCloseDoes()
    {
        g_journal.refuseClose = true;
        QPointer<ProbeTool> tool = Forms::get<ProbeTool>();
        tool->Show();
        // A user close asks Form_QueryUnload; refused, close returns false and the window stays
        // shown and registered.
        QVERIFY(!tool->close());
        QCOMPARE(g_journal.questions, QStringList{"frmFilter"});
        QVERIFY(tool->isVisible());
        QVERIFY(Forms::isLoaded(QStringLiteral("frmFilter")));

        // Unload skips the question: questions keeps its one entry while unloads gains frmFilter.
        tool->Unload();
        QCOMPARE(g_journal.questions.size(), 1);
        QCOMPARE(g_journal.unloads, QStringList{"frmFilter"});
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmFilter")));
        QVERIFY(!tool->isVisible());
        // Deleted later: code still running in the window may finish, then finds it gone.
        QVERIFY(tool);
        flushDeletes();
        QVERIFY(!tool);

        // The next use loads a new window.
        QVERIFY(Forms::get<ProbeTool>());
        // One load for the first window and one for its replacement.
        QCOMPARE(g_journal.loads.count(QStringLiteral("frmFilter")), 2);
    }

    void userCloseLeavesRegistry()
    {
        QPointer<ProbeSection> section = Forms::get<ProbeSection>();
        QPointer<QMdiSubWindow> frame = section->mdiSubWindow();
        QPointer<ProbeTool> tool = Forms::get<ProbeTool>();
        tool->Show();

        // Closing the sub-window frame asks and unloads the section just as closing the tool does;
        // both leave Forms' list at once, and both windows and the frame are deleted only after
        // the flush.
        QVERIFY(frame->close());
        QVERIFY(tool->close());
        QCOMPARE(g_journal.questions, QStringList({"frmContactList", "frmFilter"}));
        QCOMPARE(g_journal.unloads, QStringList({"frmContactList", "frmFilter"}));
        QVERIFY(Forms::list().isEmpty());
        flushDeletes();
        QVERIFY(!section && !frame && !tool);
        QVERIFY(m_area->subWindowList().isEmpty());
    }

    void unloadAllKeepsMainWindow()
    {
        QPointer<ProbeMain> main = Forms::get<ProbeMain>();
        Forms::get<ProbeSection>();
        Forms::get<ProbeTool>();
        Forms::createNew<ProbePopup>();
        g_journal.refuseClose = true;

        // Although refuseClose is set, no question is logged; the unloads follow load order and
        // skip frmMain.
        Forms::unloadAll();
        QCOMPARE(g_journal.unloads, QStringList({"frmContactList", "frmFilter", "frmAlarm"}));
        QVERIFY(g_journal.questions.isEmpty());
        QCOMPARE(Forms::list(), QList<Form *>{main.data()});
        flushDeletes();
        QCOMPARE(g_journal.alive, 1);
        QVERIFY(main);
    }

    void popupsAreSeparateWindows()
    {
        // createNew makes a new window under the same name each time, hidden until shown; isLoaded
        // stays true while either one is open.
        ProbePopup *first = Forms::createNew<ProbePopup>();
        ProbePopup *second = Forms::createNew<ProbePopup>();
        QVERIFY(first != second);
        QVERIFY(!first->isVisible());
        QCOMPARE(namesOf(Forms::list()), QStringList({"frmAlarm", "frmAlarm"}));

        first->Show();
        second->Show();
        QVERIFY(first->close());
        QCOMPARE(Forms::list(), QList<Form *>{second});
        QVERIFY(Forms::isLoaded(QStringLiteral("frmAlarm")));
    }

    void failingLoadLeavesNothingBehind()
    {
        MsgBoxScript boxes;
        boxes.answer(vbOK);
        g_journal.failLoad = true;
        // Guarded returns false and shows the error in a box answered with vbOK; the failed window
        // is not listed, gets no Form_Unload and is deleted without leaving a sub-window.
        QVERIFY(!Guarded(QStringLiteral("BarToolClick"), [] { Forms::get<ProbeBroken>(); }));
        QCOMPARE(boxes.texts(), QStringList{"Error in BarToolClick: archivio non trovato"});
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmBroken")));
        QVERIFY(Forms::list().isEmpty());
        QVERIFY(g_journal.unloads.isEmpty());
        flushDeletes();
        QCOMPARE(g_journal.alive, 0);
        QVERIFY(m_area->subWindowList().isEmpty());

        // A load that traps its own error reports it and stays open.
        g_journal.trapLoad = true;
        boxes.answer(vbOK);
        // The load's own Guarded catches the error, so get succeeds and the window is listed and
        // shown after its box.
        ProbeBroken *broken = Forms::get<ProbeBroken>();
        QCOMPARE(boxes.texts().last(), QStringLiteral("Error in Form_Load: tabella mancante"));
        QCOMPARE(Forms::list(), QList<Form *>{broken});
        QVERIFY(broken->isVisible());
        QVERIFY(boxes.unexpected().isEmpty());
    }

    void showModalReturnsWhenWindowGoes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("hide") << "hide";
        QTest::newRow("user close") << "close";
        QTest::newRow("unload") << "unload";
        QTest::newRow("escape") << "escape";
    }
    void showModalReturnsWhenWindowGoes()
    {
        QFETCH(QString, how);
        QPointer<ProbeTool> tool = Forms::get<ProbeTool>();
        auto *cancel = new QPushButton(QStringLiteral("Chiudi"), tool);
        // Hiding is all the cancel button does, so the "escape" row ends the modal show without an
        // unload.
        connect(cancel, &QPushButton::clicked, tool, &Form::Hide);
        tool->setCancelButton(cancel);

        bool wasModal = false;
        bool stillRunning = false;
        // The timer fires from inside ShowModal's loop; it records that the tool is the modal
        // window, then ends the show in the way the row names.
        QTimer::singleShot(0, tool, [&] {
            wasModal = QApplication::activeModalWidget() == tool && tool->isShownModal();
            if (how == QLatin1String("hide"))
                tool->Hide();
            else if (how == QLatin1String("close"))
                tool->close();
            else if (how == QLatin1String("unload"))
                tool->Unload();
            else
                QTest::keyClick(tool, Qt::Key_Escape);
        });
        // Never hang the run: a window that failed to end its modal show is hidden here.
        QTimer::singleShot(20000, tool, [&] { stillRunning = true; tool->Hide(); });
        // Blocks until the window hides, closes or unloads.
        tool->ShowModal();
        QVERIFY(!stillRunning);
        QVERIFY(wasModal);
        // Only hide and escape leave the window loaded; after close or unload it may already be
        // deleted, so the checks below run only while the pointer is still set.
        QCOMPARE(Forms::isLoaded(QStringLiteral("frmFilter")), how == QLatin1String("hide") || how == QLatin1String("escape"));
        if (tool) {
            QVERIFY(!tool->isVisible());
            QVERIFY(!tool->isShownModal());
            QCOMPARE(tool->windowModality(), Qt::NonModal);
        }
    }

    void enterAndEscapeReachTheirButtons()
    {
        ProbeTool *tool = Forms::get<ProbeTool>();
        auto *layout = new QVBoxLayout(tool);
        auto *field = new QLineEdit(tool);
        auto *ok = new QPushButton(QStringLiteral("OK"), tool);
        auto *cancel = new QPushButton(QStringLiteral("Annulla"), tool);
        layout->addWidget(field);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        tool->setDefaultButton(ok);
        tool->setCancelButton(cancel);
        QSignalSpy okClicks(ok, &QPushButton::clicked);
        QSignalSpy cancelClicks(cancel, &QPushButton::clicked);
        tool->Show();

        QTest::keyClick(field, Qt::Key_Return);
        // Both Return and keypad Enter click the default button, and Escape clicks the cancel
        // button.
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(okClicks.size(), 2);
        QCOMPARE(cancelClicks.size(), 1);

        // A disabled default button is not clicked by Return: the count stays at 2.
        ok->setEnabled(false);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(okClicks.size(), 2);
    }
};

QV_TEST(TestForms)
#include "tst_Forms.moc"
