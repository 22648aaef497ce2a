// The mailing-list editor driven as a user drives it: members from the current filter, from the
// contact list's selection and by typed address, searched, removed, saved and read back, and
// the saves that fail and lose nothing.
#include "MailingListFixture.h"
#include "QvTest.h"
#include "../../contacts/ui/ContactListFixture.h"
#include "settings/modQuorvantaSettings.h"

#include <QTableView>
#include <optional>

using namespace MailingListTest;

namespace {
// Object name of the member editor; every helper below passes it to Find, Click, Type, Control and
// Rows to reach the editor and its controls.
const char *const kEditor = "frmMailingListMembers";
}

// Each slot opens an editor through the private helpers, drives it with clicks and typing, then
// checks the message boxes the fixture recorded, the rows shown and the tables written. The
// queries against tab_mailingList and tab_contactMailingList are how a slot reads back what a save
// wrote.
class TestfrmMailingListMembers : public MailingListTestCase
{
    Q_OBJECT

    frmMailingListMembers *NewList()
    {
        // Opens a blank editor the way a user does: first the mailing list bar from the outlook
        // bar, then its New item.
        m_fx->click("barOutlook", "miMailingList");
        m_fx->click("barMailingList", "miMailingListNew");
        // qobject_cast of a null pointer gives null, so a slot that gets no editor from Find holds
        // null here.
        return qobject_cast<frmMailingListMembers *>(Find(kEditor));
    }

    // Opens the list shown at the given row of the mailing lists window for editing, through that
    // window's Modify item.
    frmMailingListMembers *OpenList(int row)
    {
        m_fx->click("barOutlook", "miMailingList");
        Select("frmMailingList", {row});
        m_fx->click("mnuMailingList", "miMailingListModify");
        // Flushes objects queued with deleteLater before the lookup, so an editor closed earlier
        // is gone and cannot be found by name instead of the one just opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<frmMailingListMembers *>(Find(kEditor));
    }

    // Text of the count label, for example "Contatti: 4" after four members are added.
    QString Count() { return Control<QLabel>(kEditor, "lblContactNumber")->text(); }

    QStringList Members() { return Rows(kEditor, 2); }

    QStringList Stored(qint64 listId)
    {
        // Ordered by rowid, so the ids come back in the order the save inserted them; the
        // date-sort slot relies on this to see the order the save kept.
        return Column(QStringLiteral("SELECT contactID FROM tab_contactMailingList WHERE mailingListID = ? ORDER BY rowid"),
                      {listId});
    }

