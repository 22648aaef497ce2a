// The import grid's tools and the duplicate searches, driven through the window's commands.
#include "FullDisk.h"
#include "ImportFixture.h"
#include "QvTest.h"
#include "XlsxSheet.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/MsgBox.h"
#include "transfer/frmContactImportModify.h"

#include <QKeyEvent>
#include <algorithm>
#include <QLabel>

namespace {

// Reads rows 1 through rows() of one column, 1-based and in row order, so a single QCOMPARE checks
// both which texts a tool left and the order it left them in; an empty grid gives an empty list.
QStringList ColumnTexts(const SpreadModel *cells, int column)
{
    QStringList texts;
    for (int r = 1; r <= cells->rows(); ++r)
        texts << cells->Text(r, column);
    return texts;
}

} // namespace

class TestImportGridTools : public QObject
{
    Q_OBJECT

    std::optional<ImportFixture> f;

    // Runs a command by its key through the window's tool-click handler, so each test drives the
    // grid as a toolbar click would, without a real widget click.
    void command(const char *tool) { f->window->ABContactImport_ToolClick(QLatin1String(tool)); }
    // Clears first, so the selection is exactly the given rows and never a union with what an
    // earlier step or search left selected.
    void select(const std::vector<int> &rows)
    {
        f->window->fpSpread1->ClearRowSelection();
        f->window->fpSpread1->AddRowsToSelection(rows);
    }
    std::vector<int> selected() const { return f->window->fpSpread1->SelectedRows(); }

private Q_SLOTS:
    // A fresh fixture for each test function, so grid contents, queued box answers and database
    // rows never carry over from one test to the next.
    void init() { f.emplace(); }
    void cleanup()
    {
        // The check runs before reset(), while the fixture and its recorded boxes still exist; any
        // box shown with no queued answer fails the test here.
        f->verifyNoUnexpected();
        f.reset();
    }

    void deleteRows()
    {
        QByteArray text;
        for (int i = 1; i <= 10; ++i)
            text += QByteArray::number(i) + "\n";
        f->load(text);
        // The answer is queued before the command because the box is answered from the queue when
        // it appears; with nothing selected, only this one box is shown.
        f->boxes.answer(vbOK);
        command("miFieldDeleteRow");
        QCOMPARE(f->boxes.texts(), QStringList{QStringLiteral("Nessun elemento selezionato")});
        select({2, 5, 9});
        f->boxes.answer(vbOK);
        // Box 1 reports the count and box 2 asks for confirmation; answering No leaves all 10 rows
        // in place.
        f->boxes.answer(vbNo);
        command("miFieldDeleteRow");
        QCOMPARE(f->cells()->rows(), 10);
        // The confirmation box is the third box recorded so far (index 2), after the "nothing
        // selected" box and the count box.
        QCOMPARE(f->boxes.boxes().at(2).defaultButton, 2);
        QCOMPARE(f->boxes.boxes().at(2).title, QStringLiteral("Conferma eliminazione "));
        f->boxes.answer(vbOK);
        f->boxes.answer(vbYes);
        command("miFieldDeleteRow");
        // Index 3 is the count box of this third run, recorded after the three boxes of the first
        // two runs.
        QCOMPARE(f->boxes.texts().at(3), QStringLiteral("Elementi selezionati: 3"));
        // Rows 2, 5 and 9 of 1..10 are removed, and the rows below them move up.
        QCOMPARE(ColumnTexts(f->cells(), 1), (QStringList{"1", "3", "4", "6", "7", "8", "10"}));
    }

