// The member history: the messages sent to one address across folders, opened again for another
// address, its rows deleted, and the main window's history command that opens it.
#include "MailingListFixture.h"
#include "QvTest.h"
#include "../../contacts/ui/ContactListFixture.h"
#include "contacts/store/cViewFilter.h"

#include <QTableView>
#include <optional>

using namespace MailingListTest;

namespace {

// The object name under which Find and List look up the history window.
const char *const kHistory = "frmMailingListMemberHistory";

// A window that stands for the composer while it is open.
class Composer : public Form
{
public:
    // Its only behaviour is the form name "frmEmail". While one exists, the property command shows
    // the "already open" box instead of handing over the message.
    Composer() : Form(QStringLiteral("frmEmail")) {}
};

} // namespace

class TestfrmMailingListMemberHistory : public MailingListTestCase
{
    Q_OBJECT

protected:
    // The rows cover the edge cases: message 12 sits in folder 77, which does not exist; contact
    // row 5 points at message 99, which does not exist; row 2 spells the first address in upper
    // case; row 6 belongs to a second address.
    void fill() override
    {
        // Messages in two folders, one in a folder that is gone; history rows for two addresses.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_emailFolder (eMailFolderID, parentID, name) "
                                               "VALUES (1, 0, 'Offerte'), (2, 0, 'Auguri')"));
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_email (emailID, eMailFolderID, subject, creationDate, lastModified) VALUES "
            "(10, 1, 'Saldi', '2024-03-01 09:00:00', '2024-03-02 10:00:00'),"
            "(11, 2, 'Buon anno', '2023-12-20 08:00:00', NULL),"
            "(12, 77, 'Orfano', '2022-01-01 00:00:00', NULL)"));
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_eMailContact (eMailContactID, eMailID, contactID, eMailRecipient, dateSend) VALUES "
            "(1, 10, 1, 'mario@rossi.it', '2024-03-05 11:00:00'),"
            "(2, 11, 1, 'MARIO@rossi.it', '2023-12-31 23:00:00'),"
            "(3, 10, 1, 'mario@rossi.it', '2024-04-05 11:00:00'),"
            "(4, 12, 1, 'mario@rossi.it', '2022-02-02 02:02:02'),"
            "(5, 99, 1, 'mario@rossi.it', '2022-02-02 02:02:02'),"
            "(6, 10, 2, 'anna@bianchi.it', '2024-03-05 11:00:00')"));
    }

