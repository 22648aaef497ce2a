// The recipient history of one message: its rows, the contact card opened from a row, and the
// deletion of history rows (addresses with apostrophes among them).
#include "QvTest.h"
#include "SendWindowsFixture.h"
#include "common/DateText.h"
#include "common/ui/ListViewItems.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContact.h"
#include "mail/compose/frmEmailContact.h"

#include <QHeaderView>
#include <QLabel>

using namespace SendWindowsTest;

namespace {
// Object name of the history window, used to find it and its controls.
const char *const kHistory = "frmEmailContact";
}

class TestfrmEmailContact : public SendWindowsTestCase
{
    Q_OBJECT

protected:
    // Seeds one source, two contacts (one with apostrophes in its name and address), and three
    // messages. Message 10 gets four history rows, message 11 gets one and message 12 gets none.
    // Row 4 points at contact 7, which has no contact row.
    void fill() override
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_contact (contactID, contactSourceID, lastName, firstName, email) VALUES "
            "(1, 1, 'Rossi', 'Mario', 'mario@rossi.it'), (2, 1, 'D''Angelo', 'Luca', 'luca.d''angelo@x.it')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_emailFolder (eMailFolderID, parentID, name) VALUES (1, 0, 'Offerte')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_email (emailID, eMailFolderID, subject) VALUES "
                                               "(10, 1, 'Saldi'), (11, 1, 'Altro'), (12, 1, 'Mai inviato')"));
        // Mario twice (two runs), Luca and an O'Brien whose contact is gone; one row of another message.
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_eMailContact (eMailContactID, eMailID, contactID, eMailRecipient, dateSend) VALUES "
            "(1, 10, 1, 'mario@rossi.it', '2024-03-05 11:00:00'),"
            "(2, 10, 2, 'luca.d''angelo@x.it', '2024-03-05 11:00:05'),"
            "(3, 10, 1, 'mario@rossi.it', '2024-04-01 09:30:00'),"
            "(4, 10, 7, 'o''brien@x.it', '2024-04-01 09:30:02'),"
            "(5, 11, 1, 'mario@rossi.it', '2024-05-01 08:00:00')"));
    }

    // Controls of the history window: the count label and the hidden field that holds the chosen
    // contact id.
    QLabel *countLabel() { return Control<QLabel>(kHistory, "lblRecipientsCount"); }
    QLineEdit *contactField() { return Control<QLineEdit>(kHistory, "txtContactID"); }

