// The printed task report as the user reaches it, from the task tool bar and from the task card,
// sent to a PDF file in place of the preview window and read back with pdftotext: the title,
// every task with a known status and priority, and "pagina n di N" on every page.
#include "PdfPages.h"
#include "QvTest.h"
#include "TaskListFixture.h"
#include "platform/Archive.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/PrintPreview.h"
#include "tasks/frmTask.h"

#include <QProcess>
#include <QRegularExpression>

using namespace TaskListTest;

namespace {

// Starts the program, waits for it and returns its standard output as UTF-8. Standard error and
// the exit code are not read, so a tool that cannot start shows up as empty text in the checks
// that follow.
QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page.
QStringList Pages(const QString &pdf)
{
    // With "-" as its output, pdftotext writes to standard output and separates pages with form
    // feeds. The blank piece after the last form feed is dropped so that the count matches
    // pdfinfo's.
    QStringList pages = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

int PageCount(const QString &pdf)
{
    // Takes the number from pdfinfo's "Pages:" line, or -1 when that line is not found.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(Run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// Each test triggers a print command and gets the report written as a PDF through the hook set in
// init. An empty caption list therefore proves that no report was produced.
class TestTaskReport : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;
    // The captions handed to the PDF hook, in the order the reports were made. The list is cleared
    // in init and again before the failing print.
    QStringList m_captions;

    QString pdf() const { return m_fx->dir.file(QStringLiteral("report.pdf")); }

private Q_SLOTS:
    void init()
    {
        Start(m_fx);
        // The lookup rows of every archive; every task of the fixture gets a known status, and
        // 13's priority 7 has no name.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_taskStatus (status, statusName) VALUES (1, 'Non iniziata'), "
                                               "(2, 'In corso'), (3, 'Completata'), (4, 'In attesa'), (5, 'Rinviata')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_taskPriority (priority, priorityName) VALUES (1, 'Bassa'), "
                                               "(2, 'Normale'), (3, 'Alta')"));
        MainWindowFixture::exec(QStringLiteral("UPDATE tab_task SET status = 2"));
        m_captions.clear();
        // The hook takes the preview window's place: it records the caption and returns the one
        // PDF path that every report in a test overwrites.
        PrintPreview::SetPdfHook([this](const QString &caption) {
            m_captions << caption;
            return pdf();
        });
    }

    void cleanup()
    {
        // The hook is cleared before Finish, so it does not outlive this test's fixture or the
        // captured this.
        PrintPreview::SetPdfHook({});
        m_fx->verifyNoUnexpected();
        Finish(m_fx);
    }

    // Tasks 10, 11 and 13 are chosen from folder 1, named "Clienti" in the title. The report must
    // fit on one page with every label, the shared status word and task 10's description.
    void printsTheSelectedTasks()
    {
        MainWindowFixture::exec(QStringLiteral("UPDATE tab_task SET descriptionPlainText = 'Portare il listino' WHERE taskID = 10"));
        ClickNode(Node(1));
        for (qint64 id : {10, 11, 13})
            Row(id)->setSelected(true);
        m_fx->click("barTask", "miTaskPrint");

        QCOMPARE(m_captions, QStringList({"Report Attività"}));
        const QStringList pages = Pages(pdf());
        QCOMPARE(pages.size(), 1);
        const QString text = pages.first();
        // The page text is the failure message, so a failure shows what pdftotext read.
        QVERIFY2(text.contains(QStringLiteral("Attività - Clienti")), qPrintable(text));
        for (const char *word : {"Attività:", "Offerta", "Chiamata", "Data inizio:", "Priorità:", "Bassa", "Alta",
                                 "Data fine:", "Stato:", "In corso", "% completamento:", "Portare il listino",
                                 "pagina 1 di 1"})
            QVERIFY2(text.contains(QString::fromUtf8(word)), qPrintable(QString::fromUtf8(word) + QStringLiteral(" in ") + text));
        // Not chosen, or a priority without a name: left out without a word.
        QVERIFY(!text.contains(QStringLiteral("Listino")));
        QVERIFY(!text.contains(QStringLiteral("Visita")));
        QVERIFY(m_fx->boxes.texts().isEmpty());
    }