private slots:
    void listsTheMessagesOfTheAddress()
    {
        // The title keeps the address as given, but matching ignores case, since both the lower-
        // and upper-case rows are listed.
        frmMailingListMemberHistory::ShowFor(QStringLiteral("Mario@Rossi.it"));
        Form *window = Find(kHistory);
        QCOMPARE(window->windowTitle(), QStringLiteral("Email spedite all'indirizzo 'Mario@Rossi.it'"));
        QVERIFY(window->isVisible());
        QTreeWidget *list = List(kHistory);
        QCOMPARE(list->headerItem()->text(3), QStringLiteral("Ultima modifica"));
        // One row per send run; a gone folder leaves "Cartella" empty; a gone message, no row.
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            // Each entry joins subject, folder, "m" or "-" for whether the last-modified column
            // has text, the send time, the key and the tag (the message id).
            rows << item->text(0) + '|' + item->text(1) + '|' + (item->text(3).isEmpty() ? "-" : "m") + '|'
                        + DateText::Read(item->text(4))->toString(Qt::ISODate) + '|' + ItemKey(item) + '|'
                        + ItemTag(item).toString();
        }
        // Rows 1, 2, 3 and 4 appear and row 5 does not: a missing message drops the row, while a
        // missing folder only leaves the folder column empty.
        QCOMPARE(rows, QStringList({"Saldi|Offerte|m|2024-03-05T11:00:00|1 emailContactID|10",
                                    "Buon anno|Auguri|-|2023-12-31T23:00:00|2 emailContactID|11",
                                    "Saldi|Offerte|m|2024-04-05T11:00:00|3 emailContactID|10",
                                    "Orfano||-|2022-02-02T02:02:02|4 emailContactID|12"}));
        // Column 2 holds the message's creation time.
        QCOMPARE(DateText::Read(list->topLevelItem(0)->text(2)), QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
        QVERIFY(list->selectedItems().isEmpty());
        // "Data invio" sorts by date: descending first.
        list->header()->sectionClicked(4);
        // Descending by send time, contact row 3, the newest send, comes first.
        QCOMPARE(ItemKey(list->topLevelItem(0)), QStringLiteral("3 emailContactID"));
    }

    void openedAgainForAnotherAddressShowsThatAddress()
    {
        frmMailingListMemberHistory::ShowFor(QStringLiteral("mario@rossi.it"));
        frmMailingListMemberHistory::ShowFor(QStringLiteral("anna@bianchi.it"));
        // The window is reused rather than opened twice: it appears once in the form list.
        QCOMPARE(Forms::list().count(Find(kHistory)), 1);
        QCOMPARE(Find(kHistory)->windowTitle(), QStringLiteral("Email spedite all'indirizzo 'anna@bianchi.it'"));
        // The second address has one history row, row 6.
        QCOMPARE(List(kHistory)->topLevelItemCount(), 1);
        // An address with no history gives an empty list; an apostrophe is plain data.
        frmMailingListMemberHistory::ShowFor(QStringLiteral("luca.d'angelo@x.it"));
        QCOMPARE(List(kHistory)->topLevelItemCount(), 0);
        QVERIFY(m_fx->boxes.boxes().isEmpty());
    }

    // Rows 0 and 2 of the list are contact rows 1 and 3.
    void deleteRemovesTheSelectedRowsOnly_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QStringList>("left");
        // Yes removes contact rows 1 and 3 from the table, No keeps all six, and with no selection
        // no box is shown.
        QTest::newRow("two, yes") << QList<int>{0, 2} << int(vbYes) << 1 << QStringList({"2", "4", "5", "6"});
        QTest::newRow("two, no") << QList<int>{0, 2} << int(vbNo) << 1 << QStringList({"1", "2", "3", "4", "5", "6"});
        QTest::newRow("none") << QList<int>{} << 0 << 0 << QStringList({"1", "2", "3", "4", "5", "6"});
    }
    void deleteRemovesTheSelectedRowsOnly()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, answer);
        QFETCH(int, boxes);
        QFETCH(QStringList, left);
        frmMailingListMemberHistory::ShowFor(QStringLiteral("mario@rossi.it"));
        List(kHistory)->clearSelection();
        if (!selected.isEmpty())
            Select(kHistory, selected);
        if (answer)
            m_fx->boxes.answer(answer);
        QTest::keyClick(List(kHistory), Qt::Key_Delete);
        QCOMPARE(m_fx->boxes.boxes().size(), boxes);
        if (boxes) {
            QCOMPARE(m_fx->boxes.texts().first(), QStringLiteral("Vuoi cancellare dal sistema gli elementi selezionati ? "));
            QCOMPARE(m_fx->boxes.boxes().first().title, QStringLiteral("Conferma eliminazione "));
            QCOMPARE(m_fx->boxes.boxes().first().defaultButton, 2);
        }
        QCOMPARE(Column(QStringLiteral("SELECT eMailContactID FROM tab_eMailContact ORDER BY 1")), left);
        // Only history rows are deleted; the three messages remain.
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_email")), 3);
        // Rows 5 and 6 are never listed (a missing message and another address), so the list shows
        // the rows left minus 2: with Yes, 4 left gives 2 rows.
        QCOMPARE(List(kHistory)->topLevelItemCount(), left.size() - 2);
        QVERIFY(List(kHistory)->selectedItems().isEmpty());
    }

    void mouseReleaseSetsThePopUpTools_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("left on a row") << 0 << int(Qt::LeftButton) << true;
        QTest::newRow("right on a row") << 0 << int(Qt::RightButton) << true;
        QTest::newRow("right on empty space") << -1 << int(Qt::RightButton) << false;
    }
    void mouseReleaseSetsThePopUpTools()
    {
        QFETCH(int, row);
        QFETCH(int, button);
        QFETCH(bool, enabled);
        frmMailingListMemberHistory::ShowFor(QStringLiteral("mario@rossi.it"));
        const char *tools[] = {"miMailingListMemberHistoryProperty", "miMailingListMemberHistoryDelete"};
        for (const char *tool : tools)
            m_fx->tool("mnuMailingListMemberHistory", tool)->setEnabled(!enabled);
        Release(kHistory, row, Qt::MouseButton(button));
        for (const char *tool : tools)
            QCOMPARE(m_fx->tool("mnuMailingListMemberHistory", tool)->isEnabled(), enabled);
        // A release on empty space leaves nothing selected; one on a row leaves that row selected.
        QCOMPARE(List(kHistory)->selectedItems().isEmpty(), row < 0);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    void propertyHandsTheMessageToTheComposer()
    {
        frmMailingListMemberHistory::ShowFor(QStringLiteral("mario@rossi.it"));
        auto *window = qobject_cast<frmMailingListMemberHistory *>(Find(kHistory));
        // No row selected: nothing.
        List(kHistory)->clearSelection();
        m_fx->click("mnuMailingListMemberHistory", "miMailingListMemberHistoryProperty");
        // With no row selected, the command hands nothing over and the id stays 0.
        QCOMPARE(window->lngEmailID(), 0);
        // The flag is cleared first so the test can see the command set it.
        gobjViewFilter->EditingModeEmail = false;
        Select(kHistory, {1});
        QTest::keyClick(List(kHistory), Qt::Key_Return);
        // Row 1 is the second-address-case row in the first folder's place, pointing at message
        // 11; Return hands that message over just as the property command does.
        QCOMPARE(window->lngEmailID(), 11);
        QVERIFY(gobjViewFilter->EditingModeEmail);

        // The composer already open: the box, and nothing else changes.
        Forms::createNew<Composer>();
        Select(kHistory, {0});
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuMailingListMemberHistory", "miMailingListMemberHistoryProperty");
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Una finestra di dialogo è già aperta.")});
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbInformation));
        // When the composer is already open, only the information box appears and the id handed
        // over earlier is kept.
        QCOMPARE(window->lngEmailID(), 11);
    }

    void mainWindowCommandOpensTheHistoryOfTheActiveContact()
    {
        ContactListTest::UseShippedColumns();
        m_fx->click("barOutlook", "miListaContatti");
        QTableView *grid = Forms::get<frmContactList>()->Grid();
        // Newest first: contact 1 is the last row.
        const int row = grid->model()->rowCount() - 1;
        // The row is made both current and selected before the history command is given.
        grid->setCurrentIndex(grid->model()->index(row, 0));
        grid->selectRow(row);
        m_fx->click("barStandard", "miContactEmailHistory");
        QVERIFY(Find(kHistory));
        QCOMPARE(Find(kHistory)->windowTitle(), QStringLiteral("Email spedite all'indirizzo 'mario@rossi.it'"));
        // The contact's history has the same four rows as in listsTheMessagesOfTheAddress.
        QCOMPARE(List(kHistory)->topLevelItemCount(), 4);
        // No wait cursor may be left set once the command returns.
        QVERIFY(!QApplication::overrideCursor());
        m_fx->verifyNoUnexpected();
    }
};

QV_TEST(TestfrmMailingListMemberHistory)
#include "tst_frmMailingListMemberHistory.moc"
