// The text import window driven as a user drives it: a file loaded, columns mapped, the checks
// before a run, the run's values, stops and failures.
#include "ImportFixture.h"
#include "QvTest.h"
#include "common/DateText.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/MsgBox.h"
#include "transfer/frmContactImportSelection.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>

// Each test function gets its own ImportFixture. It is held in an optional so that init can build
// it and cleanup can check it and then destroy it before the next test starts.
class TestfrmContactImport : public QObject
{
    Q_OBJECT

    std::optional<ImportFixture> f;

private Q_SLOTS:
    void init() { f.emplace(); }
    void cleanup()
    {
        // The check runs before reset because the recorded boxes live in the fixture and are gone
        // once it is destroyed.
        f->verifyNoUnexpected();
        f.reset();
    }

    // Moving the active cell to column 3 and then fetching the selection dialog shows which column
    // it works on. Confirming with index 2 writes the key into the column's Tag and the label into
    // its Caption.
    void fieldDialogWritesTheHeader()
    {
        f->load("a;b;c\n");
        f->window->fpSpread1->SetActiveCell(1, 3);
        auto *dialog = Forms::get<frmContactImportSelection>();
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("lblDetail"))->text(), QStringLiteral("Colonna: 3"));
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("cboDestinationField"));
        // The list holds 24 destination fields, and a column with no mapping starts on the first
        // one.
        QCOMPARE(combo->count(), 24);
        QCOMPARE(combo->currentText(), QStringLiteral("Titolo"));
        // Index 2 is the "lastName" field, shown as "Cognome", as the next two checks confirm.
        combo->setCurrentIndex(2);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        QCOMPARE(f->cells()->Tag(3), QStringLiteral("lastName"));
        QCOMPARE(f->cells()->Caption(3), QStringLiteral("Cognome"));

        // Opened again: the label names the field, the list starts at "Titolo" again.
        dialog = Forms::get<frmContactImportSelection>();
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("lblDetail"))->text(), QStringLiteral("Colonna: 3 (Cognome)"));
        // Unchecking chkInclude and confirming removes the mapping. It leaves an empty Tag and a
        // one-space Caption, not an empty caption.
        dialog->findChild<QCheckBox *>(QStringLiteral("chkInclude"))->setChecked(false);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        QCOMPARE(f->cells()->Tag(3), QString());
        QCOMPARE(f->cells()->Caption(3), QStringLiteral(" "));

        // "Nazione" warns each time.
        f->window->fpSpread1->SetActiveCell(0, 1);
        // There are two rounds, each choosing index 8 with one vbOK queued. Both answers being
        // used, and two recorded texts, shows that the warning appears on every pick and not only
        // on the first.
        for (int i = 0; i < 2; ++i) {
            f->boxes.answer(vbOK);
            dialog = Forms::get<frmContactImportSelection>();
            dialog->findChild<QComboBox *>(QStringLiteral("cboDestinationField"))->setCurrentIndex(8);
            dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        }
        QCOMPARE(f->boxes.texts().size(), 2);
        // The text is matched exactly as the window writes it, doubled space included.
        QVERIFY(f->boxes.texts().at(1).startsWith(QStringLiteral("Attenzione: Il contenuto del campo nazione deve essere lungo al  massimo 3")));
        // The warning does not block the choice: column 1 still takes the "country" key.
        QCOMPARE(f->cells()->Tag(1), QStringLiteral("country"));
    }

    void fieldMapAndStartChecks()
    {
        f->load("a;b;c;d;e\n");
        // map takes column-key pairs. FieldMapText lists them as "column,key" joined by "|" in
        // column order.
        f->map({{2, QStringLiteral("lastName")}, {3, QStringLiteral("firstName")}, {5, QStringLiteral("email")}});
        QCOMPARE(f->window->FieldMapText(), QStringLiteral("2,lastName|3,firstName|5,email"));
        // A later map call adds column 4 beside the earlier pairs instead of replacing them. One
        // key may sit on two columns, as email on 4 and 5 shows.
        f->map({{4, QStringLiteral("email")}});
        QCOMPARE(f->window->FieldMapText(), QStringLiteral("2,lastName|3,firstName|4,email|5,email"));

        // This warning is expected twice. It appears once for a name that is only blanks and once
        // for choosing an existing source with nothing picked in its list.
        const QString noSource = QStringLiteral("Attenzione: è necessario indicare una descrizione per la fonte del contatto.");
        f->boxes.answer(vbOK);
        // Three spaces count as no name, so the start is refused.
        f->start(QStringLiteral("   "));
        f->boxes.answer(vbOK);
        // Option 2 (existing source) with no entry chosen in cboContactSource is also refused.
        f->control<QRadioButton>("optContactSource(2)")->click();
        f->control<QPushButton>("cmdStart")->click();
        f->control<QRadioButton>("optContactSource(1)")->click();
        // Back on option 1, every Tag of the five columns is cleared, so the start passes the
        // source check and stops at the missing destination field.
        for (int c = 1; c <= 5; ++c)
            f->cells()->SetTag(c, QString());
        f->boxes.answer(vbOK);
        f->start();
        QCOMPARE(f->boxes.texts(), (QStringList{noSource, noSource, QStringLiteral("Attenzione: selezionare almeno un campo destinazione.")}));
        // None of the three refused starts creates a source row.
        QCOMPARE(f->scalar(QStringLiteral("SELECT count(*) FROM tab_contactSource")).toInt(), 0);
    }

    void newAndExistingSource()
    {
        // Source 7 is inserted before the window is rebuilt, so the window's source list, filled
        // when it loads, contains it.
        f->exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (7, 'Fiera')"));
        Forms::unloadAll();
        f->window = Forms::get<frmContactImport>();
        f->load("Rossi\nBianchi\n");
        f->map({{1, QStringLiteral("lastName")}});
        f->boxes.answer(vbOK);
        f->start(QStringLiteral("Nuova fiera"));
        const QString description =
            f->scalar(QStringLiteral("SELECT description FROM tab_contactSource WHERE name = 'Nuova fiera'")).toString();
        // "Importazione del " is 17 characters, so mid(17) leaves only the date text, which
        // DateText::Read must accept.
        QVERIFY2(description.startsWith(QStringLiteral("Importazione del ")) &&
                     DateText::Read(description.mid(17)).has_value(), qPrintable(description));
        QCOMPARE(f->column(QStringLiteral("SELECT s.name FROM tab_contact c JOIN tab_contactSource s USING (contactSourceID)")),
                 (QStringList{"Nuova fiera", "Nuova fiera"}));
        // The status gives the rows stored and the rows in the file: 2 of 2 here.
        QCOMPARE(f->window->StatusText(), QStringLiteral("Importazione contatti completata: 2 di: 2"));
        QCOMPARE(f->boxes.texts(), QStringList{QStringLiteral("Importazione terminata!")});

        auto *combo = f->control<QComboBox>("cboContactSource");
        QCOMPARE(combo->count(), 1);
        // After the run nothing is selected, so option 2 needs an explicit pick.
        QCOMPARE(combo->currentIndex(), -1);
        f->control<QRadioButton>("optContactSource(2)")->click();
        // Index 0 is the only entry, 'Fiera', with id 7.
        combo->setCurrentIndex(0);
        f->boxes.answer(vbOK);
        f->control<QPushButton>("cmdStart")->click();
        QCOMPARE(f->scalar(QStringLiteral("SELECT count(*) FROM tab_contact WHERE contactSourceID = 7")).toInt(), 2);
        // The run on an existing source adds no row: the count stays at 2 ('Fiera' and 'Nuova
        // fiera').
        QCOMPARE(f->scalar(QStringLiteral("SELECT count(*) FROM tab_contactSource")).toInt(), 2);
    }

    // Columns: the cell's raw bytes, the key mapped to column 1, the table column read back, and
    // the text stored there. Privacy and customer store "0" only for a cell that trims to "0", and
    // "1" otherwise, even for empty or "no". Country keeps up to three characters and stores ""
    // for a longer value. An unknown key leaves its column empty. A mapped email does not fill
    // company.
    void valueRules_data()
    {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("privacy 0") << QByteArray("0") << "privacy" << "privacy" << "0";
        QTest::newRow("privacy 1") << QByteArray("1") << "privacy" << "privacy" << "1";
        QTest::newRow("privacy no") << QByteArray("no") << "privacy" << "privacy" << "1";
        QTest::newRow("privacy empty") << QByteArray("") << "privacy" << "privacy" << "1";
        QTest::newRow("privacy blank 0") << QByteArray(" 0 ") << "privacy" << "privacy" << "0";
        QTest::newRow("customer 0") << QByteArray("0") << "customer" << "customer" << "0";
        QTest::newRow("customer x") << QByteArray("x") << "customer" << "customer" << "1";
        QTest::newRow("country I") << QByteArray("I") << "country" << "country" << "I";
        QTest::newRow("country ITA") << QByteArray("ITA") << "country" << "country" << "ITA";
        QTest::newRow("country ITALIA") << QByteArray("ITALIA") << "country" << "country" << "";
        // Six bytes but three characters. The three-character country limit counts characters, so
        // the value is kept.
        QTest::newRow("country accented") << QByteArray("\xC3\x89\xC3\x89\xC3\x89") << "country" << "country" << "ÉÉÉ";
        QTest::newRow("province name") << QByteArray("milano") << "province" << "province" << "milano";
        QTest::newRow("trimmed") << QByteArray("  Rossi  ") << "lastName" << "lastName" << "Rossi";
        QTest::newRow("unknown key") << QByteArray("x") << "genre" << "genre" << "";
        QTest::newRow("unmapped stays empty") << QByteArray("x") << "email" << "company" << "";
    }
    void valueRules()
    {
        QFETCH(QByteArray, cell);
        QFETCH(QString, key);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        // One row with one column; the trailing newline ends the row.
        f->load(cell + "\n");
        f->map({{1, key}});
        f->boxes.answer(vbOK);
        f->start();
        QCOMPARE(f->column(QStringLiteral("SELECT %1 FROM tab_contact").arg(column)), QStringList{stored});
        // Fields the run does not set keep their defaults.
        QCOMPARE(f->column(QStringLiteral("SELECT professionID || '|' || coalesce(genre, 'null') || '|' || "
                                          "(lastModified IS NULL) || '|' || (dateIn IS NOT NULL) FROM tab_contact")),
                 QStringList{QStringLiteral("0||1|1")});
    }

    // Both columns carry the key email. In row 1 the later column is empty, and that empty value
    // still wins over "a", so the stored emails are "" and "c".
    void twoColumnsWithOneKeyTakeTheLater()
    {
        f->load("a;\nb;c\n");
        f->map({{1, QStringLiteral("email")}, {2, QStringLiteral("email")}});
        f->boxes.answer(vbOK);
        f->start();
        QCOMPARE(f->column(QStringLiteral("SELECT email FROM tab_contact ORDER BY contactID")), (QStringList{"", "c"}));
    }

    void stopInTheMiddle()
    {
        QByteArray text;
        for (int i = 1; i <= 10; ++i)
            text += "r" + QByteArray::number(i) + "\n";
        f->load(text);
        f->map({{1, QStringLiteral("lastName")}});
        bool lockedDuringRun = false;
        // The hook runs for each row with its number. At row 5 it records whether the grid,
        // Browse, Start and the delete-row menu tool are disabled while Stop is enabled, then
        // clicks Stop.
        ProgressPump::SetEveryRowForTests([&](int row) {
            if (row == 5) {
                lockedDuringRun = !f->window->fpSpread1->isEnabled() && !f->control<QPushButton>("cmdBrowse")->isEnabled() &&
                                  !f->control<QPushButton>("cmdStart")->isEnabled() &&
                                  f->control<QPushButton>("cmdStop")->isEnabled() &&
                                  !f->window->commandBar()->tool(QStringLiteral("mnuField"), QStringLiteral("miFieldDeleteRow"))->isEnabled();
                f->control<QPushButton>("cmdStop")->click();
            }
        });
        f->boxes.answer(vbOK);
        f->start();
        QVERIFY(lockedDuringRun);
        QCOMPARE(f->boxes.texts(), QStringList{QStringLiteral("Importazione interrotta dall'utente!")});
        // Stopping at the hook's row 5 leaves 5 contacts stored, and the status reports 5 of 10.
        QCOMPARE(f->scalar(QStringLiteral("SELECT count(*) FROM tab_contact")).toInt(), 5);
        QCOMPARE(f->window->StatusText(), QStringLiteral("Importazione contatti: 5 di: 10"));
        // After the stop, the grid and Start are enabled again and Stop is disabled.
        QVERIFY(f->window->fpSpread1->isEnabled());
        QVERIFY(f->control<QPushButton>("cmdStart")->isEnabled());
        QVERIFY(!f->control<QPushButton>("cmdStop")->isEnabled());
    }

    // answer is the reply to "interrompere?". With No, r3 is skipped, the other four are stored
    // and all 5 rows count as done. With Yes, the run ends at r3: 3 of 5, with only r1 and r2
    // stored.
    void failedRow_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("status");
        QTest::newRow("No goes on") << int(vbNo) << QStringList{"r1", "r2", "r4", "r5"} << "Importazione contatti completata: 5 di: 5";
        QTest::newRow("Yes ends") << int(vbYes) << QStringList{"r1", "r2"} << "Importazione contatti completata: 3 di: 5";
    }
    void failedRow()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, stored);
        QFETCH(QString, status);
        // RAISE(ABORT) fails only the insert of r3. The rows already stored stay, unlike the
        // ROLLBACK case below.
        f->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tab_contact WHEN NEW.lastName = 'r3' "
                               "BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END"));
        f->load("r1\nr2\nr3\nr4\nr5\n");
        f->map({{1, QStringLiteral("lastName")}});
        // The three answers are queued in the order the boxes appear: the error, the question, the
        // final message.
        f->boxes.answer(vbOK);
        f->boxes.answer(answer);
        f->boxes.answer(vbOK);
        f->start();
        QCOMPARE(f->boxes.texts(), (QStringList{"Error in Create: riga rifiutata", "Vuoi  interrompere l'importazione?",
                                                "Importazione terminata!"}));
        QCOMPARE(f->boxes.boxes().at(1).title, QStringLiteral("Errore durante l'importazione contatti"));
        QCOMPARE(f->column(QStringLiteral("SELECT lastName FROM tab_contact ORDER BY contactID")), stored);
        QCOMPARE(f->window->StatusText(), status);
    }

    // In both cases nothing stays. A refused source gives one box from AddContactSource. A
    // ROLLBACK at r3 ends the transaction, so r1 and r2 are lost as well, and a second box says
    // nothing was imported.
    void nothingStoredWhenTheRunCannotBeKept_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("source refused")
            << "CREATE TRIGGER refuse BEFORE INSERT ON tab_contactSource BEGIN SELECT RAISE(ABORT, 'fonte rifiutata'); END"
            << QStringList{"Error in AddContactSource: fonte rifiutata"};
        QTest::newRow("transaction ended")
            << "CREATE TRIGGER refuse BEFORE INSERT ON tab_contact WHEN NEW.lastName = 'r3' "
               "BEGIN SELECT RAISE(ROLLBACK, 'annullata'); END"
            << QStringList{"Error in Create: annullata",
                           "Error in ParseAndCreate: l'archivio ha annullato l'importazione: nessun contatto è stato importato."};
    }
    void nothingStoredWhenTheRunCannotBeKept()
    {
        QFETCH(QString, trigger);
        QFETCH(QStringList, texts);
        f->exec(trigger);
        f->load("r1\nr2\nr3\nr4\n");
        f->map({{1, QStringLiteral("lastName")}});
        // One vbOK is queued for each expected box.
        for (int i = 0; i < texts.size(); ++i)
            f->boxes.answer(vbOK);
        f->start();
        QCOMPARE(f->boxes.texts(), texts);
        QCOMPARE(f->scalar(QStringLiteral("SELECT count(*) FROM tab_contact")).toInt(), 0);
        QCOMPARE(f->scalar(QStringLiteral("SELECT count(*) FROM tab_contactSource")).toInt(), 0);
        // After a run that keeps nothing, the controls are usable again and no busy cursor is
        // left.
        QVERIFY(f->control<QPushButton>("cmdStart")->isEnabled());
        QVERIFY(!f->control<QPushButton>("cmdStop")->isEnabled());
        QVERIFY(f->window->fpSpread1->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A field of megabytes: the cell, its tool tip and its column's fit take a bounded part of it;
    // Ctrl+C and the run take all of it.
    void longFieldShownInPartImportedWhole()
    {
        QByteArray note;
        // The loop runs until the note reaches 4 << 20 = 4,194,304 bytes, and the note contains
        // tabs. The quotes in the file keep it one field, and the file's rows end in CR LF.
        while (note.size() < (4 << 20))
            note += "Nota perch\xC3\xA9 pi\xC3\xB9 lunga, riga " + QByteArray::number(note.size()) + ".\t";
        note += "fine";
        f->load("Rossi;\"" + note + "\"\r\nBianchi;breve\r\n");
        f->map({{1, QStringLiteral("lastName")}, {2, QStringLiteral("note")}});
        SpreadGrid *grid = f->window->fpSpread1;
        const QModelIndex cell = grid->model()->index(0, 1);
        const QString shown = cell.data().toString();
        // The cell shows ShownLength characters of the note plus an ellipsis, U+2026.
        QCOMPARE(shown.size(), SpreadModel::ShownLength + 1);
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(QString::fromUtf8(note).startsWith(shown.chopped(1)));
        // The tool tip is no longer than the text the cell shows.
        QVERIFY(cell.data(Qt::ToolTipRole).toString().size() <= shown.size());
        // A double click on the column's edge.
        grid->resizeColumnToContents(1);
        // Fitting the column is bounded by the shown text: at most the width of that many 'W'
        // characters.
        QVERIFY(grid->columnWidth(1) <= grid->fontMetrics().horizontalAdvance(QString(shown.size(), u'W')));

        grid->setCurrentIndex(cell);
        QTest::keySequence(grid, QKeySequence::Copy);
        // Copying takes the whole field, byte for byte, not the shortened text.
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), note);

        f->boxes.answer(vbOK);
        f->start();
        // CAST AS BLOB reads the raw bytes back, so the comparison is exact.
        QCOMPARE(f->scalar(QStringLiteral("SELECT CAST(note AS BLOB) FROM tab_contact WHERE lastName = 'Rossi'")).toByteArray(),
                 note);
    }

    void lockedArchive()
    {
        f->load("r1\n");
        f->map({{1, QStringLiteral("lastName")}});
        // The Reserved lock on the archive file is held while the run starts, so the run fails
        // with a single "in uso" box.
        ArchiveLock lock(f->dir.archivePath(), ArchiveLock::Reserved);
        f->boxes.answer(vbOK);
        f->start();
        QCOMPARE(f->boxes.texts().size(), 1);
        QVERIFY2(f->boxes.texts().at(0).startsWith(QStringLiteral("Error in ParseAndCreate: L'archivio è in uso")),
                 qPrintable(f->boxes.texts().at(0)));
        // The lock is released before counting, so the fixture's own query can read the archive.
        lock.release();
        QCOMPARE(f->scalar(QStringLiteral("SELECT count(*) FROM tab_contact")).toInt(), 0);
        QVERIFY(f->control<QPushButton>("cmdStart")->isEnabled());
    }

    void loadingAnUnreadableFile()
    {
        f->load("a;b\n");
        f->control<QLineEdit>("txtFileName")->setText(f->dir.file(QStringLiteral("missing.txt")));
        f->boxes.answer(vbOK);
        // A missing file leaves the grid loaded earlier in place: cell (1,2) still reads "b".
        f->window->SpreadImport();
        QVERIFY(f->boxes.texts().at(0).startsWith(QStringLiteral("Error in SpreadImport: file non trovato: ")));
        QCOMPARE(f->cells()->Text(1, 2), QStringLiteral("b"));
        f->control<QLineEdit>("txtFileName")->setText(QStringLiteral("  "));
        f->boxes.answer(vbOK);
        f->window->SpreadImport();
        // A name that is only blanks gets its own message, without the "Error in" prefix.
        QCOMPARE(f->boxes.texts().at(1), QStringLiteral("Selezionare un file da importare"));
    }
};

QV_TEST(TestfrmContactImport)
#include "tst_frmContactImport.moc"
