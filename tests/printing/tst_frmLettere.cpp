// The letters window driven as a user drives it: opened from the side bar, a template written
// with the field buttons and typed text, "Genera" over the selected, filtered or all contacts,
// the letters previewed to PDF (one page per contact) and saved as .odt, the help box and the
// splitter's bounds.
#include "MainWindowFixture.h"
#include "../contacts/ui/ContactListFixture.h"
#include "FullDisk.h"
#include "QvTest.h"
#include "TestPaths.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContactList.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/UiHelpers.h"
#include "printing/MergeFieldIndex.h"
#include "printing/frmLettere.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <optional>

namespace {

// Runs a program, waits up to sixty seconds, and returns its standard output decoded as UTF-8.
// Standard error is dropped, and a program that does not finish returns whatever it had written.
// Used for pdfinfo, pdftotext and python3.
QString Run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestfrmLettere : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // Every call clicks "Lettere" in the side bar before returning the form. Each helper thus
    // brings the window up again, and opensFromTheSideBarWithSelectedChosen checks that this gives
    // the same window.
    frmLettere *Window()
    {
        m_fx->click("barOutlook", "Lettere");
        return Forms::get<frmLettere>();
    }
    QTextEdit *Template() { return Window()->TemplateEditor(); }
    // Finds a child by object name; a wrong name gives null.
    template <class W>
    W *Control(const char *name) { return Window()->findChild<W *>(QLatin1String(name)); }
    // Triggers the Toolbar1 action whose object name is key, which puts that field into the
    // template at the caret. A missing action fails the test and skips the trigger.
    void Field(const char *key)
    {
        QAction *button = Control<QToolBar>("Toolbar1")->findChild<QAction *>(QLatin1String(key));
        QVERIFY2(button, key);
        button->trigger();
    }
    void Type(const QString &text) { QTest::keyClicks(Template(), text); }
    // Clicks one of the optSelection radio buttons: 1 means the contacts selected in the list, 2
    // those in the view filter, 3 all contacts, as scopes_data shows.
    void Scope(int index) { Control<QRadioButton>(QStringLiteral("optSelection(%1)").arg(index).toLatin1())->click(); }
    // Clears earlier boxes and queues one OK for the box Genera ends with. With expectDone false,
    // that OK answers a warning or error the caller checks itself.
    void Merge(bool expectDone = true)
    {
        m_fx->boxes.clear();
        m_fx->boxes.answer(vbOK);
        Control<QPushButton>("cmdMerge")->click();
        if (expectDone)
            QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Generazione lettere completata!")});
    }
    // The letters' plain text read through MergeFieldIndex::ShownText, the same reading the
    // template checks use.
    QString Letters() { return MergeFieldIndex::ShownText(Window()->LettersEditor()->document()->toPlainText()); }