    // Whatever the fonts, a label ends before its value begins.
    void labelsStopBeforeTheirValues()
    {
        // Task 10 gets the widest likely values, 100 and "Alta", so that a label running into its
        // value would show.
        MainWindowFixture::exec(QStringLiteral("UPDATE tab_task SET percentComplete = 100, priority = 3 WHERE taskID = 10"));
        ClickNode(Node(1));
        Row(10)->setSelected(true);
        m_fx->click("barTask", "miTaskPrint");
        const PdfPages pdfPages(pdf());
        QVERIFY2(pdfPages.isValid(), qPrintable(pdfPages.error()));
        const QList<std::pair<QString, QString>> pairs{{"completamento:", "100"}, {"Priorità:", "Alta"}, {"Stato:", "In"}};
        for (const auto &[caption, value] : pairs) {
            const PdfPages::Word label = pdfPages.find(1, caption);
            const PdfPages::Word shown = pdfPages.find(1, value);
            QVERIFY2(!label.box.isEmpty() && !shown.box.isEmpty(), qPrintable(caption));
            // Positions are in millimetres from PdfPages. Each label's right edge must lie left of
            // its value's left edge.
            QVERIFY2(label.box.right() < shown.box.left(),
                     qPrintable(QStringLiteral("%1 ends at %2 mm, %3 starts at %4 mm")
                                    .arg(caption).arg(label.box.right()).arg(value).arg(shown.box.left())));
            // A value must also end inside the right margin of 25.4 mm, with 0.5 mm of slack.
            QVERIFY(shown.box.right() <= pdfPages.pageSize(1).width() - 25.4 + 0.5);
        }
    }

    void longReportsNumberEveryPage()
    {
        QVariantList values;
        QString sql = QStringLiteral("INSERT INTO tab_task (taskID, taskFolderID, name, descriptionPlainText, priority, status) VALUES ");
        for (int i = 0; i < 30; ++i) {
            // All 30 rows go into one INSERT, and only the first row has no leading comma, e.g.
            // "(?, 2, ?, ?, 2, 1), (?, 2, ?, ?, 2, 1)".
            sql += QStringLiteral("%1(?, 2, ?, ?, 2, 1)").arg(i ? QStringLiteral(", ") : QString());
            // One description long enough to grow its block.
            values << 100 + i << QStringLiteral("Compito %1").arg(100 + i)
                   << (i == 7 ? QStringList(40, QStringLiteral("riga lunga della descrizione")).join(u'\n') : QStringLiteral("breve"));
        }
        MainWindowFixture::exec(sql, values);
        ClickNode(Node(2));
        List()->selectAll();
        m_fx->click("mnuTask", "miTaskPrint");

        const int count = PageCount(pdf());
        QVERIFY(count > 1);
        const QStringList pages = Pages(pdf());
        // Both tools must agree on the page count. Each page i carries "pagina i+1 di count", the
        // title "Attività - alfa" appears once in all, and each task name appears exactly once, so
        // none is repeated across a page break.
        QCOMPARE(pages.size(), count);
        QString all;
        for (int i = 0; i < count; ++i) {
            QVERIFY2(pages.at(i).contains(QStringLiteral("pagina %1 di %2").arg(i + 1).arg(count)), qPrintable(pages.at(i)));
            all += pages.at(i);
        }
        QCOMPARE(all.count(QStringLiteral("Attività - alfa")), 1);
        for (int i = 0; i < 30; ++i)
            QCOMPARE(all.count(QStringLiteral("Compito %1").arg(100 + i)), 1);
        // The long description is printed whole.
        QCOMPARE(all.count(QStringLiteral("riga lunga della descrizione")), 40);
    }