private slots:
    // The title is "Destinatari : " followed by the subject. Rows come in eMailContactID order,
    // and the rows of message 11 are left out.
    void listsTheRecipientsOfTheMessage()
    {
        frmEmailContact::ShowFor(10, QStringLiteral("Saldi"));
        Form *window = Find(kHistory);
        QVERIFY(window->isVisible());
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(window->windowTitle(), QStringLiteral("Destinatari : Saldi"));
        QTreeWidget *list = List(kHistory);
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Email"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Data invio"));
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            // Each row becomes "address|ISO date|key|tag". The key is "<id> eMailContactID" and
            // the tag is the contactID, so row 4 ends in tag 7 even though no such contact exists.
            rows << item->text(0) + '|' + DateText::Read(item->text(1))->toString(Qt::ISODate) + '|' + ItemKey(item) + '|'
                        + ItemTag(item).toString();
        }
        QCOMPARE(rows, QStringList({"mario@rossi.it|2024-03-05T11:00:00|1 eMailContactID|1",
                                    "luca.d'angelo@x.it|2024-03-05T11:00:05|2 eMailContactID|2",
                                    "mario@rossi.it|2024-04-01T09:30:00|3 eMailContactID|1",
                                    "o'brien@x.it|2024-04-01T09:30:02|4 eMailContactID|7"}));
        QCOMPARE(countLabel()->text(), QStringLiteral("Totale destinatari: 4"));
        QVERIFY(list->selectedItems().isEmpty());
        // Until a row is clicked the hidden contact field holds "0".
        QCOMPARE(contactField()->text(), QStringLiteral("0"));
        QVERIFY(!contactField()->isVisible());
        // "Data invio" sorts as dates: descending first.
        list->header()->sectionClicked(1);
        // Row 4 has the latest date, 2024-04-01 09:30:02, which is two seconds after row 3, so it
        // comes first when the column sorts descending.
        QCOMPARE(ItemKey(list->topLevelItem(0)), QStringLiteral("4 eMailContactID"));
    }

    // With an empty subject the title keeps its trailing blank after the colon.
    void aMessageNeverSentListsNothing()
    {
        frmEmailContact::ShowFor(12, QString());
        QCOMPARE(Find(kHistory)->windowTitle(), QStringLiteral("Destinatari : "));
        QCOMPARE(List(kHistory)->topLevelItemCount(), 0);
        QCOMPARE(countLabel()->text(), QStringLiteral("Totale destinatari: 0"));
    }

    // A second ShowFor while the window is open changes nothing: it keeps message 10's title and
    // four rows. Only after Escape closes it does ShowFor(11) list message 11's single row.
    void showingAgainKeepsTheFirstMessageUntilClosed()
    {
        frmEmailContact::ShowFor(10, QStringLiteral("Saldi"));
        frmEmailContact::ShowFor(11, QStringLiteral("Altro"));
        QCOMPARE(Find(kHistory)->windowTitle(), QStringLiteral("Destinatari : Saldi"));
        QCOMPARE(List(kHistory)->topLevelItemCount(), 4);
        QTest::keyClick(Find(kHistory), Qt::Key_Escape);
        QVERIFY(!Find(kHistory));
        frmEmailContact::ShowFor(11, QStringLiteral("Altro"));
        QCOMPARE(Find(kHistory)->windowTitle(), QStringLiteral("Destinatari : Altro"));
        QCOMPARE(Rows(kHistory, 2).size(), 1);
        Click(kHistory, "cmdClose");
        QVERIFY(!Find(kHistory));
    }

    // "selected" holds list positions, not ids. Positions 1, 2 and 3 are ids 2, 3 and 4, and ids 2
    // and 4 carry apostrophes, so {1, 2, 3} leaves ids 1 and 5. Id 5 belongs to message 11 and is
    // never listed, so it always stays.
    void deleteRemovesTheSelectedHistoryRows_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("viaKey");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        const QStringList all{"1", "2", "3", "4", "5"};
        QTest::newRow("three with apostrophes, yes") << QList<int>{1, 2, 3} << true << int(vbYes) << QStringList{"1", "5"};
        QTest::newRow("one, button, yes") << QList<int>{3} << false << int(vbYes) << QStringList{"1", "2", "3", "5"};
        QTest::newRow("two, no") << QList<int>{0, 1} << true << int(vbNo) << all;
        QTest::newRow("none selected") << QList<int>{} << false << 0 << all;
    }
    // The list shows one row fewer than "left" because id 5 stays in the table but is not listed.
    // For example, left {1, 5} gives one listed row and "Totale destinatari: 1".
    void deleteRemovesTheSelectedHistoryRows()
    {
        QFETCH(QList<int>, selected);
        QFETCH(bool, viaKey);
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        frmEmailContact::ShowFor(10, QStringLiteral("Saldi"));
        if (!selected.isEmpty())
            Select(kHistory, selected);
        if (answer)
            m_fx->boxes.answer(answer);
        if (viaKey)
            QTest::keyClick(List(kHistory), Qt::Key_Delete);
        else
            Click(kHistory, "cmdDelete");
        // Nothing selected: nothing asked.
        QCOMPARE(m_fx->boxes.boxes().size(), answer ? 1 : 0);
        if (answer) {
            const MsgBoxCall &box = m_fx->boxes.boxes().first();
            QCOMPARE(box.text, QStringLiteral("Vuoi cancellare dalla lista gli elementi selezionati ? "));
            QCOMPARE(box.title, QStringLiteral("Conferma eliminazione "));
            QCOMPARE(box.buttons, int(vbYesNo));
            QCOMPARE(box.defaultButton, 2);
        }
        QCOMPARE(Column(QStringLiteral("SELECT eMailContactID FROM tab_eMailContact ORDER BY 1")), left);
        // Deleting history rows touches neither the messages nor the contacts.
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_email")), 3);
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_contact")), 2);
        QCOMPARE(List(kHistory)->topLevelItemCount(), left.size() - 1);
        QCOMPARE(countLabel()->text(), QStringLiteral("Totale destinatari: ") + QString::number(left.size() - 1));
        QVERIFY(List(kHistory)->selectedItems().isEmpty());
    }

    // While a reserved lock is held on the archive file, the delete fails after the Yes answer.
    // Two more boxes follow: the error text and a critical "cannot delete" box. All five rows
    // stay, the list keeps its four, and the selection is cleared.
    void aFailedDeleteIsToldAndKeepsTheRows()
    {
        frmEmailContact::ShowFor(10, QStringLiteral("Saldi"));
        Select(kHistory, {0, 1});
        ArchiveLock lock(m_fx->dir.archivePath(), ArchiveLock::Reserved);
        m_fx->boxes.answer(vbYes);
        m_fx->boxes.answer(vbOK);
        m_fx->boxes.answer(vbOK);
        Click(kHistory, "cmdDelete");
        const QStringList texts = m_fx->boxes.texts();
        QCOMPARE(texts.size(), 3);
        QVERIFY2(texts.at(1).startsWith(QStringLiteral("Error in DeleteSelectedItems: ")), qPrintable(texts.at(1)));
        QCOMPARE(texts.at(2), QStringLiteral("Impossibile eliminare gli elementi selezionati!"));
        QCOMPARE(m_fx->boxes.boxes().at(2).icon, int(vbCritical));
        // The lock is released before the rows are counted.
        lock.release();
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_eMailContact")), 5);
        QCOMPARE(List(kHistory)->topLevelItemCount(), 4);
        QVERIFY(List(kHistory)->selectedItems().isEmpty());
    }

    void propertiesOpensTheClickedContact()
    {
        // Making a row current without clicking it, then pressing Enter, opens no card, and
        // neither does a double click on empty space.
        frmEmailContact::ShowFor(10, QStringLiteral("Saldi"));
        // Enter before any row was clicked, and a double click on empty space: nothing.
        List(kHistory)->setCurrentItem(List(kHistory)->topLevelItem(0));
        QTest::keyClick(List(kHistory), Qt::Key_Return);
        DoubleClick(kHistory, -1);
        QVERIFY(!Find("frmContact"));

        // A left-button release on a row copies that row's tag into the hidden field: position 1
        // is Luca, contact 2. Enter then opens the card with lngContactID 2.
        Release(kHistory, 1, Qt::LeftButton);
        QCOMPARE(contactField()->text(), QStringLiteral("2"));
        QTest::keyClick(List(kHistory), Qt::Key_Return);
        QVERIFY(Find("frmContact"));
        QCOMPARE(frmContact::lngContactID, 2);
        QVERIFY(gobjViewFilter->EditingMode);
        QPointer<Form> first = Find("frmContact");

        // A card already open closes and opens anew on the chosen contact.
        DoubleClick(kHistory, 0);
        QCOMPARE(contactField()->text(), QStringLiteral("1"));
        // The old card is deleted with deferred deletion, so posted deletes are processed before
        // the QPointer is checked for null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(Find("frmContact"));
        QCOMPARE(frmContact::lngContactID, 1);
        // No override cursor remains after the card opens.
        QVERIFY(!QApplication::overrideCursor());

        // Releasing over empty space unselects; the button then does nothing.
        Forms::find(QStringLiteral("frmContact"))->Unload();
        // A release over empty space clears the selection. With nothing selected, the Properties
        // button opens no card.
        Release(kHistory, -1, Qt::LeftButton);
        QVERIFY(List(kHistory)->selectedItems().isEmpty());
        Click(kHistory, "cmdProperties");
        QVERIFY(!Find("frmContact"));
        // The right button over a row does not change the contact.
        Select(kHistory, {1});
        // A right-button release leaves the hidden field at the value the last left-button action
        // set.
        Release(kHistory, 2, Qt::RightButton);
        QCOMPARE(contactField()->text(), QStringLiteral("1"));
    }
};

QV_TEST(TestfrmEmailContact)
#include "tst_frmEmailContact.moc"