    // Prepends the id to the eight values. contactSourceID is always 1, the source init inserts.
    static void AddContact(qint64 id, const QVariantList &values)
    {
        QVariantList all{id};
        all += values;
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, title, firstName, "
                                               "lastName, company, address, zipCode, city, province) "
                                               "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                all);
    }
    // Ids 1 to 3 are Rossi, Bianchi and Verdi; merged in order, their letters come Mario, Anna,
    // Luca.
    static void AddPeople()
    {
        AddContact(1, {"Sig.", "Mario", "Rossi", "Rossi Srl", "Via Roma 1", "00100", "Roma", "RM"});
        AddContact(2, {"Dott.ssa", "Anna", "Bianchi", "Studio Bianchi", "Corso Po 2", "10121", "Torino", "TO"});
        AddContact(3, {"Ing.", "Luca", "Verdi", "Verdi Spa", "Via Dante 3", "20121", "Milano", "MI"});
    }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        // Contacts inserted by the tests refer to contact source 1, so it must exist first.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
    }
    void cleanup()
    {
        const QStringList boxes = m_fx->boxes.unexpected();
        const QStringList dialogs = m_fx->dialogs.unexpected();
        // The PDF hooks set in the tests capture local variables by reference. Clearing the hook
        // keeps a later test from calling into a finished test's locals.
        PrintPreview::SetPdfHook({});
        m_fx.reset();
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'|')));
        QVERIFY2(dialogs.isEmpty(), qPrintable(dialogs.join(u'|')));
    }

    void opensFromTheSideBarWithSelectedChosen()
    {
        m_fx->main->show();
        frmLettere *window = Window();
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Lettere"));
        QVERIFY(Control<QRadioButton>("optSelection(1)")->isChecked());
        QStringList captions;
        for (QAction *button : Control<QToolBar>("Toolbar1")->actions())
            captions << button->text() + QLatin1Char('=') + button->objectName();
        // Caption and object name differ for Rag. Soc. and Città. Field() uses the object names,
        // such as "RagioneSociale" and "Citta".
        QCOMPARE(captions.join(u';'), QStringLiteral("Titolo=Titolo;Nome=Nome;Cognome=Cognome;Rag. Soc.=RagioneSociale;"
                                                      "Indirizzo=Indirizzo;CAP=CAP;Città=Citta;Provincia=Provincia"));
        QStringList letterTools;
        for (QAction *button : Control<QToolBar>("Toolbar2")->actions())
            letterTools << button->text() + QLatin1Char('/') + button->toolTip() + QLatin1Char('/') + button->objectName();
        QCOMPARE(letterTools.join(u';'), QStringLiteral("Antreprima/Anteprima di stampa/PrintPreview;Stampa/Stampa/Print;"
                                                         "Salva/Salva con nome/SaveAs"));
        // A second use brings the same window up.
        QCOMPARE(Window(), window);
    }

    void everyFieldMergedIntoItsLetter()
    {
        AddPeople();
        // Set before anything is typed, so the first paragraph is centred; the checks below expect
        // each letter's first paragraph to keep it.
        Template()->setAlignment(Qt::AlignCenter);
        for (const char *key : {"Titolo", "Nome", "Cognome", "RagioneSociale", "Indirizzo", "CAP", "Citta", "Provincia"}) {
            Field(key);
            Type(QStringLiteral("|"));   // typed next to the field: never part of it
        }
        // The fields show as markers such as <<NOME>>, the city as <<CITTA'>>, with the typed bars
        // outside them.
        QCOMPARE(MergeFieldIndex::ShownText(Template()->toPlainText()),
                 QStringLiteral("<<TITOLO>>|<<NOME>>|<<COGNOME>>|<<RAGIONE SOCIALE>>|<<INDIRIZZO>>|<<CAP>>|<<CITTA'>>|<<PROVINCIA>>|"));
        // Starts a second paragraph, so each letter has two.
        QTest::keyClick(Template(), Qt::Key_Return);
        // Markers typed by hand are ordinary text: every letter keeps "Caro <<NOME>>, " literally.
        Type(QStringLiteral("Caro <<NOME>>, "));   // typed by hand: plain text
        Field("Nome");
        Field("Nome");   // a field twice, side by side

        Scope(3);
        Merge();
        // %2 is the first name, which the two adjacent fields give twice in a row. After the three
        // letters, the text ends with a single blank.
        const QString sheet = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|\nCaro <<NOME>>, %2%2\n");
        QCOMPARE(Letters(), sheet.arg("Sig.", "Mario", "Rossi", "Rossi Srl", "Via Roma 1", "00100", "Roma", "RM")
                                + sheet.arg("Dott.ssa", "Anna", "Bianchi", "Studio Bianchi", "Corso Po 2", "10121", "Torino", "TO")
                                + sheet.arg("Ing.", "Luca", "Verdi", "Verdi Spa", "Via Dante 3", "20121", "Milano", "MI")
                                + QStringLiteral(" "));
        // The template shows the last contact's data and keeps its fields.
        QCOMPARE(MergeFieldIndex::ShownText(Template()->toPlainText()),
                 QStringLiteral("Ing.|Luca|Verdi|Verdi Spa|Via Dante 3|20121|Milano|MI|\nCaro <<NOME>>, LucaLuca"));
        // Three NOME fields: the one in the first line and the two typed side by side.
        QCOMPARE(Window()->TemplateFields().fieldTexts(QStringLiteral("MERGE_NOME")).size(), 3);

        // Each letter keeps the first paragraph's alignment and ends with a page break.
        const QTextDocument *letters = Window()->LettersEditor()->document();
        // Seven blocks: two paragraphs for each of the three letters, plus a final paragraph after
        // the last break.
        QCOMPARE(letters->blockCount(), 7);
        for (int i = 0; i < 3; ++i) {
            // Block 2i is the first paragraph of letter i (blocks 0, 2, 4). Its next block, the
            // letter's second paragraph, carries the page break.
            const QTextBlock first = letters->findBlockByNumber(2 * i);
            QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            QCOMPARE(first.next().blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysAfter);
        }
        QCOMPARE(letters->lastBlock().blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
    }

    // Text typed right after a field is plain text, whatever keys brought the caret back to the
    // field's end: its blank stays in every letter.
    void textTypedAfterAFieldStaysTyped_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("typed at once") << QList<int>{};
        QTest::newRow("End") << QList<int>{Qt::Key_End};
        QTest::newRow("Home, End") << QList<int>{Qt::Key_Home, Qt::Key_End};
        QTest::newRow("Left, Right") << QList<int>{Qt::Key_Left, Qt::Key_Right};
        QTest::newRow("Down") << QList<int>{Qt::Key_Down};
        QTest::newRow("Control+End") << QList<int>{(Qt::ControlModifier | Qt::Key_End).toCombined()};
    }

    void textTypedAfterAFieldStaysTyped()
    {
        QFETCH(QList<int>, keys);
        AddPeople();
        Field("Nome");
        // Splits each stored int back into the key and its modifiers for keyClick.
        for (const int key : keys)
            QTest::keyClick(Template(), Qt::Key(key & ~Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
        // Each letter is "<first name> W." with its leading blank, for example "Mario W.".
        Type(QStringLiteral(" W."));
        Scope(3);
        Merge();
        QCOMPARE(Letters(), QStringLiteral("Mario W.\nAnna W.\nLuca W.\n "));
        // The typed text did not become part of the field: the one NOME field holds only "Luca".
        QCOMPARE(Window()->TemplateFields().fieldTexts(QStringLiteral("MERGE_NOME")), QStringList{QStringLiteral("Luca")});
    }

    void nullAndEmptyValues()
    {
        // Contact 1 has a NULL first name, 2 an empty one, and 3 a NULL last name.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, firstName, lastName) "
                                               "VALUES (1, 1, NULL, 'Nullo'), (2, 1, '', 'Vuoto'), (3, 1, 'Ada', NULL)"));
        Type(QStringLiteral("["));
        Field("Nome");
        Type(QStringLiteral("]["));
        Field("Cognome");
        Type(QStringLiteral("]"));
        Scope(3);
        // Twice: a field emptied by one contact is filled again by the next run.
        Merge();
        Merge();
        // A NULL value shows as one blank ("[ ]"), while an empty string shows nothing ("[]").
        QCOMPARE(Letters(), QStringLiteral("[ ][Nullo]\n[][Vuoto]\n[Ada][ ]\n "));
        QVERIFY(!Window()->LettersEditor()->document()->toPlainText().contains(MergeFieldIndex::EmptyMark));
    }

    void scopes_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("letters");
        QTest::newRow("selected") << 1 << "Mario\nLuca\n ";
        QTest::newRow("filter") << 2 << "Anna\n ";
        QTest::newRow("all") << 3 << "Mario\nAnna\nLuca\n ";
    }
    void scopes()
    {
        QFETCH(int, scope);
        QFETCH(QString, letters);
        AddPeople();
        // The list must show its shipped columns before its rows can be selected by position.
        ContactListTest::UseShippedColumns();
        // The list shows 3, 2, 1: rows 0 and 2 are Verdi and Rossi.
        QTableView *grid = Forms::get<frmContactList>()->Grid();
        // Rows 0 and 2 of the list are Verdi and Rossi. Their letters come out as Mario then Luca.
        grid->selectionModel()->select(grid->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        grid->selectionModel()->select(grid->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The filter keeps Torino only, that is Anna, but only scope 2 reads it.
        gobjViewFilter->SQLcontactFilter = {cViewFilter::BaseCondition + QStringLiteral(" AND ( tab_contact.city = ? ) "), {"Torino"}};
        Field("Nome");
        Scope(scope);
        Merge();
        QCOMPARE(Letters(), letters);
    }

    void nothingToMerge()
    {
        AddPeople();
        Field("Nome");
        Scope(3);
        // The first run gives letters whose HTML the refused runs below must leave unchanged.
        Merge();
        const QString before = Window()->LettersEditor()->toHtml();
        // No row selected: the warning alone, the letters as they were.
        Scope(1);
        Forms::get<frmContactList>()->Grid()->clearSelection();
        // The OK queued by Merge answers the warning instead of a completion box.
        Merge(false);
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Nessun contatto selezionato!")});
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));
        QCOMPARE(Window()->LettersEditor()->toHtml(), before);
        // A filter that finds nobody: one blank, and the run still reports its end.
        gobjViewFilter->SQLcontactFilter = {cViewFilter::BaseCondition + QStringLiteral(" AND ( tab_contact.city = ? ) "), {"Bari"}};
        Scope(2);
        Merge();
        // The letters become a single blank, and Merge() still expects the completion box.
        QCOMPARE(Window()->LettersEditor()->toPlainText(), QStringLiteral(" "));
    }

    void failedQueryKeepsTheLetters()
    {
        AddPeople();
        Field("Cognome");
        Scope(3);
        Merge();
        const QString before = Window()->LettersEditor()->toHtml();
        // Renaming the table makes the merge query fail after the earlier letters exist.
        MainWindowFixture::exec(QStringLiteral("ALTER TABLE tab_contact RENAME TO tab_contactGone"));
        Merge(false);
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        // The error text begins "Error in cmdMerge_Click: " and is shown with the critical icon;
        // the letters keep their HTML.
        QVERIFY2(m_fx->boxes.texts().first().startsWith(QStringLiteral("Error in cmdMerge_Click: ")),
                 qPrintable(m_fx->boxes.texts().first()));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbCritical));
        QCOMPARE(Window()->LettersEditor()->toHtml(), before);
    }

    void previewGivesOnePagePerContact()
    {
        AddPeople();
        // The template reads "Gentile <Nome> <Cognome>", then a line with <Citta>.
        Type(QStringLiteral("Gentile "));
        Field("Nome");
        Type(QStringLiteral(" "));
        Field("Cognome");
        QTest::keyClick(Template(), Qt::Key_Return);
        Field("Citta");
        Scope(3);
        Merge();
        const QString pdf = m_fx->dir.file(QStringLiteral("lettere.pdf"));
        QString caption;
        // The hook receives the preview's caption and returns the path to write the PDF to,
        // instead of showing a preview.
        PrintPreview::SetPdfHook([&](const QString &c) { caption = c; return pdf; });
        Control<QToolBar>("Toolbar2")->findChild<QAction *>(QStringLiteral("PrintPreview"))->trigger();
        QCOMPARE(caption, QStringLiteral("Anteprima di stampa"));
        // pdfinfo must report three pages, one per contact.
        QVERIFY(Run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
        const QStringList expected = {"Gentile Mario Rossi\nRoma", "Gentile Anna Bianchi\nTorino", "Gentile Luca Verdi\nMilano"};
        for (int page = 1; page <= 3; ++page) {
            // Each page is extracted alone; simplified() makes the comparison ignore layout
            // spacing.
            const QString text = Run(QStringLiteral("pdftotext"), {"-layout", "-f", QString::number(page), "-l",
                                                                  QString::number(page), pdf, "-"});
            QCOMPARE(text.simplified(), QString(expected[page - 1]).simplified());
        }
        // "Stampa" prints the same pages on the printer chosen in its dialog.
        const QString printed = m_fx->dir.file(QStringLiteral("stampa.pdf"));
        // The printer dialog is answered with a file path, so the printed output can be read back
        // as PDF.
        m_fx->dialogs.answerPath(printed);
        Control<QToolBar>("Toolbar2")->findChild<QAction *>(QStringLiteral("Print"))->trigger();
        QCOMPARE(m_fx->dialogs.requests().last().kind, CommonDialogKind::Printer);
        // The printed pages must hold the same text as the preview's.
        QCOMPARE(Run(QStringLiteral("pdftotext"), {printed, "-"}).simplified(),
                 Run(QStringLiteral("pdftotext"), {pdf, "-"}).simplified());
        // The template afterwards: the last contact's data.
        QCOMPARE(MergeFieldIndex::ShownText(Template()->toPlainText()), QStringLiteral("Gentile Luca Verdi\nMilano"));
    }

    // Letters too many to be laid out on the printer's pages are not printed at all: a box says
    // so and the earlier file stays, where they used to come out as one empty page. Fewer, up
    // to near that bound, print whole.
    void lettersTooLongToPrintKeepTheEarlierFile_data()
    {
        // Each row gives the contacts to insert, the template lines after the field, the toolbar
        // action to trigger, and the box expected (empty means none).
        QTest::addColumn<int>("contacts");
        QTest::addColumn<int>("lines");     // of the template, after the field
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        const QString tooLong = QStringLiteral("Impossibile stampare le lettere: il documento è troppo lungo per essere impaginato.");
        // One page each: three thousand pages are beyond what one document lays out at 1200 dpi,
        // and are printed in groups.
        QTest::newRow("anteprima, 3000") << 3000 << 0 << QStringLiteral("PrintPreview") << QString();
        QTest::newRow("stampa, 3000") << 3000 << 0 << QStringLiteral("Print") << QString();
        QTest::newRow("anteprima, 2000") << 2000 << 0 << QStringLiteral("PrintPreview") << QString();
        // One letter of some 3,300 pages cannot be split.
        QTest::newRow("anteprima, una lettera troppo lunga") << 1 << 200000 << QStringLiteral("PrintPreview") << tooLong;
        QTest::newRow("stampa, una lettera troppo lunga")
            << 1 << 200000 << QStringLiteral("Print") << QStringLiteral("Error in Toolbar2_ButtonClick: ") + tooLong;
    }
    void lettersTooLongToPrintKeepTheEarlierFile()
    {
        QFETCH(int, contacts);
        QFETCH(int, lines);
        QFETCH(QString, button);
        QFETCH(QString, box);
        // A recursive query inserts contacts 1 to n with last names "Rossi1" to "Rossin", so
        // contact i's letter is on page i.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName) "
                                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                               "SELECT i, 1, 'Rossi' || i FROM n"),
                                {contacts});
        Type(QStringLiteral("Spett. "));
        Field("Cognome");
        if (lines > 0)
            Template()->textCursor().insertText(QStringLiteral("\nx").repeated(lines));
        Scope(3);
        Merge();
        const QString pdf = m_fx->dir.file(QStringLiteral("lettere.pdf"));
        {
            // An earlier 15-byte file, which a refused print must leave untouched.
            QFile earlier(pdf);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            QCOMPARE(earlier.write("lettere di ieri"), 15);
        }
        PrintPreview::SetPdfHook([&](const QString &) { return pdf; });
        // For Print, the printer dialog answers with the same path the preview hook uses.
        if (button == QLatin1String("Print"))
            m_fx->dialogs.answerPath(pdf);
        m_fx->boxes.clear();
        m_fx->boxes.answer(vbOK);
        Control<QToolBar>("Toolbar2")->findChild<QAction *>(button)->trigger();
        // Only lettere.pdf is left in the folder: no partial or temporary files beside it.
        QCOMPARE(QDir(m_fx->dir.file(QString())).entryList({QStringLiteral("lettere*")}, QDir::Files), QStringList{"lettere.pdf"});
        if (box.isEmpty()) {
            QCOMPARE(m_fx->boxes.texts(), QStringList());
            QVERIFY(Run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(contacts))));
            // Each page holds its own letter, also where one group of letters ends and the next starts.
            for (const int page : {1, contacts / 2, contacts / 2 + 1, contacts}) {
                const QString number = QString::number(page);
                const QString text = Run(QStringLiteral("pdftotext"), {"-f", number, "-l", number, pdf, "-"}).simplified();
                QCOMPARE(text, QStringLiteral("Spett. Rossi") + number);
            }
            return;
        }
        QCOMPARE(m_fx->boxes.texts(), QStringList{box});
        QFile after(pdf);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), QByteArray("lettere di ieri"));
    }

    void saveWritesAnOdt()
    {
        AddPeople();
        Type(QStringLiteral("Spett. "));
        Field("RagioneSociale");
        Scope(3);
        Merge();
        // Given without an extension; the document is written to path plus ".odt".
        const QString path = m_fx->dir.file(QStringLiteral("lettere"));
        m_fx->dialogs.answerPath(path);
        Control<QToolBar>("Toolbar2")->findChild<QAction *>(QStringLiteral("SaveAs"))->trigger();
        QCOMPARE(m_fx->dialogs.requests().size(), 1);
        QCOMPARE(m_fx->dialogs.requests().first().title, QStringLiteral("Salva con nome"));
        QCOMPARE(m_fx->dialogs.requests().first().filter, QStringLiteral("Documento di testo (*.odt) |*.odt"));
        // Runs in Python: it pulls the text of each text:p element out of content.xml and prints
        // those beginning "Spett.", joined by bars.
        const QString script = QStringLiteral(
            "import re, sys, zipfile\n"
            "xml = zipfile.ZipFile(sys.argv[1]).read('content.xml').decode('utf-8')\n"
            "paras = [re.sub(r'<[^>]+>', '', p) for p in re.findall(r'<text:p[^>]*>(.*?)</text:p>', xml)]\n"
            "print('|'.join(p for p in paras if p.startswith('Spett.')))\n");
        const QString odt = path + QStringLiteral(".odt");
        QCOMPARE(Run(QStringLiteral("/usr/bin/python3"), {"-c", script, odt}).trimmed(),
                 QStringLiteral("Spett. Rossi Srl|Spett. Studio Bianchi|Spett. Verdi Spa"));
        // Every letter ends with a page break, the last one too: the paragraphs with their
        // text and whether a page break follows them, read with ElementTree.
        const QString breaks = QStringLiteral(
            "import sys, zipfile, xml.etree.ElementTree as ET\n"
            "ns = {'office': 'urn:oasis:names:tc:opendocument:xmlns:office:1.0',\n"
            "      'style': 'urn:oasis:names:tc:opendocument:xmlns:style:1.0',\n"
            "      'text': 'urn:oasis:names:tc:opendocument:xmlns:text:1.0',\n"
            "      'fo': 'urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0'}\n"
            "root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))\n"
            "paged = {s.get('{%s}name' % ns['style']) for s in root.iterfind('.//style:style', ns)\n"
            "         for p in s.iterfind('style:paragraph-properties', ns) if p.get('{%s}break-after' % ns['fo']) == 'page'}\n"
            "for p in root.iterfind('.//text:p', ns):\n"
            "    print(repr(''.join(p.itertext())), p.get('{%s}style-name' % ns['text']) in paged)\n");
        // The final single-blank paragraph has no break after it.
        QCOMPARE(Run(QStringLiteral("/usr/bin/python3"), {"-c", breaks, odt}),
                 QStringLiteral("'Spett. Rossi Srl' True\n'Spett. Studio Bianchi' True\n'Spett. Verdi Spa' True\n' ' False\n"));

        // Saving over it asks first; No keeps the file.
        Scope(1);
        // The file's bytes before the refused replacement, to compare after.
        const QByteArray before = [&] { QFile f(odt); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        m_fx->dialogs.answerPath(odt);
        m_fx->boxes.clear();
        // No answers the overwrite question, which names only the file, not its folder.
        m_fx->boxes.answer(vbNo);
        Control<QToolBar>("Toolbar2")->findChild<QAction *>(QStringLiteral("SaveAs"))->trigger();
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Il file lettere.odt esiste già. Sostituirlo?")});
        QFile f(odt);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // Replacing a document on a full disk: the box says why and the earlier document stays.
    void saveOnAFullDiskKeepsTheEarlierDocument()
    {
        FullDisk disk;
        // Skips the test when the full-disk mount is not there.
        QV_SKIP_UNLESS_MOUNTED(disk);
        // An empty path means the file could not be set up, and the test stops there.
        const QString odt = disk.fullWith(QStringLiteral("lettere.odt"), "lettere di ieri");
        QVERIFY(!odt.isEmpty());
        const auto before = disk.snapshot();
        AddPeople();
        Type(QStringLiteral("Spett. "));
        Field("RagioneSociale");
        Scope(3);
        Merge();
        m_fx->boxes.clear();
        m_fx->dialogs.answerPath(odt);
        // Queued in order: Yes to the replace question, then OK to the disk-full error.
        m_fx->boxes.answer(vbYes);
        m_fx->boxes.answer(vbOK);
        Control<QToolBar>("Toolbar2")->findChild<QAction *>(QStringLiteral("SaveAs"))->trigger();
        QCOMPARE(m_fx->boxes.texts(),
                 (QStringList{QStringLiteral("Il file lettere.odt esiste già. Sostituirlo?"),
                              QStringLiteral("Error in Toolbar2_ButtonClick: Impossibile scrivere il file \"%1\": il disco è "
                                             "pieno.").arg(odt)}));
        // The disk's contents must be exactly as before the save was tried.
        QCOMPARE(disk.snapshot(), before);
    }

    void helpBox()
    {
        m_fx->boxes.answer(vbOK);
        Control<QAbstractButton>("cmdHelp")->click();
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbInformation));
        // The help text uses \r\n line breaks and an ellipsis character after the button names.
        QCOMPARE(m_fx->boxes.boxes().first().text,
                 QStringLiteral("1 - Scrivere la propria lettera nella sezione superiore.\r\n"
                                "2 - Utilizzare i bottoni 'Titolo', 'Nome', 'Cognome', \u2026 per inserire i corrispondenti "
                                "campi nella lettera.\r\n"
                                "3 - Indicare se le lettere dovranno essere generate per gli utenti selezionati, per gli "
                                "utenti presenti nel filtro o per tutti gli utenti presenti in archivio.\r\n"
                                "4 - Fare clic sul tasto 'Genera'\r\n\r\n"
                                "Verrà creata una lettera per ogni singolo utente selezionato.\r\n"));
    }

    void splitterBounds_data()
    {
        // The main window's height, where the bar is released (twips from the window's top) and
        // where it stays: "bottom" is the window's height less 1000 twips.
        QTest::addColumn<int>("mainHeight");
        QTest::addColumn<int>("releaseAt");
        QTest::addColumn<QString>("endsAt");
        // mainHeight is in pixels, passed straight to resize, while releaseAt and endsAt are in
        // twips. The top bound is 1000 twips.
        QTest::newRow("inside") << 800 << 3000 << "3000";
        QTest::newRow("too high") << 800 << 400 << "1000";
        QTest::newRow("too low") << 800 << 100000 << "bottom";
        // Zero resizes the Lettere window itself to 1800 twips. The bottom bound, 1800 − 1000 =
        // 800 twips, is then above the 1000-twip top bound, and the row expects the bottom bound
        // to win.
        QTest::newRow("window lower than both bounds") << 0 << 1500 << "bottom";
    }
    void splitterBounds()
    {
        QFETCH(int, mainHeight);
        QFETCH(int, releaseAt);
        QFETCH(QString, endsAt);
        m_fx->main->show();
        frmLettere *window = Window();
        if (mainHeight > 0) {
            m_fx->main->resize(1000, mainHeight);
        } else {
            // The main window does not get that low: the section view alone is made lower.
            window->resize(window->width(), TwipsToPixels(1800));
            QCOMPARE(window->height(), TwipsToPixels(1800));
        }
        auto *bar = Control<QFrame>("hSplitter");
        // The lowest place the bar may stay: the window's height less 1000 twips.
        const int bottom = window->height() - TwipsToPixels(1000);
        // The drag target is capped at 200 pixels below the window's height.
        const int target = std::min(TwipsToPixels(releaseAt), window->height() + 200);
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(10, 2));
        // The move is relative to the bar, so adding target − bar->y() brings the bar's top to
        // target. While dragging, the bar follows without bounds.
        QTest::mouseMove(bar, QPoint(10, target - bar->y()));
        QCOMPARE(bar->y(), target);
        // Only on release is the bar clamped between the bounds.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(10, 0));
        const int expected = endsAt == QLatin1String("bottom") ? bottom : TwipsToPixels(endsAt.toInt());
        QCOMPARE(bar->y(), expected);
        if (mainHeight == 0)
            return;
        // The panes follow the bar.
        auto *top = Control<QWidget>("picTop");
        auto *lower = Control<QWidget>("picBottom");
        // The top pane ends where the bar starts. The lower pane starts below the bar and reaches
        // the window's bottom.
        QCOMPARE(top->geometry().bottom() + 1, expected);
        QCOMPARE(lower->y(), expected + bar->height());
        QCOMPARE(lower->geometry().bottom() + 1, window->height());
    }
};

QV_TEST(TestfrmLettere)
#include "tst_frmLettere.moc"