    void columnTools()
    {
        f->load("a;b;c;d;e\n");
        f->map({{1, "k1"}, {2, "k2"}, {3, "k3"}, {4, "k4"}, {5, "k5"}});
        // No click yet: the column tools leave the grid alone.
        command("miFieldDeleteCol");
        QCOMPARE(f->cells()->columns(), 5);
        // Column 2, row 1 becomes the current column; with no click first, the delete above was
        // ignored.
        f->window->fpSpread1_Click(2, 1);
        command("miFieldDeleteCol");
        // The second delete removes the column that moved into place 2 (originally column 3),
        // leaving a, d, e; Tag(2) is "k4", so each tag moves with its column.
        command("miFieldDeleteCol");
        QCOMPARE(f->cells()->columns(), 3);
        QCOMPARE(f->cells()->Text(1, 2), QStringLiteral("d"));
        QCOMPARE(f->cells()->Tag(2), QStringLiteral("k4"));
        // A right click on a data row then "Elimina campo" takes the right-clicked column.
        f->window->fpSpread1_Click(1, 1);
        // The left click picked column 1, but the right click on column 3 decides which column the
        // menu deletes: "e" goes, leaving a, d.
        f->window->fpSpread1_RightClick(3, 1);
        f->window->commandBar()->tool(QStringLiteral("mnuField"), QStringLiteral("miFieldDeleteCol"))->trigger();
        QCOMPARE(f->cells()->columns(), 2);
        QCOMPARE(f->cells()->Text(1, 2), QStringLiteral("d"));
        // A right click on a header makes it the field dialog's column.
        f->window->fpSpread1_RightClick(2, 0);
        // Row 0 is the header row; a right click there sets the active column without deleting
        // anything.
        QCOMPARE(f->window->fpSpread1->ActiveColumn(), 2);
    }

    void sortCommands()
    {
        f->load("b;1\na;2\nc;3\n");
        // A click on the header (row 0) of column 1 picks the sort column for both sort commands
        // below.
        f->window->fpSpread1_Click(1, 0);
        command("miColumnsOrderDesc");
        // Descending on column 1 gives c, b, a, so column 2 follows as 3, 1, 2: whole rows move
        // together.
        QCOMPARE(ColumnTexts(f->cells(), 2), (QStringList{"3", "1", "2"}));
        command("miColumnsOrderAsc");
        QCOMPARE(ColumnTexts(f->cells(), 1), (QStringList{"a", "b", "c"}));
    }

