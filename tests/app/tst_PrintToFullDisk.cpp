// Every print into a PDF file, onto a disk that is really full: the PDF printed there before
// stays whole, nothing is left beside it, and a box says why. The document goes to the file as
// the user sends it there: the printer dialog's file for the contact list, the letters' "Stampa",
// the task description and the composer's design view, the preview's file (the test path of the preview window) for the
// label sheets, the letters' preview and the task report.
#include "../tasks/TaskListFixture.h"
#include "FullDisk.h"
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "WindowOpeners.h"
#include "mail/compose/frmEmail.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/ProgramPrinter.h"
#include "printing/frmLettere.h"

#include <QAction>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <optional>

namespace {

// One value per way a document reaches a PDF file; each row of
// theEarlierPdfStaysWholeAndABoxSaysWhy_data names one.
enum class Path { ContactList, LabelSheets, LettersPreview, LettersPrint, TaskReport, TaskDescription, Composer };

// Finds the child of type W with the given object name. A null window or a missing child calls
// qFatal, which stops the whole test run instead of failing one row.
template <class W>
W *Child(QWidget *window, const QString &name)
{
    W *found = window ? window->findChild<W *>(name) : nullptr;
    if (!found)
        qFatal("no %s", qPrintable(name));
    return found;
}

// Looks up the named toolbar and then the named action in it; if either is missing, Child stops
// the run.
QAction *Tool(QWidget *window, const char *bar, const char *key)
{
    return Child<QAction>(Child<QToolBar>(window, QString::fromLatin1(bar)), QString::fromLatin1(key));
}

} // namespace

