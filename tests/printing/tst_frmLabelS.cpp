// The label-sheet window driven as a user does: the count message, the sheets and the cells the
// labels take from the start cell, the warnings, the options, Null and empty values, the scope,
// the state kept over an unload, the type buttons and the commands during a run.
#include "QvTest.h"
#include "LabelSheetFixture.h"

#include "contacts/store/cViewFilter.h"
#include "../contacts/ui/ContactListFixture.h"
#include "contacts/ui/frmContactList.h"
#include "printing/cLabel.h"

#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace LabelSheetTest;

// The tests drive the window through the LabelSheetTestCase helpers. A filled cell is written as
// "sheet:row,column", each counted from 0, and type "T 3x8" gives sheets of 3 rows by 8 columns,
// which is 24 cells per sheet.
class TestfrmLabelS : public LabelSheetTestCase
{
    Q_OBJECT

private slots:
    void firstLoadWithoutType()
    {
        QVERIFY(Open());
        QCOMPARE(Forms::find("frmLabelS")->windowTitle(), QStringLiteral("Etichette"));
        // Until a type is chosen, the margin boxes show 0,00 and cannot be edited.
        QCOMPARE(Control<QLineEdit>("txtSx")->text(), QStringLiteral("0,00"));
        QCOMPARE(Control<QLineEdit>("txtBottom")->text(), QStringLiteral("0,00"));
        QVERIFY(!Control<QLineEdit>("txtSx")->isEnabled());
        QCOMPARE(Control<QListWidget>("lstLabelType")->count(), 2);
        // The list holds the two stored types, and none is selected when the window first opens.
        QCOMPARE(Control<QListWidget>("lstLabelType")->currentRow(), -1);
        QVERIFY(Control<QRadioButton>("optSelection(1)")->isChecked());
        QVERIFY(!m_fx->main->ProgressMain()->isVisible());
        m_fx->boxes.answer(vbOK);
        // "Prepara" without a type shows only the exclamation box and builds no sheet.
        Click("cmdMerge");
        QCOMPARE(Boxes(), QStringList{QStringLiteral("Attenzione: è   necessario selezionare un tipo di etichetta.")});
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));
        QVERIFY(Tables().isEmpty());
    }

    void choosingATypeShowsOneEmptySheet()
    {
        Open();
        ChooseType(QStringLiteral("T 3x8"));
        QCOMPARE(Control<QLabel>("lblMailingLabelInfo")->text(), QStringLiteral("tre righe\notto colonne"));
        // Margins in centimetres, in the regional format.
        QCOMPARE(Control<QLineEdit>("txtSx")->text(), QStringLiteral("1,50"));
        QCOMPARE(Control<QLineEdit>("txtDx")->text(), QStringLiteral("0,50"));
        QCOMPARE(Control<QLineEdit>("txtTop")->text(), QStringLiteral("1,00"));
        QCOMPARE(Control<QLineEdit>("txtBottom")->text(), QStringLiteral("0,00"));
        // Choosing a type lays out one empty sheet at once, shaped like the type: 3 rows and 8
        // columns.
        QCOMPARE(Tables().size(), 1);
        QCOMPARE(Tables().first()->rows(), 3);
        QCOMPARE(Tables().first()->columns(), 8);
        QVERIFY(FilledCells().isEmpty());
        // The same type chosen again is laid out again.
        Tables().first()->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("x"));
        // Clicking the item that is already current lays the sheet out again, which wipes the "x"
        // typed into cell 0,0.
        QTest::mouseClick(Control<QListWidget>("lstLabelType")->viewport(), Qt::LeftButton, {},
                          Control<QListWidget>("lstLabelType")->visualItemRect(
                              Control<QListWidget>("lstLabelType")->currentItem()).center());
        QVERIFY(FilledCells().isEmpty());
    }

    // Type 3 x 8, "Tutti": contacts and start boxes -> count message, warnings, filled cells.
    void prepare_data()
    {
        QTest::addColumn<int>("contacts");
        QTest::addColumn<QString>("startRow");
        QTest::addColumn<QString>("startCol");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("tables");
        QTest::addColumn<QStringList>("first");   // the first filled cells
        QTest::addColumn<QString>("last");        // the last filled cell
        // Builds the count message for n labels over the given number of sheets.
        const auto count = [](int n, int pages) {
            return QStringLiteral("Totale elementi: %1 - Totale pagine: %2").arg(n).arg(pages);
        };
        const QString rowWarning = QStringLiteral("Numero di riga inziale non valido");
        const QString colWarning = QStringLiteral("Numero di colonna inziale non valido");
        // With 25 contacts, 24 fill sheet 0 row by row, 0:0,0 then 0:0,1 and so on, and the 25th
        // opens sheet 1 at 1:0,0.
        QTest::newRow("25 contacts: two sheets") << 25 << "1" << "1" << QStringList{count(25, 2)} << 2
                                                 << QStringList{"0:0,0", "0:0,1"} << "1:0,0";
        QTest::newRow("24 contacts: one sheet") << 24 << "1" << "1" << QStringList{count(24, 1)} << 1
                                                << QStringList{"0:0,0"} << "0:2,7";
        QTest::newRow("one contact") << 1 << "1" << "1" << QStringList{count(1, 1)} << 1 << QStringList{"0:0,0"} << "0:0,0";
        // Starting at row 2, column 3 skips 8 + 2 = 10 cells. Six labels fill 0:1,2 to 0:1,7 and
        // four fill 0:2,0 to 0:2,3.
        QTest::newRow("start row 2, column 3") << 10 << "2" << "3" << QStringList{count(10, 1)} << 1
                                               << QStringList{"0:1,2", "0:1,3", "0:1,4", "0:1,5", "0:1,6", "0:1,7", "0:2,0"}
                                               << "0:2,3";
        // The skipped cells count toward the sheets: 10 + 20 = 30 cells is more than 24. Sheet 0
        // takes 14 labels and sheet 1 takes 6, the last landing in 1:0,5.
        QTest::newRow("skipped cells count: a second sheet") << 20 << "2" << "3" << QStringList{count(20, 2)} << 2
                                                             << QStringList{"0:1,2"} << "1:0,5";
        QTest::newRow("start row 2.5 rounds to the third row") << 2 << "2.5" << "1" << QStringList{count(2, 1)} << 1
                                                               << QStringList{"0:2,0", "0:2,1"} << "0:2,1";
        // A start row of 0, or of letters, brings the row warning after the count message, and
        // filling then starts at row 1, column 1.
        QTest::newRow("start row 0") << 2 << "0" << "1" << QStringList{count(2, 1), rowWarning} << 1
                                     << QStringList{"0:0,0", "0:0,1"} << "0:0,1";
        QTest::newRow("start row of letters") << 2 << "abc" << "1" << QStringList{count(2, 1), rowWarning} << 1
                                              << QStringList{"0:0,0"} << "0:0,1";
        // Row 4 is past the 3 rows of a sheet, so filling starts on the next sheet at column 2.
        // Cell 1:0,1 holds the first label, and the count gives 2 sheets.
        QTest::newRow("start row past the last: next sheet") << 2 << "4" << "2" << QStringList{count(2, 2), rowWarning}
                                                             << 2 << QStringList{"1:0,1", "1:0,2"} << "1:0,2";
        // Column 9 is past the 8 columns of a row, so filling starts at column 1 of the next row,
        // 0:1,0.
        QTest::newRow("start column past the last: next row") << 2 << "1" << "9" << QStringList{count(2, 1), colWarning}
                                                              << 1 << QStringList{"0:1,0", "0:1,1"} << "0:1,1";
    }

    void prepare()
    {
        QFETCH(int, contacts);
        QFETCH(QString, startRow);
        QFETCH(QString, startCol);
        QFETCH(QStringList, boxes);
        QFETCH(int, tables);
        QFETCH(QStringList, first);
        QFETCH(QString, last);
        AddContacts(contacts);
        Open();
        ChooseType(QStringLiteral("T 3x8"));
        // Scope 3 is "Tutti", as in the comment on prepare_data.
        ChooseScope(3);
        Control<QLineEdit>("txtStartRow")->setText(startRow);
        Control<QLineEdit>("txtStartCol")->setText(startCol);
        // The progress bar's maximum and value whenever events run.
        QList<QPair<double, double>> progress;
        // A zero-interval timer fires each time the merge lets events run, so "progress" records
        // the bar's maximum and value at each of those moments.
        QTimer probe;
        connect(&probe, &QTimer::timeout, this, [&] {
            progress << qMakePair(m_fx->main->ProgressMain()->max(), m_fx->main->ProgressMain()->value());
        });
        probe.start(0);
        // Scripts one OK for every box the row expects: the count message plus any warning.
        for (int i = 0; i < boxes.size(); ++i)
            m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        probe.stop();
        QCOMPARE(Boxes(), boxes);
        // The first box, the count message, shows no icon.
        QCOMPARE(m_fx->boxes.boxes().first().icon, 0);
        QCOMPARE(Tables().size(), tables);
        const QStringList filled = FilledCells();
        QCOMPARE(filled.size(), contacts);
        QCOMPARE(filled.mid(0, first.size()), first);
        QCOMPARE(filled.last(), last);
        // The merge's bar: one step per contact over the cells of the sheets; hidden afterwards.
        QVERIFY(!progress.isEmpty());
        // The bar's last recorded state has maximum = sheets × 24 and value = number of contacts.
        // For 25 contacts that is (48, 25).
        QCOMPARE(progress.last(), qMakePair(double(tables * 24), double(contacts)));
        QVERIFY(!m_fx->main->ProgressMain()->isVisible());
        QCOMPARE(m_fx->main->ProgressMain()->value(), 0.0);
    }

    void labelTexts_data()
    {
        QTest::addColumn<bool>("title");
        QTest::addColumn<bool>("company");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << false << false << false << "Cognome01 Nome01 |Via01|C01 Citta01 P01";
        QTest::newRow("title and company") << true << true << false << "Sig01 Ditta01 Cognome01 Nome01 |Via01|C01 Citta01 P01";
        QTest::newRow("upper case") << false << true << true << "DITTA01 COGNOME01 NOME01 |VIA01|C01 CITTA01 P01";
    }

    void labelTexts()
    {
        QFETCH(bool, title);
        QFETCH(bool, company);
        QFETCH(bool, upper);
        QFETCH(QString, text);
        AddContacts(1);
        Open();
        Control<QCheckBox>("chkMailingLabelTitle")->setChecked(title);
        Control<QCheckBox>("chkMailingLabelCompany")->setChecked(company);
        Control<QCheckBox>("chkMailingLabelUCaseForce")->setChecked(upper);
        // The title and company labels of the sample label follow their check boxes as soon as
        // those change.
        QCOMPARE(Control<QLabel>("lblTitle")->isVisibleTo(Control<QLabel>("picEtichetta")), title);
        QCOMPARE(Control<QLabel>("LblCompany")->isVisibleTo(Control<QLabel>("picEtichetta")), company);
        // Forcing upper case also applies to the sample label's text.
        QCOMPARE(Control<QLabel>("lblLastName")->text(), upper ? QStringLiteral("ROSSI") : QStringLiteral("rossi"));
        QCOMPARE(Control<QLabel>("lblZipCode")->text(), QStringLiteral("00100"));
        ChooseType(QStringLiteral("T 3x8"));
        ChooseScope(3);
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        QCOMPARE(CellText(0, 0, 0), text);
        // Unchecking an option leaves the prepared sheets as they are.
        Control<QCheckBox>("chkMailingLabelTitle")->setChecked(!title);
        QCOMPARE(CellText(0, 0, 0), text);
    }

    // Each label's fields are named for their label's number and show their contact's values;
    // a second "Prepara" replaces the sheets of the first, and only edits made afterwards undo.
    void fieldNamesAndASecondRun()
    {
        AddContacts(25);
        Open();
        ChooseType(QStringLiteral("T 3x8"));
        ChooseScope(3);
        Control<QCheckBox>("chkMailingLabelCompany")->setChecked(true);
        Control<QCheckBox>("chkMailingLabelUCaseForce")->setChecked(true);
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        {
            // Scans the sheets' document for merge fields. Each field is named MERGE_<field><label
            // number>, with the number unpadded (1, 12, 25), while the values carry the contact's
            // padded number.
            MergeFieldIndex fields(Document());
            QCOMPARE(fields.fieldTexts(QStringLiteral("MERGE_NOME1")), QStringList{QStringLiteral("NOME01")});
            QCOMPARE(fields.fieldTexts(QStringLiteral("MERGE_NOME12")), QStringList{QStringLiteral("NOME12")});
            QCOMPARE(fields.fieldTexts(QStringLiteral("MERGE_RAGSOC25")), QStringList{QStringLiteral("DITTA25")});
            QCOMPARE(fields.fieldTexts(QStringLiteral("MERGE_CITTA25")), QStringList{QStringLiteral("CITTA25")});
            // Title left out; no label 26.
            QVERIFY(fields.fieldTexts(QStringLiteral("MERGE_TITOLO1")).isEmpty());
            QVERIFY(fields.fieldTexts(QStringLiteral("MERGE_NOME26")).isEmpty());
            // 25 labels with 7 fields each, since the title was left out.
            QCOMPARE(fields.fieldNames().size(), 25 * 7);
        }
        // Label 25 is the first cell of sheet 1.
        QCOMPARE(CellText(1, 0, 0), QStringLiteral("DITTA25 COGNOME25 NOME25 |VIA25|C25 CITTA25 P25"));
        // Building the sheets leaves nothing to undo.
        QVERIFY(!Document()->isUndoAvailable());
        // A filter of two contacts: one sheet of two labels in place of the two sheets.
        m_fx->boxes.clear();
        // Contacts numbered above 23 means contacts 24 and 25 only, so a single sheet of two
        // labels replaces the earlier two sheets.
        gobjViewFilter->SQLcontactFilter =
            SqlCondition{cViewFilter::BaseCondition + QStringLiteral(" AND ( tab_contact.contactID > ? ) "), {23}};
        ChooseScope(2);
        Control<QCheckBox>("chkMailingLabelUCaseForce")->setChecked(false);
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        QCOMPARE(Boxes(), QStringList{QStringLiteral("Totale elementi: 2 - Totale pagine: 1")});
        QCOMPARE(Tables().size(), 1);
        QCOMPARE(FilledCells(), (QStringList{"0:0,0", "0:0,1"}));
        // With upper case now off, cell 0,1 holds contact 25 in mixed case; cell 0,0 holds contact
        // 24.
        QCOMPARE(CellText(0, 0, 1), QStringLiteral("Ditta25 Cognome25 Nome25 |Via25|C25 Citta25 P25"));
        QVERIFY(!Document()->isUndoAvailable());
        // An edit typed into the sheets is undone by itself.
        QTextEdit *editor = Control<QTextEdit>("TerObj");
        // Types into cell 2,7, an empty cell of the sheet, through the editor itself, so that undo
        // sees the edit.
        QTextCursor caret = Tables().first()->cellAt(2, 7).firstCursorPosition();
        editor->setTextCursor(caret);
        QTest::keyClicks(editor, QStringLiteral("x"));
        QCOMPARE(CellText(0, 2, 7), QStringLiteral("x"));
        // Undo removes only the typed "x"; the merged labels stay.
        editor->undo();
        QCOMPARE(CellText(0, 2, 7), QString());
        QCOMPARE(CellText(0, 0, 0), QStringLiteral("Ditta24 Cognome24 Nome24 |Via24|C24 Citta24 P24"));
    }

    void nullAndEmptyValues()
    {
        AddContacts(2);
        // Contact 1 has a Null city and an empty first name; contact 2 has an empty city and a
        // Null last name.
        MainWindowFixture::exec(QStringLiteral("UPDATE tab_contact SET city = NULL, firstName = '' WHERE contactID = 1"));
        MainWindowFixture::exec(QStringLiteral("UPDATE tab_contact SET city = '', lastName = NULL WHERE contactID = 2"));
        Open();
        ChooseType(QStringLiteral("T 3x8"));
        ChooseScope(3);
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        QStringList texts{CellText(0, 0, 0), CellText(0, 0, 1)};
        // Sorted because the test does not rely on which cell each contact lands in.
        texts.sort();
        // Null: one blank; empty: nothing.
        QCOMPARE(texts, (QStringList{"  Nome02 |Via02|C02  P02", "Cognome01  |Via01|C01   P01"}));
    }

    void scopes()
    {
        ContactListTest::UseShippedColumns();
        AddContacts(3);
        Open();
        ChooseType(QStringLiteral("T 3x8"));
        // Nothing selected: the warning, no count, the sheet as it was.
        m_fx->boxes.answer(vbOK);
        // The default scope, the selection, with no row selected: an exclamation box and no count
        // message.
        Click("cmdMerge");
        QCOMPARE(Boxes(), QStringList{QStringLiteral("Nessun contatto selezionato!")});
        QCOMPARE(m_fx->boxes.boxes().last().icon, int(vbExclamation));
        // The empty sheet laid out by ChooseType is still there.
        QCOMPARE(Tables().size(), 1);
        // Two rows selected in the contact list: their contacts only.
        m_fx->boxes.clear();
        ContactListTest::ClickRow(0);
        // A plain click on row 0, then a control-click on row 2, selects two rows.
        ContactListTest::ClickRow(2, Qt::ControlModifier);
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        QCOMPARE(Boxes(), QStringList{QStringLiteral("Totale elementi: 2 - Totale pagine: 1")});
        // Compares only the first word of each label, the surname, sorted so that cell order does
        // not matter.
        QStringList names{CellText(0, 0, 0).section(u' ', 0, 0), CellText(0, 0, 1).section(u' ', 0, 0)};
        names.sort();
        QCOMPARE(names, (QStringList{"Cognome01", "Cognome03"}));
        // A filter that finds nobody: no elements, no sheet.
        m_fx->boxes.clear();
        // No contact is numbered above 100, so the count shows 0 elements and 0 sheets, and the
        // previous sheet is removed.
        gobjViewFilter->SQLcontactFilter =
            SqlCondition{cViewFilter::BaseCondition + QStringLiteral(" AND ( tab_contact.contactID > ? ) "), {100}};
        ChooseScope(2);
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        QCOMPARE(Boxes(), QStringList{QStringLiteral("Totale elementi: 0 - Totale pagine: 0")});
        QVERIFY(Tables().isEmpty());
    }

    void stateOutlivesAnUnload()
    {
        AddContacts(2);
        Open();
        ChooseType(QStringLiteral("T 3x8"));
        Control<QCheckBox>("chkMailingLabelTitle")->setChecked(true);
        Control<QCheckBox>("chkMailingLabelUCaseForce")->setChecked(true);
        Control<QCheckBox>("chkMailingLabelBorder")->setChecked(true);
        // Another archive opened: every window is unloaded.
        Forms::unloadAll();
        // Runs the pending deletions so that Open below loads a new window rather than finding the
        // old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmLabelS")));
        Open();
        // Title and forced upper case survive the unload; the border option does not, and neither
        // does the state's border flag.
        QVERIFY(Control<QCheckBox>("chkMailingLabelTitle")->isChecked());
        QVERIFY(!Control<QCheckBox>("chkMailingLabelCompany")->isChecked());
        QVERIFY(Control<QCheckBox>("chkMailingLabelUCaseForce")->isChecked());
        QVERIFY(!Control<QCheckBox>("chkMailingLabelBorder")->isChecked());
        QVERIFY(!LabelSheetState::Get().blnLabelBorder);
        QCOMPARE(Control<QLabel>("lblTitle")->text(), QStringLiteral("SIG."));
        // No type is selected again, yet the margins and the 8-column layout of the last chosen
        // type remain, so "Prepara" works without choosing a type.
        QCOMPARE(Control<QListWidget>("lstLabelType")->currentRow(), -1);
        QCOMPARE(Control<QLineEdit>("txtSx")->text(), QStringLiteral("1,50"));
        ChooseScope(3);
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        QCOMPARE(Boxes(), QStringList{QStringLiteral("Totale elementi: 2 - Totale pagine: 1")});
        QCOMPARE(Tables().first()->columns(), 8);
        QVERIFY(CellText(0, 0, 0).startsWith(QStringLiteral("SIG")));
    }

    void commandsAreOffDuringARun()
    {
        AddContacts(30);
        Open();
        ChooseType(QStringLiteral("T 3x8"));
        ChooseScope(3);
        QStringList seen;
        int prepared = 0;
        // Zero-interval timer fired while the 30-contact merge lets events run. It records every
        // listed control still enabled, then presses "Prepara" once more.
        QTimer::singleShot(0, this, [&] {
            for (const char *name : {"cmdMerge", "cmdPreview", "lstLabelType", "cmdTypeNew", "cmdTypeModify", "cmdTypeDelete",
                                     "chkMailingLabelTitle", "chkMailingLabelBorder", "optSelection(2)", "txtStartRow",
                                     "txtStartCol"}) {
                if (Control<QWidget>(name)->isEnabled())
                    seen << QString::fromLatin1(name);
            }
            // A second "Prepara" meanwhile does nothing.
            Click("cmdMerge");
            ++prepared;
        });
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        // The timer ran exactly once during the run. No control was enabled then, and the second
        // press added no box and no labels. The commands are enabled again afterwards.
        QCOMPARE(prepared, 1);
        QCOMPARE(seen, QStringList());
        QCOMPARE(Boxes().size(), 1);
        QCOMPARE(FilledCells().size(), 30);
        QVERIFY(Control<QWidget>("cmdMerge")->isEnabled());
        QVERIFY(Control<QWidget>("lstLabelType")->isEnabled());
    }

    void fontSize()
    {
        AddContacts(1);
        Open();
        ChooseType(QStringLiteral("T 3x8"));
        ChooseScope(3);
        // 13.5 is rounded to 14; the later 0 sets no size, so 14 is kept.
        Control<QLineEdit>("txtFontSize")->setText(QStringLiteral("13.5"));   // halves to even: 14
        Control<QLineEdit>("txtFontSize")->setText(QStringLiteral("0"));      // no size: 14 stays
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        const QTextCursor cell = Tables().first()->cellAt(0, 0).firstCursorPosition();
        QTextCursor probe(cell);
        // A cursor's character format is that of the character before it, so the cursor moves past
        // the first character before reading the font.
        probe.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(probe.charFormat().font().family(), QStringLiteral("Arial"));
        QCOMPARE(probe.charFormat().font().pointSize(), 14);
    }

    // "Nuova etichetta" and "Modifica etichetta" open the type dialog in its mode; its OK reloads the list.
    void typeDialog()
    {
        Open();
        QString shownCode;
        // Click returns only after the type dialog closes, so the dialog is driven from a
        // zero-interval timer queued before the click.
        QTimer::singleShot(0, this, [&] {
            Form *dialog = Forms::find(QStringLiteral("frmLabelType"));
            QVERIFY(dialog && dialog->isVisible());
            dialog->findChild<QLineEdit *>(QStringLiteral("txtCode"))->setText(QStringLiteral("Nuovo"));
            dialog->findChild<QLineEdit *>(QStringLiteral("txtRows"))->setText(QStringLiteral("2"));
            dialog->findChild<QLineEdit *>(QStringLiteral("txtCols"))->setText(QStringLiteral("2"));
            dialog->findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
        });
        Click("cmdTypeNew");
        QListWidget *list = Control<QListWidget>("lstLabelType");
        // OK stores the new type and reloads the list: three types, none selected.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentRow(), -1);
        QVERIFY(!list->findItems(QStringLiteral("Nuovo"), Qt::MatchExactly).isEmpty());
        ChooseType(QStringLiteral("T 3x8"));
        QTimer::singleShot(0, this, [&] {
            Form *dialog = Forms::find(QStringLiteral("frmLabelType"));
            QVERIFY(dialog);
            shownCode = dialog->findChild<QLineEdit *>(QStringLiteral("txtCode"))->text();
            dialog->findChild<QAbstractButton *>(QStringLiteral("cmdClose"))->click();
        });
        Click("cmdTypeModify");
        QCOMPARE(shownCode, QStringLiteral("T 3x8"));
        // "Modifica" leaves gobjLabel in editing mode on the shown type's ID, even after the
        // dialog is closed with "Chiudi".
        QVERIFY(gobjLabel->EditingMode);
        QCOMPARE(gobjLabel->EditingID, qint32(m_type3x8));
    }

    void typeButtons()
    {
        Open();
        // With no type chosen, "Modifica" shows a box without an icon, and "Elimina" shows one
        // with an exclamation icon.
        Click("cmdTypeModify");
        Click("cmdTypeDelete");
        QCOMPARE(Boxes(), (QStringList{"Nessun elemento selezionato", "Selezionare l'elemento da eliminare."}));
        QCOMPARE(m_fx->boxes.boxes().at(0).icon, 0);
        QCOMPARE(m_fx->boxes.boxes().at(1).icon, int(vbExclamation));
        // The shown type deleted: its sheet and its values stay.
        ChooseType(QStringLiteral("T 3x8"));
        m_fx->boxes.clear();
        // Answering No to the confirmation keeps both stored types.
        m_fx->boxes.answer(vbNo);
        Click("cmdTypeDelete");
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_label")), 2);
        m_fx->boxes.answer(vbYes);
        Click("cmdTypeDelete");
        const MsgBoxCall question = m_fx->boxes.boxes().last();
        QCOMPARE(question.text, QStringLiteral("Vuoi cancellare l'etichetta selezionata?"));
        QCOMPARE(question.title, QStringLiteral("Conferma eliminazione "));
        QCOMPARE(question.icon, int(vbQuestion));
        QCOMPARE(question.buttons, int(vbYesNo));
        // The second button, No, is the default.
        QCOMPARE(question.defaultButton, 2);
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_label")), 1);
        QCOMPARE(Control<QListWidget>("lstLabelType")->count(), 1);
        // Deleting the shown type keeps its sheet, its column count in the shared state and its
        // margins.
        QCOMPARE(Tables().size(), 1);
        QCOMPARE(LabelSheetState::Get().lngCols, 8);
        QCOMPARE(Control<QLineEdit>("txtSx")->text(), QStringLiteral("1,50"));
    }
};

QV_TEST(TestfrmLabelS)
#include "tst_frmLabelS.moc"