    void replaceAndClear()
    {
        f->load("Via Roma via;x\nVIA Po;y\nCorso;z\n");
        f->map({{1, QStringLiteral("address")}});
        // A click on a data cell opens the field dialog for that column, as its label "Colonna: 1"
        // shows.
        f->window->fpSpread1_Click(1, 2);
        auto *dialog = Forms::get<frmContactImportModify>();
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("lblDetail"))->text(), QStringLiteral("Colonna: 1"));
        auto *from = dialog->findChild<QLineEdit *>(QStringLiteral("txtReplaceFrom"));
        auto *with = dialog->findChild<QLineEdit *>(QStringLiteral("txtReplaceWith"));
        f->boxes.answer(vbOK);
        from->setText(QStringLiteral("via"));
        dialog->ModifyField();
        QCOMPARE(f->boxes.texts(), QStringList{QStringLiteral("Nessun elemento selezionato")});
        select({1, 2});
        with->setText(QStringLiteral("V."));
        // The match ignores case and replaces every occurrence in each selected row: "Via Roma
        // via" becomes "V. Roma V.", "VIA Po" becomes "V. Po", and unselected "Corso" stays.
        dialog->ModifyField();
        QCOMPARE(ColumnTexts(f->cells(), 1), (QStringList{"V. Roma V.", "V. Po", "Corso"}));
        from->clear();
        dialog->findChild<QRadioButton *>(QStringLiteral("optTarget(1)"))->setChecked(true);
        // An empty search text with the second target option changes nothing.
        dialog->ModifyField();
        QCOMPARE(ColumnTexts(f->cells(), 1), (QStringList{"V. Roma V.", "V. Po", "Corso"}));
        // Clear empties column 1 in all three rows, the unselected row 3 included, and leaves the
        // other column and the column's tag as they were.
        dialog->ClearField();
        QCOMPARE(ColumnTexts(f->cells(), 1), (QStringList{"", "", ""}));
        QCOMPARE(ColumnTexts(f->cells(), 2), (QStringList{"x", "y", "z"}));
        QCOMPARE(f->cells()->Tag(1), QStringLiteral("address"));
        // Closes the dialog before the fixture is torn down in cleanup.
        dialog->Unload();
    }

    void exportSelectedRows()
    {
        f->load("uno;1\ndue;2\ntre;3\n");
        f->map({{1, QStringLiteral("lastName")}});
        select({1, 3});
        const QString file = f->dir.file(QStringLiteral("scelti.xlsx"));
        // The save-path answer is queued like a box answer; the export's file dialog takes it.
        f->dialogs.answerPath(file);
        f->boxes.answer(vbOK);
        command("miFieldExportSelectedToXLS");
        QCOMPARE(f->dialogs.requests().last().filter, QStringLiteral("File Excel (*.XLSX) |*.XLSX"));
        QCOMPARE(f->boxes.texts(), QStringList{QStringLiteral("Esportazione file Excel completata.")});
        // The sheet holds a title row, then only the selected rows 1 and 3, with no caption row.
        QCOMPARE(XlsxSheet::Read(file), (QList<QStringList>{{"Foglio 1 di Quorvanta "}, {"uno", "1"}, {"tre", "3"}}));
        // The export keeps the grid's selection as it was.
        QCOMPARE(selected(), (std::vector<int>{1, 3}));

        // A cancelled file dialog gives the failure box that asks for a file.
        f->dialogs.answerCancel();
        f->boxes.answer(vbOK);
        command("miFieldExportSelectedToXLS");
        QCOMPARE(f->boxes.texts().last(),
                 QStringLiteral("Esportazione file Excel FALLITA. E' necessario indicare un file per l'esportazione!"));
        f->dialogs.answerPath(f->dir.file(QStringLiteral("no/such/folder/x.xlsx")));
        f->boxes.answer(vbOK);
        command("miFieldExportSelectedToXLS");
        QCOMPARE(f->boxes.texts().last(), QStringLiteral("Esportazione file Excel FALLITA.\r\nImpossibile scrivere il file "
                                                         "\"%1\": la cartella non esiste.")
                                              .arg(f->dir.file(QStringLiteral("no/such/folder/x.xlsx"))));
        // A failure box shows the critical icon.
        QCOMPARE(f->boxes.boxes().last().icon, int(vbCritical));
    }

    // On a full disk the file already there stays as it was, nothing is left beside it, and the
    // box says why.
    void exportOnAFullDisk()
    {
        FullDisk disk;
        // Skips the test when the full-disk volume is not mounted.
        QV_SKIP_UNLESS_MOUNTED(disk);
        f->load("uno;1\ndue;2\n");
        select({1, 2});
        const QString file = disk.fullWith(QStringLiteral("scelti.xlsx"), "earlier export");
        // An empty path means the full disk could not be prepared with the earlier file on it.
        QVERIFY(!file.isEmpty());
        const auto before = disk.snapshot();
        f->dialogs.answerPath(file);
        f->boxes.answer(vbOK);
        command("miFieldExportSelectedToXLS");
        QCOMPARE(f->boxes.texts(), QStringList{QStringLiteral("Esportazione file Excel FALLITA.\r\nImpossibile scrivere il "
                                                              "file \"%1\": il disco è pieno.").arg(file)});
        QCOMPARE(f->boxes.boxes().last().title, QStringLiteral("Esportazione contatti fallita"));
        // An equal snapshot shows the earlier file is unchanged and that no partial or temporary
        // file was left on the disk.
        QCOMPARE(disk.snapshot(), before);
    }

    // A cell that starts with a byte-order mark shows it, as the import stores it; a cell longer
    // than a sheet's cell holds is cut in the file and named as the grid shows it.
    void exportedAndShownAsStored()
    {
        const QString bom(QChar(0xFEFF));
        f->load("\xEF\xBB\xBF" "Alfa;x\n\xEF\xBB\xBFZeta;" + QByteArray(40000, 'z') + "\n");
        f->map({{2, QStringLiteral("note")}});
        const QAbstractItemModel *grid = f->window->fpSpread1->model();
        QCOMPARE(grid->index(1, 0).data().toString(), bom + "Zeta");
        QCOMPARE(grid->index(0, 0).data().toString(), QStringLiteral("Alfa"));
        select({2});
        const QString file = f->dir.file(QStringLiteral("lunghe.xlsx"));
        f->dialogs.answerPath(file);
        f->boxes.answer(vbOK);
        // Two OK answers: one for the completion box and one for the warning about cut cells.
        f->boxes.answer(vbOK);
        command("miFieldExportSelectedToXLS");
        QCOMPARE(f->boxes.texts(),
                 (QStringList{QStringLiteral("Esportazione file Excel completata."),
                              QStringLiteral("Attenzione: una cella di Excel contiene al massimo 32.767 caratteri; nel file "
                                             "sono state troncate le celle seguenti:\r\nriga 2, colonna 2 (note)")}));
        // The 40000-character cell is cut to 32767 in the file, while the byte-order mark before
        // "Zeta" is written as it stands.
        QCOMPARE(XlsxSheet::Read(file), (QList<QStringList>{{"Foglio 1 di Quorvanta "}, {bom + "Zeta", QString(32767, u'z')}}));
    }

    void emailSearch()
    {
        f->exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 's')"));
        f->exec(QStringLiteral("INSERT INTO tab_contact (contactSourceID, email) VALUES "
                               "(1, 'Anna@Example.it'), (1, ' spazio@x.it'), (1, ''), (1, NULL)"));
        f->load("x;  anna@EXAMPLE.it \ny;spazio@x.it\nz;\nw;nuovo@x.it\n");
        f->boxes.answer(vbOK);
        command("miFieldCheckDoublesEmail");
        // Before any column is mapped to email, the search stops at this box.
        QCOMPARE(f->boxes.texts(), QStringList{QStringLiteral("Il campo email non è stato definito per l'importazione")});
        f->boxes.clear();
        // A tag with surrounding blanks and different case is still taken as the email column.
        f->map({{2, QStringLiteral(" Email ")}});
        select({3, 4});
        f->boxes.answer(vbOK);
        f->boxes.answer(vbOK);
        command("miFieldCheckDoublesEmail");
        QCOMPARE(f->boxes.texts(), (QStringList{"Posizione email in colonna: 2", "Duplicati selezionati: 1"}));
        // Row 1 was never selected, yet it replaces the selection of rows 3 and 4, so the search
        // covers the whole grid.
        QCOMPARE(selected(), std::vector<int>{1});
        QCOMPARE(f->window->StatusText(), QStringLiteral("Importazione contatti"));
        // After the search, the status text is back to its default and the grid is enabled again.
        QVERIFY(f->window->fpSpread1->isEnabled());

        f->exec(QStringLiteral("DELETE FROM tab_contact"));
        f->boxes.clear();
        f->boxes.answer(vbOK);
        f->boxes.answer(vbOK);
        command("miFieldCheckDoublesEmail");
        // With the table emptied, the second box reports that there are no duplicates.
        QCOMPARE(f->boxes.texts().last(), QStringLiteral("Nessun duplicato presente nella lista di importazione selezionata."));
    }

    // The rows are looked up in blocks: duplicates at the first and last row of a block and of
    // the grid are each found once, on their own rows.
    void emailSearchAcrossBlocks()
    {
        f->exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 's')"));
        f->exec(QStringLiteral("INSERT INTO tab_contact (contactSourceID, email) VALUES (1, 'd@x.it')"));
        const std::vector<int> doubles{1, 16, 17, 32, 33, 40};
        QByteArray file;
        for (int r = 1; r <= 40; ++r)
            file += std::count(doubles.begin(), doubles.end(), r) ? QByteArray("D@X.IT\n") : "r" + QByteArray::number(r) + "@x.it\n";
        f->load(file);
        f->map({{1, QStringLiteral("email")}});
        f->boxes.answer(vbOK);
        f->boxes.answer(vbOK);
        command("miFieldCheckDoublesEmail");
        QCOMPARE(f->boxes.texts().last(), QStringLiteral("Duplicati selezionati: 6"));
        QCOMPARE(selected(), doubles);
    }

    void nameSearch()
    {
        f->exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 's')"));
        f->exec(QStringLiteral("INSERT INTO tab_contact (contactSourceID, lastName, firstName) VALUES "
                               "(1, 'De Rossi', 'Anna Maria'), (1, 'Verdi Gian', 'Luca'), (1, 'DeRossi', 'Pia'), "
                               "(1, 'Solo', NULL), (1, '', 'Vuoto')"));
        f->load("de rossi;ANNA MARIA\nVerdi;Gian Luca\nDe Rossi;Pia\nSolo;\n;Vuoto\n");
        // Both columns are mapped to firstName, so the first search stops at the box saying the
        // last-name field is missing.
        f->map({{1, QStringLiteral("firstName")}, {2, QStringLiteral("firstName")}});
        f->boxes.answer(vbOK);
        command("miFieldCheckDoublesName");
        // Column 1 becomes lastName, and column 2 stays firstName.
        f->map({{1, QStringLiteral("lastName")}});
        f->boxes.answer(vbOK);
        f->boxes.answer(vbOK);
        command("miFieldCheckDoublesName");
        QCOMPARE(f->boxes.texts(), (QStringList{"Il campo 'Cognome' non è stato definito per l'importazione",
                                                "Posizione 'Cognone' in colonna: 1\r\nPosizione 'Nome' in colonna: 2",
                                                "Duplicati selezionati: 2"}));
        // Row 1 matches regardless of case, and row 2 matches although the stored split between
        // last and first name differs; "De Rossi" does not match "DeRossi", and the rows with an
        // empty part are not selected even though the table holds the same values.
        QCOMPARE(selected(), (std::vector<int>{1, 2}));
    }

    void escStopsASearch()
    {
        f->exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 's')"));
        f->exec(QStringLiteral("INSERT INTO tab_contact (contactSourceID, email) VALUES (1, 'a@x.it')"));
        f->load("a@x.it\nb@x.it\na@x.it\na@x.it\n");
        f->map({{1, QStringLiteral("email")}});
        // An Esc before the search does not stop it.
        QKeyEvent early(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(f->control<QLineEdit>("txtFileName"), &early);
        // An Esc sets the flag even with no search running; the search then runs all the same, so
        // the flag is cleared when a search starts.
        QVERIFY(f->window->blnDoublesSearchStopped);
        // The hook runs for each row the search visits; at row 2 it sends Esc from a different
        // field of the window.
        ProgressPump::SetEveryRowForTests([&](int row) {
            if (row == 2) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(f->control<QLineEdit>("txtContactSource"), &esc);
            }
        });
        f->boxes.answer(vbOK);
        f->boxes.answer(vbOK);
        command("miFieldCheckDoublesEmail");
        QCOMPARE(f->boxes.texts(), (QStringList{"Posizione email in colonna: 1", "Ricerca duplicati email interrotta dall'utente!"}));
        // Only row 1, found before the stop, is selected; the matching rows 3 and 4 are never
        // reached.
        QCOMPARE(selected(), std::vector<int>{1});
        // The flag is cleared again once the interrupted search ends, and the grid and status text
        // are restored.
        QVERIFY(!f->window->blnDoublesSearchStopped);
        QVERIFY(f->window->fpSpread1->isEnabled());
        QCOMPARE(f->window->StatusText(), QStringLiteral("Importazione contatti"));
    }
};

QV_TEST(TestImportGridTools)
#include "tst_ImportGridTools.moc"