    void Ok()
    {
        // After OK the closed editor is deleted later, so the posted DeferredDelete events are
        // flushed here; otherwise a check such as !Find(kEditor) would still see the window.
        Click(kEditor, "cmdOK");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void newListFromTheFilterIsSavedAndReadBack()
    {
        frmMailingListMembers *editor = NewList();
        // A new list starts with no members.
        QCOMPARE(Count(), QStringLiteral("Contatti: 0"));
        // Queues vbOK as the reply to the next message box, here the count box the filter add
        // shows.
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdFilterIn");
        // One member per address, letter case aside; no member without one; the orphan's source
        // keeps it out of the filter.
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Nuovi contatti inseriti: 4")});
        // Icon 0: the filter add's count box has no icon, unlike the selection add's, which uses
        // vbInformation.
        QCOMPARE(m_fx->boxes.boxes().first().icon, 0);
        // Contacts 1, 2, 3 and 5, as Stored confirms below. Contact 4 shares contact 3's address
        // in other capitals, and contact 6 has no address.
        QCOMPARE(Members(), QStringList({"mario@rossi.it|Rossi Mario", "anna@bianchi.it|Bianchi", "dup@x.it| Solo",
                                         "luca.d'angelo@x.it|D'Angelo Luca"}));
        // Rows added from the filter carry the key "1 ItemID", while rows loaded from the archive
        // and typed adds carry "1 ID".
        QCOMPARE(ItemKey(Cell(kEditor, 0)), QStringLiteral("1 ItemID"));
        // TagRole holds the contact id as text.
        QCOMPARE(Cell(kEditor, 0).data(TagRole).toString(), QStringLiteral("1"));
        QCOMPARE(Count(), QStringLiteral("Contatti: 4"));
        QVERIFY(Control<QPushButton>(kEditor, "cmdOK")->isEnabled());
        // The add has ended, so the editor no longer reports itself as adding.
        QVERIFY(!editor->isAdding());

        // The same filter again adds nothing.
        m_fx->boxes.answer(vbOK);
        // The editor checks the addresses it already holds, so a second pass over the same filter
        // adds none.
        Click(kEditor, "cmdFilterIn");
        QCOMPARE(m_fx->boxes.texts().last(), QStringLiteral("Nuovi contatti inseriti: 0"));

        // The apostrophe in the name has to survive the save intact.
        Type(kEditor, "txtName", QStringLiteral("L'elenco"));
        Ok();
        QVERIFY(!Find(kEditor));
        // The middle field is empty because no description was typed; the trailing 4 is the stored
        // elementCount.
        QCOMPARE(Column(QStringLiteral("SELECT name || '/' || description || '/' || elementCount FROM tab_mailingList")),
                 QStringList{"L'elenco//4"});
        // Only one list exists, so the first row of the query is its id.
        const qint64 id = Column(QStringLiteral("SELECT mailingListID FROM tab_mailingList")).first().toLongLong();
        QCOMPARE(Stored(id), QStringList({"1", "2", "3", "5"}));
        // Insertion dates are stored as "yyyy-MM-dd HH:mm:ss"; QVERIFY2 prints the stored text if
        // parsing fails.
        const QString dateIn = Column(QStringLiteral("SELECT dateIn FROM tab_contactMailingList LIMIT 1")).first();
        QVERIFY2(QDateTime::fromString(dateIn, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid(), qPrintable(dateIn));
        // The mailing lists window shows the new list.
        QCOMPARE(Rows("frmMailingList", 3), QStringList{"L'elenco||4"});

        // Opened again: the members with their stored insertion dates, which a new save keeps.
        MainWindowFixture::exec(QStringLiteral("UPDATE tab_contactMailingList SET dateIn = '2023-01-02 03:04:05' WHERE contactID = 2"));
        // The only list sits at row 0 of the mailing lists window.
        OpenList(0);
        QCOMPARE(Members(), QStringList({"mario@rossi.it|Rossi Mario", "anna@bianchi.it|Bianchi", "dup@x.it| Solo",
                                         "luca.d'angelo@x.it|D'Angelo Luca"}));
        // Once loaded from the archive, the same member carries "1 ID" instead of "1 ItemID".
        QCOMPARE(ItemKey(Cell(kEditor, 0)), QStringLiteral("1 ID"));
        // Row 1 is contact 2, whose date was set just above; DateText::Read parses the shown text
        // back into a QDateTime.
        QCOMPARE(DateText::Read(CellText(kEditor, 1, 2)), QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5)));
        // Loading the list leaves no row selected.
        QVERIFY(!View(kEditor)->selectionModel()->hasSelection());
        Ok();
        // The save writes the loaded date back rather than stamping the time of the save.
        QCOMPARE(Column(QStringLiteral("SELECT dateIn FROM tab_contactMailingList WHERE contactID = 2")),
                 QStringList{"2023-01-02 03:04:05"});
    }

    void filterAddKeepsToTheRowLimit()
    {
        // With the limit on and set to 2, the filter yields only the two newest contacts.
        gblnMaxContactResultsOn = true;
        glngMaxContactResults = 2;
        NewList();
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdFilterIn");
        // The list's order, newest first: contacts 6 (no address) and 5.
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Nuovi contatti inseriti: 1")});
        // Of those two, contact 6 has no address, so only contact 5 becomes a member and the count
        // box says 1.
        QCOMPARE(Members(), QStringList{"luca.d'angelo@x.it|D'Angelo Luca"});
    }