class TestPrintToFullDisk : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // The letters of the archive's contacts, merged and shown.
    frmLettere *mergedLetters()
    {
        m_fx->click("barOutlook", "Lettere");
        frmLettere *window = Forms::get<frmLettere>();
        // The template needs some text before the merge can produce letters.
        QTest::keyClicks(window->TemplateEditor(), QStringLiteral("Gentile cliente"));
        Child<QRadioButton>(window, QStringLiteral("optSelection(3)"))->click();
        // Queued before the click because the merge ends with this box.
        m_fx->boxes.answer(vbOK);   // "Generazione lettere completata!"
        Child<QPushButton>(window, QStringLiteral("cmdMerge"))->click();
        return window;
    }

    void print(Path path, const QString &file)
    {
        // Every preview that saves to PDF gets file, whatever name it proposes.
        PrintPreview::SetPdfHook([file](const QString &) { return file; });
        switch (path) {
        case Path::ContactList:
            // The file dialog's answer is queued before the dialog is shown.
            m_fx->dialogs.answerPath(file);
            // Runs from the event loop, so it finds the frmContactPrint window that the menu click
            // below opens; cmdPrinter is clicked before cmdPrint.
            QTimer::singleShot(0, [] {
                Form *dialog = Forms::find(QStringLiteral("frmContactPrint"));
                Child<QPushButton>(dialog, QStringLiteral("cmdPrinter"))->click();
                Child<QPushButton>(dialog, QStringLiteral("cmdPrint"))->click();
                // A failed run leaves the dialog open for another try.
                if (Forms::isLoaded(QStringLiteral("frmContactPrint")))
                    Forms::find(QStringLiteral("frmContactPrint"))->Unload();
            });
            m_fx->click("mnuContact", "miContactPrint");
            break;
        case Path::LabelSheets: {
            m_fx->click("barOutlook", "Etichette");
            Form *window = Forms::find(QStringLiteral("frmLabelS"));
            QListWidget *types = Child<QListWidget>(window, QStringLiteral("lstLabelType"));
            // Picks the label type inserted by init; value(0) yields null when no item has that
            // code.
            types->setCurrentItem(types->findItems(QStringLiteral("A4 3x8 70x37"), Qt::MatchExactly).value(0));
            Child<QRadioButton>(window, QStringLiteral("optSelection(3)"))->setChecked(true);
            m_fx->boxes.answer(vbOK);   // the merge's end
            Child<QAbstractButton>(window, QStringLiteral("cmdMerge"))->click();
            // The sheets are merged first, and the preview then saves through the PDF hook.
            Child<QAbstractButton>(window, QStringLiteral("cmdPreview"))->click();
            break;
        }
        case Path::LettersPreview:
            Tool(mergedLetters(), "Toolbar2", "PrintPreview")->trigger();
            break;
        case Path::LettersPrint:
            m_fx->dialogs.answerPath(file);
            Tool(mergedLetters(), "Toolbar2", "Print")->trigger();
            break;
        case Path::TaskReport:
            m_fx->click("barOutlook", "miAttivita");
            TaskListTest::ClickNode(TaskListTest::Node(1));
            // Selects task 1's row so the report has something to print.
            TaskListTest::Row(1)->setSelected(true);
            m_fx->click("barTask", "miTaskPrint");
            break;
        case Path::TaskDescription:
            m_fx->dialogs.answerPath(file);
            Tool(WindowOpeners::Open(*m_fx, QStringLiteral("frmTask")), "tbToolBarNote", "tbToolBarNote.Print")->trigger();
            break;
        case Path::Composer: {
            auto *composer = static_cast<frmEmail *>(WindowOpeners::Open(*m_fx, QStringLiteral("frmEmail")));
            composer->optEmailType[1]->click();
            composer->cmdHTMLedit->click();
            // These three clicks lead to frmEmailEditorTools, whose cmdPrint sends the design view
            // to the file dialog's answer.
            composer->cmdEmailEditor->click();
            m_fx->dialogs.answerPath(file);
            Child<QAbstractButton>(Forms::find(QStringLiteral("frmEmailEditorTools")), QStringLiteral("cmdPrint"))->click();
            break;
        }
        }
    }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        m_fx->main->resize(1280, 800);
        m_fx->main->show();
        WindowOpeners::Seed();
        // The label type that the LabelSheets path selects by its code.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_label (code, description, nRows, nCols, cellWidth, "
                                               "cellHeight, cellMargin, margSx, margDx, margTop, margBottom) "
                                               "VALUES ('A4 3x8 70x37', '', 8, 3, 70, 37, 4, 0, 0, 0, 1)"));
    }
    void cleanup()
    {
        // The hook, the open windows and the shared printer's output file are all reset, so the
        // next row neither saves to this row's file nor finds this row's windows.
        PrintPreview::SetPdfHook({});
        Forms::unloadAll();
        ProgramPrinter::Get().setOutputFileName(QString());
        m_fx->verifyNoUnexpected();
        m_fx.reset();
    }

    void theEarlierPdfStaysWholeAndABoxSaysWhy_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("box");   // %1: the file
        const QString why = QStringLiteral("Impossibile scrivere il file \"%1\": il disco è pieno.");
        // Paths whose fault reaches a handler's error box carry its "Error in <handler>: " prefix;
        // the others show only the reason.
        QTest::newRow("elenco contatti") << Path::ContactList << QStringLiteral("Error in cmdPrint_Click: ") + why;
        QTest::newRow("etichette") << Path::LabelSheets << why;
        QTest::newRow("lettere, anteprima") << Path::LettersPreview << why;
        QTest::newRow("lettere, stampa") << Path::LettersPrint << QStringLiteral("Error in Toolbar2_ButtonClick: ") + why;
        QTest::newRow("report attività") << Path::TaskReport << why;
        QTest::newRow("descrizione attività") << Path::TaskDescription << why;
        QTest::newRow("composizione email") << Path::Composer << QStringLiteral("Error in cmdPrint_Click: ") + why;
    }
    void theEarlierPdfStaysWholeAndABoxSaysWhy()
    {
        QFETCH(Path, path);
        QFETCH(QString, box);
        FullDisk disk;
        // Without a mounted full disk the row is skipped.
        QV_SKIP_UNLESS_MOUNTED(disk);
        // Writes an earlier PDF and fills the disk; an empty path means the disk could not be
        // prepared.
        const QString file = disk.fullWith(QStringLiteral("stampa.pdf"), "%PDF-1.4 la stampa di ieri\n%%EOF\n");
        QVERIFY(!file.isEmpty());
        // The snapshot taken before printing, compared at the end, shows that the earlier PDF is
        // unchanged and no other file was left.
        const auto before = disk.snapshot();
        m_fx->boxes.answer(vbOK);
        print(path, file);
        QVERIFY2(!m_fx->boxes.texts().isEmpty(), "no box");
        // The last box is compared because boxes shown earlier, such as the end of a merge, may
        // come before it.
        QCOMPARE(m_fx->boxes.texts().last(), box.arg(file));
        QCOMPARE(disk.snapshot(), before);
    }
};

QV_SCREEN_TEST(TestPrintToFullDisk)

#include "tst_PrintToFullDisk.moc"
