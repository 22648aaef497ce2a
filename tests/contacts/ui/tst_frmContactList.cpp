// The contact list driven as a user drives it: captions and counts under the filter and the row
// limit, the selection other windows read, deletion, header sorting, the columns of the settings
// file, the tool bar's source combo, and the main window's commands that reach the list.
#include "ContactListFixture.h"
#include "QvTest.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContact.h"
#include "platform/IniFile.h"
#include "settings/modQuorvantaSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolButton>

using namespace ContactListTest;

namespace {

// The newest first, the contact without a source never.
const QList<qint64> AllListed = {6, 5, 4, 3, 2, 1};

} // namespace

// The fixture is rebuilt for every test. Each test either opens the list or lets the helpers reach
// it.
class TestfrmContactList : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // The texts of every message box shown so far, in the order they appeared.
    QStringList boxes() const { return m_fx->boxes.texts(); }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        // The shipped columns are set before the archive is filled, so the list opens with the
        // eight shipped headers and their stored widths.
        UseShippedColumns();
        FillArchive();
    }

    void cleanup()
    {
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    // Rows run from the newest contact down, so row 0 is contact 6. Its source is shown in column
    // 7.
    void opensAsTheMaximisedSectionView()
    {
        frmContactList *list = List();
        QVERIFY(list->mdiSubWindow());
        QVERIFY(list->mdiSubWindow()->isMaximized());
        QCOMPARE(list->windowTitle(), QStringLiteral("Elenco contatti - nessun filtro applicato"));
        QCOMPARE(Headers(), QStringList({"Cognome", "Nome", "Ragione sociale", "Città", "Prov.", "Telefono", "E-mail", "Fonte"}));
        QCOMPARE(Cell(0, 0), QStringLiteral("Delta"));
        QCOMPARE(Cell(0, 7), QStringLiteral("Fiera"));
        QCOMPARE(Cell(1, 0), QString());   // Null
        QCOMPARE(Grid()->horizontalHeader()->sectionSize(0), 130);   // lastName's stored width
        QCOMPARE(Grid()->horizontalHeader()->sectionSize(7), 120);   // contactSource's
    }

    // The caption depends on the filter. With no source condition it reads "nessun filtro
    // applicato", with a source it reads "filtro applicato", and with FilterOn false it reads
    // "senza filtro" even when a source was chosen. A limit of 50 over two matching rows still
    // lists those two.
    void captionAndCount_data()
    {
        QTest::addColumn<bool>("filterOn");
        QTest::addColumn<qint64>("source");   // -1: the combo's empty entry; 0: no condition at all
        QTest::addColumn<int>("limit");       // 0: the limit box unticked
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<qint64>>("ids");

        const QString none = QStringLiteral("Elenco contatti - nessun filtro applicato");
        const QString applied = QStringLiteral("Elenco contatti - filtro applicato");
        const QString off = QStringLiteral("Elenco contatti - senza filtro");
        QTest::newRow("no condition") << true << qint64(0) << 0 << none << AllListed;
        QTest::newRow("base condition only") << true << qint64(-1) << 0 << none << AllListed;
        QTest::newRow("a source") << true << qint64(1) << 0 << applied << QList<qint64>{6, 3, 1};
        QTest::newRow("filter off") << false << qint64(1) << 0 << off << AllListed;
        QTest::newRow("limit") << true << qint64(0) << 4 << none << QList<qint64>{6, 5, 4, 3};
        QTest::newRow("limit under a filter") << true << qint64(1) << 2 << applied << QList<qint64>{6, 3};
        QTest::newRow("limit above the rows") << true << qint64(2) << 50 << applied << QList<qint64>{5, 2};
    }
    // A limit is set by ticking the check, typing the number and pressing Return, which reloads
    // the list. Without a limit, the menu's refresh reloads it. In both cases the status bar
    // reports the number of rows listed.
    void captionAndCount()
    {
        QFETCH(bool, filterOn);
        QFETCH(qint64, source);
        QFETCH(int, limit);
        QFETCH(QString, caption);
        QFETCH(QList<qint64>, ids);

        frmContactList *list = List();
        if (source != 0)
            ContactQuery::ApplySourceChoice(*gobjViewFilter, source);
        gobjViewFilter->FilterOn = filterOn;
        if (limit != 0) {
            auto *box = list->findChild<QLineEdit *>(QStringLiteral("txtMaxContacts"));
            list->findChild<QCheckBox *>(QStringLiteral("chkMaxContacts"))->click();
            QTest::keyClicks(box, QString::number(limit));
            QTest::keyClick(box, Qt::Key_Return);   // Enter reloads
        } else {
            m_fx->click("mnuContactList", "miContactRefresh");
        }
        QCOMPARE(list->windowTitle(), caption);
        QCOMPARE(RowIds(), ids);
        QCOMPARE(list->RowCount(), ids.size());
        QCOMPARE(m_fx->statusText(), QStringLiteral("Contatti: ") + QString::number(ids.size()));
    }

    // The box accepts digits only, six at most, so "1a2-3456789" ends as "123456". Each edit
    // updates the global limit, and an emptied box makes it 0. Ticking and unticking never reload
    // the list, but the picture button does, and with the limit 2 it keeps contacts 6 and 5.
    void rowLimitBoxAndCheck()
    {
        frmContactList *list = List();
        auto *check = list->findChild<QCheckBox *>(QStringLiteral("chkMaxContacts"));
        auto *box = list->findChild<QLineEdit *>(QStringLiteral("txtMaxContacts"));
        QVERIFY(!check->isChecked());
        QVERIFY(!box->isEnabled());
        check->click();
        QVERIFY(gblnMaxContactResultsOn);
        QVERIFY(box->isEnabled());
        QTest::keyClicks(box, QStringLiteral("1a2-3456789"));   // digits only, six at most
        QCOMPARE(box->text(), QStringLiteral("123456"));
        QCOMPARE(glngMaxContactResults, 123456);
        box->clear();
        QCOMPARE(glngMaxContactResults, 0);
        QTest::keyClicks(box, QStringLiteral("2"));
        // Unticking keeps the number and does not reload; the picture button does.
        check->click();
        QVERIFY(!gblnMaxContactResultsOn);
        QVERIFY(!box->isEnabled());
        QCOMPARE(glngMaxContactResults, 2);
        QCOMPARE(list->RowCount(), 6);
        check->click();
        QCOMPARE(list->RowCount(), 6);
        list->findChild<QToolButton *>(QStringLiteral("picMaxContacts"))->click();
        QCOMPARE(RowIds(), (QList<qint64>{6, 5}));
    }

    // Both globals are set before the list opens, and the list reads them to tick its box and
    // limit its rows to the three newest.
    void limitFromTheSettingsTicksTheBox()
    {
        glngMaxContactResults = 3;
        gblnMaxContactResultsOn = true;
        frmContactList *list = List();
        QVERIFY(list->findChild<QCheckBox *>(QStringLiteral("chkMaxContacts"))->isChecked());
        QCOMPARE(list->findChild<QLineEdit *>(QStringLiteral("txtMaxContacts"))->text(), QStringLiteral("3"));
        QCOMPARE(RowIds(), (QList<qint64>{6, 5, 4}));
    }

    void emptyLimitLeftTickedIsOffAtTheNextLoad()
    {
        // Ticked with an emptied box when the list closed (another archive opened): the list
        // comes back unticked, and so it holds every contact.
        glngMaxContactResults = 0;
        gblnMaxContactResultsOn = true;
        frmContactList *list = List();
        QVERIFY(!list->findChild<QCheckBox *>(QStringLiteral("chkMaxContacts"))->isChecked());
        QVERIFY(!gblnMaxContactResultsOn);
        QCOMPARE(RowIds(), AllListed);
    }

    // The ids come back in row order, not in click order. The active row is the one clicked last,
    // and both EditingContact and frmContact's id follow it. The Shift-click from row 3 to row 0
    // selects rows 0 to 3.
    void selectionTravelsAsIds()
    {
        frmContactList *list = List();
        QCOMPARE(list->SelectedCount(), 0);
        QVERIFY(list->SelectedContactIDs().isEmpty());
        ClickRow(4);                          // contact 2
        ClickRow(1, Qt::ControlModifier);     // contact 5
        ClickRow(3, Qt::ControlModifier);     // contact 3
        QCOMPARE(list->SelectedCount(), 3);
        QCOMPARE(list->SelectedContactIDs(), (QList<qint64>{5, 3, 2}));   // row order
        QCOMPARE(list->ActiveRowContactID(), 3);
        QCOMPARE(list->EditingContact, 3);
        QCOMPARE(frmContact::lngContactID, 3);
        ClickRow(3);
        ClickRow(0, Qt::ShiftModifier);
        QCOMPARE(list->SelectedContactIDs(), (QList<qint64>{6, 5, 4, 3}));
        Grid()->selectAll();
        QCOMPARE(list->SelectedContactIDs(), AllListed);
    }

    // Every tool is disabled first, so finding it enabled afterwards proves that the row click
    // enabled it.
    void rowClickEnablesTheRowTools()
    {
        for (const char *tool : {"miContactNew", "miContactModify", "miContactDelete", "miContactRefresh", "miContactEmailHistory"})
            m_fx->tool("mnuContactList", tool)->setEnabled(false);
        ClickRow(2);
        for (const char *tool : {"miContactNew", "miContactModify", "miContactDelete", "miContactRefresh", "miContactEmailHistory"})
            QVERIFY2(m_fx->tool("mnuContactList", tool)->isEnabled(), tool);
    }

    // The query adds contacts 100 to 20099 with source 2, which makes 20006 rows. Newest first,
    // row r below 20000 is contact 20099 - r, and rows 20000 to 20005 are contacts 6 down to 1.
    // Rows 150 to 450 make 301 ids and rows 19990 to 20005 make 16, with row 19990 being contact
    // 109.
    void selectionOverManyPages()
    {
        // More rows than the grid keeps in memory: ids of rows never shown are read as needed.
        MainWindowFixture::exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 20099) "
            "INSERT INTO tab_contact (contactID, contactSourceID, lastName) SELECT i, 2, 'N' || i FROM n"));
        m_fx->click("mnuContactList", "miContactRefresh");
        frmContactList *list = List();
        QCOMPARE(list->RowCount(), 20006);
        QCOMPARE(Cell(20005, 0), QStringLiteral("beta"));
        QCOMPARE(Cell(0, 0), QStringLiteral("N20099"));
        QCOMPARE(Cell(12345, 0), QStringLiteral("N") + QString::number(20099 - 12345));
        QItemSelectionModel *selection = Grid()->selectionModel();
        const QAbstractItemModel *model = Grid()->model();
        // The selection is made through the model rather than by clicks, so rows far from the
        // screen are included.
        selection->select(QItemSelection(model->index(150, 0), model->index(450, 0)),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->select(QItemSelection(model->index(19990, 0), model->index(20005, 0)),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QList<qint64> ids = list->SelectedContactIDs();
        QCOMPARE(list->SelectedCount(), 301 + 16);
        QCOMPARE(ids.size(), 301 + 16);
        QCOMPARE(ids.first(), 20099 - 150);
        QCOMPARE(ids.at(300), 20099 - 450);
        QCOMPARE(ids.mid(301, 3), (QList<qint64>{109, 108, 107}));
        QCOMPARE(ids.last(), 1);
    }

    void deletionAsksThenDeletesTheContactsWithTheirRows_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(vbYes);
        QTest::newRow("no") << int(vbNo);
    }
    // Rows 0, 2 and 4 are contacts 6, 4 and 2. On Yes a second answer is queued for the box that
    // reports the count.
    void deletionAsksThenDeletesTheContactsWithTheirRows()
    {
        QFETCH(int, answer);
        FillSatellites();
        frmContactList *list = List();
        ClickRow(0);                          // contact 6
        ClickRow(2, Qt::ControlModifier);     // contact 4
        ClickRow(4, Qt::ControlModifier);     // contact 2
        m_fx->boxes.answer(answer);
        if (answer == vbYes)
            m_fx->boxes.answer(vbOK);
        m_fx->click("mnuContactList", "miContactDelete");

        const MsgBoxCall question = m_fx->boxes.boxes().constFirst();
        QCOMPARE(question.text, QStringLiteral("Vuoi cancellare dal sistema gli elementi selezionati ? "));
        QCOMPARE(question.title, QStringLiteral("Conferma eliminazione "));
        QCOMPARE(question.buttons, int(vbYesNo));
        QCOMPARE(question.icon, int(vbQuestion));
        QCOMPARE(question.defaultButton, 2);
        const QString gone = QStringLiteral("contactID IN (2, 4, 6)");
        if (answer == vbNo) {
            QCOMPARE(m_fx->boxes.boxes().size(), 1);
            QCOMPARE(CountWhere(QStringLiteral("tab_contact"), gone), 3);
            QCOMPARE(list->RowCount(), 6);
            return;
        }
        // The contacts are gone from the contact table and its satellite tables, while the e-mail
        // and sale rows stay. The list drops the deleted rows, leaving 5, 3 and 1.
        QCOMPARE(m_fx->boxes.texts().at(1), QStringLiteral("Contatti eliminati: 3"));
        QCOMPARE(m_fx->boxes.boxes().at(1).icon, int(vbExclamation));
        for (const char *table : {"tab_contact", "tab_contactProducts", "tab_contactAlarm", "tab_contactPersonalField",
                                  "tab_contactTask", "tab_contactMailingList"})
            QVERIFY2(CountWhere(QLatin1String(table), gone) == 0, table);
        // What happened stays on record.
        QCOMPARE(CountWhere(QStringLiteral("tab_eMailContact"), gone), 2);
        QCOMPARE(CountWhere(QStringLiteral("tab_sale"), gone), 2);
        QCOMPARE(RowIds(), (QList<qint64>{5, 3, 1}));
        QCOMPARE(m_fx->statusText(), QStringLiteral("Contatti: 3"));
    }

    // Dropping one satellite table makes a step of the deletion fail. There are three boxes in
    // all: the question, the error and the final critical notice. Contact 6 and its alarm row are
    // both still there afterwards.
    void deletionFailureDeletesNothing()
    {
        FillSatellites();
        ClickRow(0);
        MainWindowFixture::exec(QStringLiteral("DROP TABLE tab_contactMailingList"));
        m_fx->boxes.answer(vbYes);
        m_fx->boxes.answer(vbOK);
        m_fx->boxes.answer(vbOK);
        Key(Qt::Key_Delete);
        QCOMPARE(m_fx->boxes.boxes().size(), 3);
        QVERIFY2(m_fx->boxes.texts().at(1).startsWith(QStringLiteral("Error in DeleteSelectedItems: ")),
                 qPrintable(m_fx->boxes.texts().at(1)));
        QCOMPARE(m_fx->boxes.texts().at(2), QStringLiteral("Impossibile eliminare gli elementi selezionati!"));
        QCOMPARE(m_fx->boxes.boxes().at(2).icon, int(vbCritical));
        QCOMPARE(CountWhere(QStringLiteral("tab_contact"), QStringLiteral("contactID = 6")), 1);
        QCOMPARE(CountWhere(QStringLiteral("tab_contactAlarm"), QStringLiteral("contactID = 6")), 1);
    }

    // Contact 50 is added after the selection was made. The selected ids still come from the rows
    // on screen, so only 4 and 3 are deleted and 50 stays.
    void deletionTakesTheRowsShownAfterTheArchiveChanged()
    {
        // A contact saved from the card while the list is not refreshed comes first in the
        // archive's order; the rows on screen must still be the ones deleted.
        ClickRow(2);                          // contact 4
        ClickRow(3, Qt::ControlModifier);     // contact 3
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName) VALUES (50, 2, 'Nuovo')"));
        QCOMPARE(List()->SelectedContactIDs(), (QList<qint64>{4, 3}));
        m_fx->boxes.answer(vbYes);
        m_fx->boxes.answer(vbOK);
        Key(Qt::Key_Delete);
        QCOMPARE(m_fx->boxes.texts().at(1), QStringLiteral("Contatti eliminati: 2"));
        QCOMPARE(CountWhere(QStringLiteral("tab_contact"), QStringLiteral("contactID IN (3, 4)")), 0);
        QCOMPARE(CountWhere(QStringLiteral("tab_contact"), QStringLiteral("contactID IN (5, 6, 50)")), 3);
    }

    // With nothing selected, Delete shows one box with OK only. There is no question and nothing
    // is deleted.
    void deleteWithoutSelection()
    {
        m_fx->boxes.answer(vbOK);
        Key(Qt::Key_Delete);
        QCOMPARE(boxes(), QStringList{QStringLiteral("Nessun elemento selezionato")});
        QCOMPARE(m_fx->boxes.boxes().constFirst().icon, 0);
        QCOMPARE(m_fx->boxes.boxes().constFirst().buttons, int(vbOKOnly));
    }

    // Contact 5 has no last name and ends up last in the descending order. Contact 3 stays
    // selected and active after the rows move. Each header click reverses the direction, whichever
    // column it is on.
    void headerSortIgnoresCaseAndBreaksTiesByContactID()
    {
        List();
        ClickRow(3);   // contact 3: the selection follows its contact
        ClickHeader(0);   // the first click sorts descending
        QCOMPARE(RowIds(), (QList<qint64>{4, 6, 1, 3, 2, 5}));
        QCOMPARE(List()->SelectedContactIDs(), QList<qint64>{3});
        QCOMPARE(List()->ActiveRowContactID(), 3);
        ClickHeader(1);   // any header flips the direction: first names ascending
        QCOMPARE(RowIds(), (QList<qint64>{5, 2, 4, 6, 3, 1}));
        ClickHeader(0);
        QCOMPARE(RowIds(), (QList<qint64>{4, 6, 1, 3, 2, 5}));
        // A reload sorts again by the column and direction last used.
        m_fx->click("mnuContactList", "miContactRefresh");
        QCOMPARE(RowIds(), (QList<qint64>{4, 6, 1, 3, 2, 5}));
    }

    // Opening the column menu without choosing an order leaves the sort alone. The list keeps its
    // unsorted order at first, and after a header sort it keeps Cognome descending.
    void rightClickAloneSortsNothing()
    {
        List();
        QHeaderView *header = Grid()->horizontalHeader();
        // The column menu opened on "Nome" and left without choosing an order.
        Q_EMIT header->customContextMenuRequested(QPoint(header->sectionViewportPosition(1) + 2, 2));
        m_fx->click("mnuContactList", "miContactRefresh");
        QCOMPARE(RowIds(), AllListed);
        ClickHeader(0);   // "Cognome", descending
        Q_EMIT header->customContextMenuRequested(QPoint(header->sectionViewportPosition(1) + 2, 2));
        m_fx->click("mnuContactList", "miContactRefresh");
        QCOMPARE(RowIds(), (QList<qint64>{4, 6, 1, 3, 2, 5}));
    }

    // The menu sorts the column that was right-clicked. So "Ordinamento decrescente", chosen after
    // a header click on column 2, sorts Cognome again. Contact 5 has no last name and comes first
    // in the ascending order. A reload keeps the sort and places the new contact 8 by its name.
    void headerMenuSortsAndIsRememberedByReloads()
    {
        List();
        QHeaderView *header = Grid()->horizontalHeader();
        Q_EMIT header->customContextMenuRequested(QPoint(header->sectionViewportPosition(0) + 2, 2));   // right-click on "Cognome"
        m_fx->click("mnuContactColumns", "miContactColumnsOrderAsc");
        // Ties on the key go by contactID in the direction of the sort.
        QCOMPARE(RowIds(), (QList<qint64>{5, 2, 3, 1, 6, 4}));
        ClickHeader(2);   // after "Ordinamento crescente" a header click sorts descending
        QCOMPARE(RowIds(), (QList<qint64>{4, 6, 5, 2, 1, 3}));
        m_fx->click("mnuContactColumns", "miContactColumnsOrderDesc");
        QCOMPARE(RowIds(), (QList<qint64>{4, 6, 1, 3, 2, 5}));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName) VALUES (8, 1, 'ALFA')"));
        m_fx->click("mnuContactList", "miContactRefresh");
        QCOMPARE(RowIds(), (QList<qint64>{4, 6, 1, 8, 3, 2, 5}));
    }

    // A caption of the form ExtraN takes entry N-1 of the option's pipe-separated list when that
    // entry is not empty. City's caption Extra1 becomes Settore and Extra3 becomes Canale. Extra4
    // meets an empty entry and stays, and the lowercase "extra3" is not replaced. Field names
    // match in any letter case.
    void columnsFromTheSettings_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<QString>("extraNames");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QStringList>("firstRow");
        QTest::newRow("extra names") << "extra3|extra3|extra4|city" << "Extra3|extra3|Extra4|Extra1"
                                     << "Settore||Canale||Zona|" << QStringList{"Canale", "extra3", "Extra4", "Settore"}
                                     << QStringList{"", "", "", "Pisa"};
        QTest::newRow("no extra option") << "extra3|contactID" << "Extra3|Codice" << ""
                                         << QStringList{"Extra3", "Codice"} << QStringList{"", "6"};
        QTest::newRow("short option") << "extra3" << "Extra3" << "A|B|" << QStringList{"Extra3"} << QStringList{""};
        QTest::newRow("names in any case") << "LASTNAME|ContactSource" << "a|b" << "" << QStringList{"a", "b"}
                                           << QStringList{"Delta", "Fiera"};
        QTest::newRow("no columns") << "" << "" << "" << QStringList{} << QStringList{};
    }
    void columnsFromTheSettings()
    {
        QFETCH(QString, names);
        QFETCH(QString, captions);
        QFETCH(QString, extraNames);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, firstRow);
        if (!extraNames.isEmpty())
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_option (code, option) VALUES ('contactExtraFieldNames', ?)"),
                                    {extraNames});
        IniFile::Write(gstrIniFile, QStringLiteral("preferences"), QStringLiteral("contactColumnsFieldNames"), names);
        IniFile::Write(gstrIniFile, QStringLiteral("preferences"), QStringLiteral("contactColumnsFieldDescriptions"), captions);
        List();
        QCOMPARE(Headers(), headers);
        QStringList cells;
        for (int c = 0; c < headers.size(); ++c)
            cells << Cell(0, c);
        QCOMPARE(cells, firstRow);
        // Even with no columns at all, the rows are counted for the list and the status bar.
        QCOMPARE(List()->RowCount(), 6);   // without columns the rows are still counted
        QCOMPARE(m_fx->statusText(), QStringLiteral("Contatti: 6"));
    }

    // The key is not a known field. Loading the list reports a critical error, yet the table still
    // holds all 7 contacts, including the one without a source that is never listed. The unknown
    // column keeps its caption and shows empty cells.
    void unknownFieldNameNeverReachesSql()
    {
        IniFile::Write(gstrIniFile, QStringLiteral("preferences"), QStringLiteral("contactColumnsFieldNames"),
                       QStringLiteral("lastName|1) FROM tab_contact; DROP TABLE tab_contact; --|firstName"));
        IniFile::Write(gstrIniFile, QStringLiteral("preferences"), QStringLiteral("contactColumnsFieldDescriptions"),
                       QStringLiteral("Cognome|Strano|Nome"));
        m_fx->boxes.answer(vbOK);
        List();
        QCOMPARE(boxes().size(), 1);
        QVERIFY2(boxes().constFirst().startsWith(QStringLiteral("Error in MakeLvwContentsErr: ")), qPrintable(boxes().constFirst()));
        QCOMPARE(m_fx->boxes.boxes().constFirst().icon, int(vbCritical));
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_contact")), 7);
        // The other columns and every row are there.
        QCOMPARE(Headers(), QStringList({"Cognome", "Strano", "Nome"}));
        QCOMPARE(QStringList({Cell(0, 0), Cell(0, 1), Cell(0, 2)}), QStringList({"Delta", "", "Sei"}));
        QCOMPARE(m_fx->statusText(), QStringLiteral("Contatti: 6"));
    }

    // Each column without a readable width gets its own error box and a width of 0. These are
    // lastName at section 0 and contactSource at section 7.
    void badWidthIsReportedAndZero()
    {
        // lastName's width is "x"; contactSource, the last but four of the fields, has none.
        IniFile::Write(gstrIniFile, QStringLiteral("preferences"), QStringLiteral("contactColumnsLenght"),
                       QStringLiteral("60|70|x|110|200|190|55|120|45|60|110|110|110|110|110|200|200|150|50|250|110|110|110|110|110"));
        m_fx->boxes.answer(vbOK);
        m_fx->boxes.answer(vbOK);
        List();
        QCOMPARE(boxes().size(), 2);
        QVERIFY2(boxes().at(0).startsWith(QStringLiteral("Error in ReadColumnWidth: ")), qPrintable(boxes().at(0)));
        QVERIFY2(boxes().at(1).startsWith(QStringLiteral("Error in ReadColumnWidth: ")), qPrintable(boxes().at(1)));
        QCOMPARE(Grid()->horizontalHeader()->sectionSize(0), 0);
        QCOMPARE(Grid()->horizontalHeader()->sectionSize(1), 110);
        QCOMPARE(Grid()->horizontalHeader()->sectionSize(7), 0);
        // A resize applies the widths again without a box.
        List()->mdiSubWindow()->showNormal();
        // Resizing the window applies the widths again. No new box appears and the rows are
        // unchanged.
        List()->mdiSubWindow()->resize(500, 300);
        QCOMPARE(boxes().size(), 2);
        QCOMPARE(List()->RowCount(), 6);
    }

    // The combo starts with an empty entry whose data is -1, followed by the sources sorted by
    // name. Two sources are both called Fiera, and the combo selects source 3 by its id.
    void sourceComboIsFilledBySourceName()
    {
        gobjViewFilter->ContactSourceFilter = 3;
        List();
        CommandBarTool *combo = m_fx->tool("barStandard", "miContactCboFilter");
        QStringList texts;
        QList<int> data;
        for (int i = 0; i < combo->count(); ++i) {
            texts << combo->comboBox()->itemText(i);
            data << combo->itemData(i);
        }
        QCOMPARE(texts, QStringList({"", "Alfa web", "Fiera", "Fiera"}));
        QCOMPARE(data.first(), -1);
        QCOMPARE(data.mid(1, 1), QList<int>{2});
        QCOMPARE(combo->selectedItemData(), 3);   // the source itself, not the first of its name

        // The user's choice filters the list.
        const int fiera1 = combo->comboBox()->findData(1);
        // Selecting an index alone does not filter. The activated signal is emitted as a user's
        // choice would emit it, and the list then keeps only source 1's contacts.
        combo->setSelectedIndex(fiera1);
        Q_EMIT combo->comboBox()->activated(fiera1);
        QCOMPARE(RowIds(), (QList<qint64>{6, 3, 1}));
        QCOMPARE(List()->windowTitle(), QStringLiteral("Elenco contatti - filtro applicato"));
        QCOMPARE(combo->selectedItemData(), 1);
    }

    void mainWindowCommandsReachTheList()
    {
        m_fx->main->MDIForm_Load();   // opens the list with an archive
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContactList")));
        QCOMPARE(m_fx->statusText(), QStringLiteral("Contatti: 6"));

        // The stored condition binds 4 as its parameter, so the refresh lists contacts 6, 5 and 4.
        // Filter off lists every contact, and filter on applies the stored condition again.
        gobjViewFilter->SQLcontactFilter = {cViewFilter::BaseCondition + "  AND ( tab_contact.contactID >= ? )", {4}};
        m_fx->main->BarToolClick(QStringLiteral("miContactRefresh"));
        QCOMPARE(RowIds(), (QList<qint64>{6, 5, 4}));
        m_fx->main->BarToolClick(QStringLiteral("miContactFilterOff"));
        QCOMPARE(List()->windowTitle(), QStringLiteral("Elenco contatti - senza filtro"));
        QCOMPARE(RowIds(), AllListed);
        m_fx->main->BarToolClick(QStringLiteral("miContactFilterOn"));
        QCOMPARE(RowIds(), (QList<qint64>{6, 5, 4}));

        // Closed, the list opens again from the side bar and from the contacts menu's command.
        List()->Unload();
        // Posted deferred deletes are run so that the old list is really gone before the command
        // opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fx->main->BarToolClick(QStringLiteral("miListaContatti"));
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContactList")));
        List()->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fx->main->BarToolClick(QStringLiteral("miContactList"));
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContactList")));
        // The new list still applies the condition on id 4 or above, so it counts three contacts.
        QCOMPARE(m_fx->statusText(), QStringLiteral("Contatti: 3"));
    }

    // The command reads the active row. Contact 2 has no address, and contact 6 has one but has
    // never been sent an e-mail, so each gets its own box.
    void emailHistoryReadsTheActiveRow()
    {
        List();
        ClickRow(4);   // contact 2 has no address
        m_fx->boxes.answer(vbOK);
        m_fx->main->BarToolClick(QStringLiteral("miContactEmailHistory"));
        QCOMPARE(boxes(), QStringList{QStringLiteral("Nessuna email associata al contatto selezionato.")});
        ClickRow(0);   // contact 6 has one, but nothing was sent to it
        m_fx->boxes.answer(vbOK);
        m_fx->main->BarToolClick(QStringLiteral("miContactEmailHistory"));
        QCOMPARE(boxes().last(), QStringLiteral("Nessuna email inviata al contatto selezionato!"));
    }

    // Return opens the card on the active row in editing mode. A single click passes the card
    // another contact. The double click closes the card and opens a new one on contact 2. The
    // posted deletes are run so that the QPointer shows the old card is gone.
    void rowsOpenTheContactCard()
    {
        ClickRow(3);
        Key(Qt::Key_Return);
        QPointer<frmContact> card = qobject_cast<frmContact *>(Forms::find(QStringLiteral("frmContact")));
        QVERIFY(card);
        QVERIFY(gobjViewFilter->EditingMode);
        QCOMPARE(frmContact::lngContactID, 3);
        // A click hands the card another contact without touching it.
        ClickRow(0);
        QCOMPARE(Forms::find(QStringLiteral("frmContact")), card.data());
        QCOMPARE(frmContact::lngContactID, 6);
        ClickRow(4);   // a double click's first click
        QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                           Grid()->visualRect(Grid()->model()->index(4, 0)).center());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(List()->EditingContact, 2);
        QCOMPARE(frmContact::lngContactID, 2);
        QVERIFY(!card);   // closed, and opened again on contact 2
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContact")));
        QVERIFY(gobjViewFilter->EditingMode);

        // A new contact replaces a card that shows one; a card of a new contact stays as it is.
        m_fx->click("mnuContactList", "miContactNew");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gobjViewFilter->EditingMode);
        QCOMPARE(frmContact::lngContactID, 0);
        Form *fresh = Forms::find(QStringLiteral("frmContact"));
        QVERIFY(fresh);
        m_fx->click("barStandard", "miContactNew");
        QCOMPARE(Forms::find(QStringLiteral("frmContact")), fresh);
        QVERIFY(!fresh->isUnloading());
    }

    // The addresses of the selected rows are joined by "; " in row order, and rows without an
    // address are skipped. Contact 2 alone gives an empty string, and sending then stops at the
    // outbox's warning.
    void sendAddressesOfTheSelection()
    {
        List();
        ClickRow(0);                        // contact 6: sei@e.it
        ClickRow(4, Qt::ControlModifier);   // contact 2: no address
        ClickRow(3, Qt::ControlModifier);   // contact 3: tre@tre.it
        QCOMPARE(List()->SelectedEmailAddresses(), QStringLiteral("sei@e.it; tre@tre.it"));
        ClickRow(4);
        QCOMPARE(List()->SelectedEmailAddresses(), QString());
        // No folder chosen in the outbox: its warning, and the status text.
        m_fx->boxes.answer(vbOK);
        m_fx->main->BarToolClick(QStringLiteral("miContactSendMail"));
        QCOMPARE(boxes(), QStringList({"Selezionare una cartella per la nuova email"}));
        QCOMPARE(m_fx->statusText(), QStringLiteral("Contatti: 6"));
    }
};

QV_TEST(TestfrmContactList)
#include "tst_frmContactList.moc"