    void filterAddOverManyContactsKeepsOneMemberPerAddress()
    {
        // 6,000 contacts over 3,000 addresses, each written in two letter cases.
        MainWindowFixture::exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 6099) "
            "INSERT INTO tab_contact (contactID, contactSourceID, lastName, email) "
            "SELECT i, 1, 'N' || i, CASE WHEN i % 2 = 0 THEN 'm' || (i / 2) || '@x.it' ELSE 'M' || (i / 2) || '@X.IT' END FROM n"));
        NewList();
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdFilterIn");
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Nuovi contatti inseriti: 3004")});
        QCOMPARE(RowCount(kEditor), 3004);
        QCOMPARE(Count(), QStringLiteral("Contatti: 3004"));
        // Rows 0 to 3 are the fixture members. Row 4 is id 100's lower-case spelling, so the first
        // contact met for each address is the one kept.
        QCOMPARE(CellText(kEditor, 4, 0), QStringLiteral("m50@x.it"));
        Type(kEditor, "txtName", QStringLiteral("Molti"));
        Ok();
        // Equal distinct and total counts mean no contact was written twice.
        QCOMPARE(Column(QStringLiteral("SELECT COUNT(DISTINCT contactID) || '/' || COUNT(*) FROM tab_contactMailingList")),
                 QStringList{"3004/3004"});
    }

    void filterAddIntoASortedListShowingItsRowsAsItGoes()
    {
        // Rows shown every few contacts and each time sorted into place, so the rows already in
        // the list keep moving under the add: it must still know every address it holds.
        MainWindowFixture::exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 2099) "
            "INSERT INTO tab_contact (contactID, contactSourceID, lastName, email) "
            "SELECT i, 1, 'N' || i, CASE WHEN i % 2 = 0 THEN 'm' || (i / 2) || '@x.it' ELSE 'M' || (i / 2) || '@X.IT' END FROM n"));
        // Ids 100 to 2099 give addresses 50 to 1049, which is 1,000, plus the fixture's 4, for
        // 1,004. A slice of 0 shows rows as the add goes, as the comment above describes.
        frmMailingListMembers::SetBulkAddSliceForTests(0);
        // The scope guard puts the slice back to 100 when the slot returns, including when a
        // failed QCOMPARE returns early, so later slots do not run with 0.
        const auto restore = qScopeGuard([] { frmMailingListMembers::SetBulkAddSliceForTests(100); });
        NewList();
        // Sorts by column 0, the address, before the add begins, so every batch of shown rows is
        // sorted into place.
        View(kEditor)->header()->sectionClicked(0);
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdFilterIn");
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Nuovi contatti inseriti: 1004")});
        // Column 0 alone: the address of each member.
        const QStringList emails = Rows(kEditor, 1);
        QCOMPARE(emails.size(), 1004);
        QStringList sorted = emails;
        // std::unique only drops adjacent equal elements, so the copy is first sorted without
        // regard to case.
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        sorted.erase(std::unique(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                     sorted.end());
        // Still 1,004 after removing case-insensitive duplicates means no address appears twice in
        // any spelling.
        QCOMPARE(sorted.size(), 1004);
    }

    void selectionAddTakesEveryContactOnce()
    {
        NewList();
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdSelectionIn");
        // With nothing selected in the contact list, the add stops with a warning box and adds
        // nothing.
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Nessun contatto selezionato")});
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));

        ContactListTest::UseShippedColumns();
        // The contact list, newest first: 6, 5, 4, 3, 2, 1; rows 0, 2 and 3 are 6, 4 and 3.
        frmContactList *contacts = Forms::get<frmContactList>();
        // The grid of the contact list is where the selection add reads from.
        QTableView *grid = contacts->Grid();
        grid->selectionModel()->select(grid->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        grid->selectionModel()->select(grid->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        grid->selectionModel()->select(grid->model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Drops the warning box recorded above, so the two counts below are the only texts.
        m_fx->boxes.clear();
        m_fx->boxes.answer(vbOK);
        // One answer for each of the two clicks that follow.
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdSelectionIn");
        // The second click over the same selection adds none, because those contacts are already
        // members.
        Click(kEditor, "cmdSelectionIn");
        // Both contacts of the shared address, and the one without any.
        QCOMPARE(m_fx->boxes.texts(), QStringList({"Nuove email inserite: 3", "Nuove email inserite: 0"}));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbInformation));
        // Unlike the filter add, the selection add keeps contacts 3 and 4 even though their
        // addresses differ only in capitals, and it keeps contact 6, which has no address. Rows
        // come in id order, not in the order they were selected.
        QCOMPARE(Members(), QStringList({"dup@x.it| Solo", "DUP@x.it|Verdi Giu", "|Senza Mail"}));
        // The view is enabled and repainting again once the add ends.
        QVERIFY(View(kEditor)->isEnabled());
        QVERIFY(View(kEditor)->updatesEnabled());
        QCOMPARE(Count(), QStringLiteral("Contatti: 3"));

        Type(kEditor, "txtName", QStringLiteral("Sel"));
        Ok();
        QCOMPARE(Column(QStringLiteral("SELECT elementCount FROM tab_mailingList")), QStringList{"3"});
        // This is the first list saved, so its id is 1.
        QCOMPARE(Stored(1), QStringList({"3", "4", "6"}));
    }

    void failedSelectionAddStopsWithItsErrorBox_data()
    {
        // Renamed away: the table fails the walk of the selection, the column only the read of
        // the selected contacts.
        QTest::addColumn<QString>("fault");
        // Each row holds a statement that breaks the schema and the one that undoes it.
        QTest::addColumn<QString>("mend");
        QTest::newRow("reading the selection") << "ALTER TABLE tab_contact RENAME TO tab_contactGone"
                                               << "ALTER TABLE tab_contactGone RENAME TO tab_contact";
        QTest::newRow("reading the contacts") << "ALTER TABLE tab_contact RENAME COLUMN email TO emailGone"
                                              << "ALTER TABLE tab_contact RENAME COLUMN emailGone TO email";
    }
    void failedSelectionAddStopsWithItsErrorBox()
    {
        QFETCH(QString, fault);
        QFETCH(QString, mend);
        NewList();
        ContactListTest::UseShippedColumns();
        QTableView *grid = Forms::get<frmContactList>()->Grid();
        grid->selectionModel()->select(grid->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The fault goes in after the selection is made, so only the add meets it.
        MainWindowFixture::exec(fault);
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdSelectionIn");
        // The error box alone: no count follows it.
        QCOMPARE(m_fx->boxes.texts().size(), 1);
        // The error box names the handler that failed.
        QVERIFY2(m_fx->boxes.texts().first().startsWith(QStringLiteral("Error in cmdSelectionIn: ")),
                 qPrintable(m_fx->boxes.texts().first()));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbCritical));
        // After the failure the view, both buttons and the cursor are back as they were before the
        // add.
        QVERIFY(View(kEditor)->isEnabled());
        QVERIFY(View(kEditor)->updatesEnabled());
        QVERIFY(Control<QPushButton>(kEditor, "cmdOK")->isEnabled());
        QVERIFY(Control<QPushButton>(kEditor, "cmdClose")->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        // Undoes the schema change.
        MainWindowFixture::exec(mend);
    }

    void typedAddressAndSearch_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("members");
        const QStringList before{"mario@rossi.it|Rossi Mario"};
        const QString insert = QStringLiteral("cmdInsertEmail");
        const QString search = QStringLiteral("cmdSearch");
        // Three blanks count as nothing typed.
        QTest::newRow("add blanks") << insert << "   " << "Inserire l'indirizzo email del contatto da inserire nella lista."
                                    << int(vbExclamation) << before;
        QTest::newRow("add unknown") << insert << "nessuno@x.it" << "L'indirizzo email indicato non corrisponde ad alcun contatto."
                                     << int(vbExclamation) << before;
        // The typed text is not trimmed, so the surrounding blanks make the address match no
        // contact.
        QTest::newRow("add with blanks around") << insert << " anna@bianchi.it "
                                                << "L'indirizzo email indicato non corrisponde ad alcun contatto."
                                                << int(vbExclamation) << before;
        // The match against existing members ignores capitals.
        QTest::newRow("add present") << insert << "MARIO@rossi.it" << "L'indirizzo email corrisponde ad contatto già presente nella lista."
                                     << int(vbExclamation) << before;
        // The message repeats the address as typed, while the new member shows the contact's
        // stored spelling.
        QTest::newRow("add other capitals") << insert << "ANNA@Bianchi.IT"
                                            << "L'indirizzo email ANNA@Bianchi.IT è stato inserito nella lista."
                                            << int(vbInformation) << (before + QStringList{"anna@bianchi.it|Bianchi"});
        QTest::newRow("add apostrophe") << insert << "luca.d'angelo@x.it"
                                        << "L'indirizzo email luca.d'angelo@x.it è stato inserito nella lista."
                                        << int(vbInformation) << (before + QStringList{"luca.d'angelo@x.it|D'Angelo Luca"});
        // The quoted text finds no contact and leaves the list as before.
        QTest::newRow("add injection") << insert << "x' OR '1'='1"
                                       << "L'indirizzo email indicato non corrisponde ad alcun contatto." << int(vbExclamation)
                                       << before;
        QTest::newRow("search blanks") << search << "" << "Inserire l'indirizzo email del contatto da ricercare nella lista."
                                       << int(vbExclamation) << before;
        QTest::newRow("search unknown") << search << "nessuno@x.it"
                                        << "L'indirizzo email indicato non corrisponde ad alcun contatto." << int(vbExclamation)
                                        << before;
        // A known contact that is not a member gets an information box, not a warning.
        QTest::newRow("search absent") << search << "anna@bianchi.it"
                                       << "L'indirizzo email anna@bianchi.it non è presente nella lista." << int(vbInformation)
                                       << before;
    }
    void typedAddressAndSearch()
    {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QStringList, members);
        NewList();
        Type(kEditor, "txtEmail", QStringLiteral("mario@rossi.it"));
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdInsertEmail");
        // A typed add carries the "ID" key, like a member loaded from the archive.
        QCOMPARE(ItemKey(Cell(kEditor, 0)), QStringLiteral("1 ID"));
        // Clears the setup's box, so only the case under test's box is checked.
        m_fx->boxes.clear();
        Type(kEditor, "txtEmail", typed);
        m_fx->boxes.answer(vbOK);
        Click(kEditor, qPrintable(button));
        QCOMPARE(m_fx->boxes.texts(), QStringList{message});
        QCOMPARE(m_fx->boxes.boxes().first().icon, icon);
        QCOMPARE(Members(), members);
        QCOMPARE(Count(), QStringLiteral("Contatti: ") + QString::number(members.size()));
        // The address field keeps what was typed after every case, whether it succeeded or failed.
        QCOMPARE(Control<QLineEdit>(kEditor, "txtEmail")->text(), typed);
    }

    void searchFindsTheMemberWhateverItsCapitals()
    {
        NewList();
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdFilterIn");
        Type(kEditor, "txtEmail", QStringLiteral("Anna@Bianchi.it"));
        Click(kEditor, "cmdSearch");
        QCOMPARE(View(kEditor)->currentIndex().row(), 1);
        QVERIFY(View(kEditor)->selectionModel()->isRowSelected(1));
        // The only box is the filter add's count box, since a search that finds its member shows
        // none.
        QCOMPARE(m_fx->boxes.texts().size(), 1);
    }

    void removals_data()
    {
        QTest::addColumn<QString>("button");
        // A trailing -2 means: select only the first row, then clear the selection, which leaves
        // that row current but unselected.
        QTest::addColumn<QList<int>>("selected");   // the first is current; {-1}: no current row
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("left");
        QTest::newRow("selected") << "cmdRemoveEmail" << QList<int>{1, 3} << "Sono stati eliminati 2 elementi dalla lista." << 2;
        QTest::newRow("no current row") << "cmdRemoveEmail" << QList<int>{-1}
                                        << "Selezionare uno o più indirizzi dei contatto che si vuole eliminare dalla lista." << 4;
        // Nothing selected but a current row: the remove runs and reports 0, rather than showing
        // the prompt used when there is no current row.
        QTest::newRow("current but none selected") << "cmdRemoveEmail" << QList<int>{0, -2}
                                                   << "Sono stati eliminati 0 elementi dalla lista." << 4;
        QTest::newRow("all") << "cmdRemoveAllEmail" << QList<int>{-1} << "Sono stati eliminati 4 elementi dalla lista." << 0;
        // An empty button means the Delete key is pressed on the view instead.
        QTest::newRow("delete key") << "" << QList<int>{0} << "Sono stati eliminati 1 elementi dalla lista." << 3;
    }
    void removals()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, selected);
        QFETCH(QString, message);
        QFETCH(int, left);
        NewList();
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdFilterIn");
        m_fx->boxes.clear();
        QTreeView *list = View(kEditor);
        // Clears whatever current row and selection the filter add left, so each case starts from
        // none.
        list->setCurrentIndex(QModelIndex());
        list->clearSelection();
        if (selected.first() >= 0)
            Select(kEditor, selected.mid(0, selected.contains(-2) ? 1 : selected.size()));
        if (selected.contains(-2))
            list->clearSelection();
        m_fx->boxes.answer(vbOK);
        if (button.isEmpty())
            QTest::keyClick(list, Qt::Key_Delete);
        else
            Click(kEditor, qPrintable(button));
        QCOMPARE(m_fx->boxes.texts(), QStringList{message});
        QCOMPARE(RowCount(kEditor), left);
        QCOMPARE(Count(), QStringLiteral("Contatti: ") + QString::number(left));
        // Nothing reached the archive.
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_contactMailingList")), 0);
    }

    void blankNameKeepsTheEditorOpen()
    {
        NewList();
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdFilterIn");
        // A name of blanks counts as empty.
        Type(kEditor, "txtName", QStringLiteral("   "));
        m_fx->boxes.answer(vbOK);
        Ok();
        // The save stops with a warning, and the editor keeps its four rows and its enabled OK
        // button.
        QCOMPARE(m_fx->boxes.texts().last(), QStringLiteral("Il nome è obbligatorio"));
        QCOMPARE(m_fx->boxes.boxes().last().icon, int(vbExclamation));
        QVERIFY(Find(kEditor));
        QCOMPARE(RowCount(kEditor), 4);
        QVERIFY(Control<QPushButton>(kEditor, "cmdOK")->isEnabled());
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_mailingList")), 0);
    }

    void failedSavesLoseNothing_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("error");
        // Each trigger aborts one write of the save, and the error prefix names the step that
        // failed.
        QTest::newRow("new list, list row") << false << "BEFORE INSERT ON tab_mailingList" << "Error in AddMailingList: ";
        QTest::newRow("new list, members") << false << "BEFORE INSERT ON tab_contactMailingList" << "Error in SaveListView: ";
        QTest::newRow("existing, list row") << true << "BEFORE UPDATE ON tab_mailingList" << "Error in UpdateMailingList: ";
        QTest::newRow("existing, members") << true << "BEFORE INSERT ON tab_contactMailingList" << "Error in SaveListView: ";
    }
    void failedSavesLoseNothing()
    {
        QFETCH(bool, existing);
        QFETCH(QString, trigger);
        QFETCH(QString, error);
        if (existing) {
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_mailingList (mailingListID, name, description, elementCount) "
                                                   "VALUES (8, 'Vecchia', 'd', 1)"));
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID, dateIn) "
                                                   "VALUES (8, 4, '2020-05-06 07:08:09')"));
            OpenList(0);
        } else {
            NewList();
        }
        m_fx->boxes.answer(vbOK);
        // For list 8, the filter skips contact 3 because its address is contact 4's in other
        // capitals, and adds 1, 2 and 5. Both cases therefore end with 4 rows.
        Click(kEditor, "cmdFilterIn");
        Type(kEditor, "txtName", QStringLiteral("Nuova"));
        // The trigger is created after the edits, so only the save meets it.
        MainWindowFixture::exec(QStringLiteral("CREATE TRIGGER fault ") + trigger
                                + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
        m_fx->boxes.clear();
        m_fx->boxes.answer(vbOK);
        Ok();
        // A single box: the error, and nothing that reports a save.
        QCOMPARE(m_fx->boxes.texts().size(), 1);
        QVERIFY2(m_fx->boxes.texts().first().startsWith(error), qPrintable(m_fx->boxes.texts().first()));
        QVERIFY(m_fx->boxes.texts().first().contains(QStringLiteral("disco pieno")));
        // The editor stays with the user's edits; the archive keeps the list as it was.
        auto *editor = qobject_cast<frmMailingListMembers *>(Find(kEditor));
        QVERIFY(editor);
        // A failed new-list save leaves the editor without an id.
        QCOMPARE(editor->listId(), existing ? 8 : 0);
        QCOMPARE(Control<QLineEdit>(kEditor, "txtName")->text(), QStringLiteral("Nuova"));
        QCOMPARE(RowCount(kEditor), 4);
        QVERIFY(Control<QPushButton>(kEditor, "cmdOK")->isEnabled());
        // Even when only the member insert fails, a new list leaves no list row, and list 8 keeps
        // its old name, count and member date.
        QCOMPARE(Column(QStringLiteral("SELECT name || '/' || elementCount FROM tab_mailingList")),
                 existing ? QStringList{"Vecchia/1"} : QStringList());
        QCOMPARE(Column(QStringLiteral("SELECT contactID || '/' || dateIn FROM tab_contactMailingList")),
                 existing ? QStringList{"4/2020-05-06 07:08:09"} : QStringList());

        // Once the fault is gone the same OK saves.
        MainWindowFixture::exec(QStringLiteral("DROP TRIGGER fault"));
        // Pressing the same OK again, with the editor's state untouched, now saves all four
        // members.
        Ok();
        QVERIFY(!Find(kEditor));
        QCOMPARE(Column(QStringLiteral("SELECT name || '/' || elementCount FROM tab_mailingList")), QStringList{"Nuova/4"});
    }

    void deletedContactDropsOutAtTheNextSave()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_mailingList (mailingListID, name, description, elementCount) "
                                               "VALUES (2, 'L', '', 3)"));
        // Contact 42 has no row in the contact table; contact 1's date is NULL.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID, dateIn) "
                                               "VALUES (2, 1, NULL), (2, 42, '2020-01-01 00:00:00'), (2, 2, '2021-01-01 00:00:00')"));
        OpenList(0);
        // A member with no contact row is not shown.
        QCOMPARE(Members(), QStringList({"mario@rossi.it|Rossi Mario", "anna@bianchi.it|Bianchi"}));
        // A NULL date shows as empty text.
        QCOMPARE(CellText(kEditor, 0, 2), QString());
        QCOMPARE(Count(), QStringLiteral("Contatti: 2"));
        Ok();
        // The save drops the missing contact, keeps the NULL date as NULL and writes the new count
        // of 2.
        QCOMPARE(Column(QStringLiteral("SELECT contactID || '/' || ifnull(dateIn, 'null') FROM tab_contactMailingList")),
                 QStringList({"1/null", "2/2021-01-01 00:00:00"}));
        QCOMPARE(Column(QStringLiteral("SELECT elementCount FROM tab_mailingList")), QStringList{"2"});
    }

    void dateColumnSortsByDateAndTheSaveKeepsTheOrder()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_mailingList (mailingListID, name, description, elementCount) "
                                               "VALUES (3, 'D', '', 4)"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID, dateIn) VALUES "
                                               "(3, 1, '2024-03-01 09:00:00'), (3, 2, '2023-12-31 23:59:59'), (3, 3, NULL), "
                                               "(3, 4, '2024-02-10 10:00:00')"));
        OpenList(0);
        QTreeView *list = View(kEditor);
        QCOMPARE(list->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Data inserimento"));
        // The first click sorts from the newest; the next one flips the order.
        list->header()->sectionClicked(2);
        // Sorting the view writes nothing to the archive.
        QCOMPARE(Stored(3), QStringList({"1", "2", "3", "4"}));
        QCOMPARE(Rows(kEditor, 1), QStringList({"mario@rossi.it", "DUP@x.it", "anna@bianchi.it", "dup@x.it"}));
        // The reversed order puts contact 3, with its NULL date, first.
        list->header()->sectionClicked(2);
        QCOMPARE(Rows(kEditor, 1), QStringList({"dup@x.it", "anna@bianchi.it", "DUP@x.it", "mario@rossi.it"}));
        // A member added now goes where its date puts it, last.
        Type(kEditor, "txtEmail", QStringLiteral("luca.d'angelo@x.it"));
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdInsertEmail");
        // In this oldest-first order the new member is the newest, so it lands in row 4.
        QCOMPARE(CellText(kEditor, 4, 0), QStringLiteral("luca.d'angelo@x.it"));
        Ok();
        // The save writes members in the order shown: 3, 2, 4, 1, then the new 5.
        QCOMPARE(Stored(3), QStringList({"3", "2", "4", "1", "5"}));
    }

    void escapeAndCloseWriteNothing()
    {
        NewList();
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdFilterIn");
        Type(kEditor, "txtName", QStringLiteral("x"));
        // Escape in the name field closes the editor without saving.
        QTest::keyClick(Control<QLineEdit>(kEditor, "txtName"), Qt::Key_Escape);
        // Flushes the editor's deferred delete so Find no longer sees it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Find(kEditor));
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_mailingList")), 0);
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_contactMailingList")), 0);
    }

    void helpShowsItsText()
    {
        NewList();
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdHelp");
        // Exactly one box, with the help text.
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbInformation));
        QVERIFY(m_fx->boxes.texts().first().startsWith(
            QStringLiteral("CREAZIONE MAILING LIST (Lista di distribuzione email) \r\n\r\n--------------------\r\n")));
        QVERIFY(m_fx->boxes.texts().first().endsWith(QStringLiteral("digitare un singolo indirizzo email.\r\n \r\n")));
    }

    void contactAndHistoryButtonsOpenTheirWindows()
    {
        NewList();
        // With no current row, neither button opens a window.
        Click(kEditor, "cmdContact");
        Click(kEditor, "cmdHistory");
        QVERIFY(!Find("frmContact") && !Find("frmMailingListMemberHistory"));
        m_fx->boxes.answer(vbOK);
        Click(kEditor, "cmdFilterIn");
        View(kEditor)->setCurrentIndex(Cell(kEditor, 1));
        Click(kEditor, "cmdHistory");
        QCOMPARE(Find("frmMailingListMemberHistory")->windowTitle(), QStringLiteral("Email spedite all'indirizzo 'anna@bianchi.it'"));
        // Return on the list opens the current member's contact, and the editor stays open.
        QTest::keyClick(View(kEditor), Qt::Key_Return);
        QVERIFY(Find("frmContact"));
        QCOMPARE(Find("frmContact")->windowTitle(), QStringLiteral("Codice contatto:  2"));
        QVERIFY(Find(kEditor));
    }
};

QV_TEST(TestfrmMailingListMembers)
#include "tst_frmMailingListMembers.moc"