    void aDescriptionLongerThanAPageGoesOn()
    {
        QStringList lines;
        for (int i = 1; i <= 150; ++i)
            lines << QStringLiteral("riga %1 della descrizione").arg(i, 3, 10, QLatin1Char('0'));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_task (taskID, taskFolderID, name, descriptionPlainText, priority, status) "
                                               "VALUES (100, 2, 'Verbale', ?, 2, 1), (101, 2, 'Dopo il verbale', 'breve', 2, 1)"),
                                {lines.join(u'\n')});
        ClickNode(Node(2));
        Row(100)->setSelected(true);
        Row(101)->setSelected(true);
        m_fx->click("barTask", "miTaskPrint");

        const QStringList pages = Pages(pdf());
        QVERIFY(pages.size() > 2);
        QCOMPARE(pages.size(), PageCount(pdf()));
        QString all;
        for (int i = 0; i < pages.size(); ++i) {
            // Nothing runs over the page's foot.
            QStringList text = pages.at(i).split(u'\n', Qt::SkipEmptyParts);
            while (!text.isEmpty() && text.last().trimmed().isEmpty())
                text.removeLast();
            QVERIFY2(text.last().contains(QStringLiteral("pagina %1 di %2").arg(i + 1).arg(pages.size())), qPrintable(pages.at(i)));
            all += pages.at(i);
        }
        for (const QString &line : lines)
            QCOMPARE(all.count(line), 1);
        // The next task begins only after the description's last line, so the long description is
        // printed before it and not cut off.
        QVERIFY(all.indexOf(QStringLiteral("Dopo il verbale")) > all.indexOf(lines.last()));
    }

    // The card's print command prints the main list's selection, not the card's own task 12. With
    // nothing selected it warns; with task 11 selected, "Chiamata" appears and task 12's "Listino"
    // does not.
    void theTaskCardPrintsTheListsSelection()
    {
        ClickNode(Node(1));
        frmTask::OpenTask(12);
        auto *card = Forms::get<frmTask>();
        CommandBarTool *print = card->findChild<CommandBar *>()->tool(QStringLiteral("mnuFile"), QStringLiteral("miFilePrintTask"));
        QVERIFY(print->isEnabled());

        // Nothing chosen in the list: the warning, no report.
        m_fx->boxes.answer(vbOK);
        print->trigger();
        QCOMPARE(m_fx->boxes.texts(), QStringList({"Selezionare le attività da stampare."}));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));
        QVERIFY(m_captions.isEmpty());

        Row(11)->setSelected(true);
        print->trigger();
        const QString text = Pages(pdf()).join(QString());
        QVERIFY(text.contains(QStringLiteral("Chiamata")));
        QVERIFY(!text.contains(QStringLiteral("Listino")));
    }

    void theRootsTitleAndAFailedPreparation()
    {
        // The list holds the root's tasks as the window opens.
        QVERIFY(Root()->isSelected());
        // At start the root is selected and its list holds only task 30. The title is "Attività -"
        // followed by the root's own name, which pdftotext may separate with any spaces.
        QCOMPARE(RowIds(), QList<qint64>({30}));
        Row(30)->setSelected(true);
        m_fx->click("barTask", "miTaskPrint");
        const QString text = Pages(pdf()).join(QString());
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Attività -\\s+Attività"))), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Radice")));

        // With the archive closed, preparing the report fails. Exactly one critical box with the
        // preparation prefix appears, and no caption reaches the hook.
        Archive::Close();
        m_captions.clear();
        m_fx->boxes.answer(vbOK);
        m_fx->click("barTask", "miTaskPrint");
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        QVERIFY(m_fx->boxes.texts().first().startsWith(QStringLiteral("Errore nella preparazione del report di stampa attività: ")));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbCritical));
        QVERIFY(m_captions.isEmpty());
    }
};

QV_TEST(TestTaskReport)

#include "tst_TaskReport.moc"
