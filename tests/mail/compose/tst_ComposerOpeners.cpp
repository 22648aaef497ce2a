// Every window that opens the composer: the contact list's send command, the contact card's
// e-mail history and the mailing-list member history; each leaves an open composer as it is.
#include "ComposeFixture.h"
#include "QvTest.h"
#include "../../contacts/ui/ContactListFixture.h"
#include "common/ui/ListViewItems.h"
#include "contacts/ui/frmContact.h"
#include "mail/outbox/frmMailingListMemberHistory.h"
#include "mail/outbox/frmSendMail.h"

#include <QLineEdit>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>

using namespace ComposeTest;

namespace {

// Selects every top-level item whose key id matches, each one becoming current in turn, so the
// last match ends up current; with no match the list is left as it was.
void SelectRow(QTreeWidget *list, qint64 keyId)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        if (ItemKeyId(item) == keyId) {
            list->setCurrentItem(item);
            item->setSelected(true);
        }
    }
}

} // namespace

// init stores message 60 with contact 100 and sent row 70, which ties them together, so each
// opener can reach message 60.
class TestComposerOpeners : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // A second opening while a composer holds an unsaved change: the box, nothing else.
    void expectRefusal(frmEmail *open, const std::function<void()> &opener)
    {
        // An unsaved change in the open composer is what makes a second opening be refused.
        open->txtBody->setPlainText(QStringLiteral("non salvato"));
        const qint64 id = open->lngEmailID;
        // Queues OK for the refusal box the opener is expected to raise.
        m_fx->boxes.answer(vbOK);
        opener();
        // Exactly one box appears, with this text and the information icon.
        QCOMPARE(m_fx->boxes.texts(), QStringList{"Una finestra di dialogo è già aperta."});
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbInformation));
        // The same composer stays open, on the same message, with the unsaved text still in it.
        QCOMPARE(Composer(), open);
        QCOMPARE(open->lngEmailID, id);
        QCOMPARE(open->txtBody->toPlainText(), QStringLiteral("non salvato"));
        // The recorded boxes are cleared, so a later call in the same test starts counting from
        // zero.
        m_fx->boxes.clear();
    }

private Q_SLOTS:
    void init()
    {
        Start(m_fx);
        InsertMessage(60, QStringLiteral("Inviato"), QStringLiteral("corpo"), false);
        // Contact 100 has an address, and sent row 70 links message 60 to that contact and
        // address.
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_contact (contactID, contactSourceID, lastName, email) VALUES (100, 1, 'Neri', 'neri@acme.invalid')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_eMailContact (eMailContactID, eMailID, contactID, "
                                               "eMailRecipient, dateSend) VALUES (70, 60, 100, 'neri@acme.invalid', "
                                               "'2026-03-06 10:00:00')"));
    }
    void cleanup() { Finish(m_fx); }

    void theContactListAddressesANewMessage()
    {
        ContactListTest::UseShippedColumns();
        ContactListTest::FillArchive();
        frmSendMail *outbox = Forms::get<frmSendMail>();
        // Selecting the outbox node "2 ID" makes the new message belong to folder 2.
        outbox->Tree()->setCurrentItem(outbox->NodeByKey(QStringLiteral("2 ID")));
        ContactListTest::Grid()->selectAll();
        m_fx->main->BarToolClick(QStringLiteral("miContactSendMail"));
        frmEmail *c = Composer();
        QVERIFY(c);
        QCOMPARE(c->windowTitle(), QStringLiteral("Nuovo Messaggio"));
        QCOMPARE(c->lngFolderID, 2);
        QVERIFY(c->txtTo->text().contains(QStringLiteral("neri@acme.invalid; ")));
        QVERIFY(c->txtTo->text().endsWith(QStringLiteral("uno@acme.it")));
        QVERIFY(!c->IsModified);
        // Saved, it lands in the outbox's folder.
        c->txtSubject->setText(QStringLiteral("A tutti"));
        c->cmdSave();
        // Once saved, the row's folder is the one chosen in the outbox tree.
        QCOMPARE(Row(c->lngEmailID).value("eMailFolderID").toLongLong(), 2);
    }

    void theContactCardOpensItsSentMessage()
    {
        frmContact *card = frmContact::LoadContact(100, true);
        auto *history = card->findChild<QTreeWidget *>(QStringLiteral("lvwEmail"));
        // The history row is selected by its eMailContactID, 70, and opening it loads message 60.
        SelectRow(history, 70);
        card->OpenEmail();
        frmEmail *c = Composer();
        QVERIFY(c);
        QCOMPARE(c->lngEmailID, 60);
        QCOMPARE(c->txtSubject->text(), QStringLiteral("Inviato"));
        // The composer treats message 60 as an existing message, not a new one.
        QVERIFY(c->IsExistingMessage());
        expectRefusal(c, [card] { card->OpenEmail(); });
    }

    void theMemberHistoryOpensItsMessage()
    {
        // The member history is opened for the contact's address, whose sent row 70 it lists.
        frmMailingListMemberHistory *history = frmMailingListMemberHistory::ShowFor(QStringLiteral("neri@acme.invalid"));
        auto *list = history->findChild<QTreeWidget *>(QStringLiteral("lvwItem"));
        SelectRow(list, 70);
        history->PropertyItem();
        frmEmail *c = Composer();
        QVERIFY(c);
        QCOMPARE(c->lngEmailID, 60);
        QCOMPARE(c->txtBody->toPlainText(), QStringLiteral("corpo"));
        // Opening from the history again while the change is unsaved must raise only the refusal
        // box.
        expectRefusal(c, [history] { history->PropertyItem(); });
    }

    void theOutboxOpensTheSelectedMessage()
    {
        frmSendMail *outbox = Forms::get<frmSendMail>();
        // The outbox shows folder "1 ID", and the first item in its list is selected and opened.
        outbox->Tree()->setCurrentItem(outbox->NodeByKey(QStringLiteral("1 ID")));
        outbox->List()->setCurrentItem(outbox->List()->topLevelItem(0));
        outbox->List()->topLevelItem(0)->setSelected(true);
        outbox->OpenEmail();
        frmEmail *c = Composer();
        QVERIFY(c);
        QCOMPARE(c->lngEmailID, 60);
        // Both opening the selected message and starting a new one are refused while the change is
        // unsaved.
        expectRefusal(c, [outbox] { outbox->OpenEmail(); });
        expectRefusal(c, [outbox] { outbox->NewEmail(); });
    }
};

QV_TEST(TestComposerOpeners)
#include "tst_ComposerOpeners.moc"
