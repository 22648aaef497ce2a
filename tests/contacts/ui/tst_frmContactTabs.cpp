// The contact card's other tabs driven as a user drives them: personal fields, the e-mail
// history, the task links and the sales.
#include "ContactCardFixture.h"
#include "QvTest.h"
#include "contacts/ui/PersonalFields.h"
#include "platform/ui/UiHelpers.h"
#include "settings/modQuorvantaArchive.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <optional>

using namespace ContactCard;

namespace {

// Stands for an open composer, which keeps its message when the history asks for another.
class FakeComposer : public Form
{
public:
    // A bare Form registered under the name "frmEmail". The test below expects the open-e-mail
    // command to refuse while a form of that name is loaded.
    FakeComposer() : Form(QStringLiteral("frmEmail")) {}
};

} // namespace

// Drives the card's personal fields, e-mail history, task links and sales. A fresh card fixture is
// built for each test, with scripted message boxes.
class TestfrmContactTabs : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fixture;
    MsgBoxScript &boxes() { return m_fixture->boxes; }

    // Returns the contact's stored personal fields as name=content strings, in insertion order.
    static QStringList storedPersonalFields(qint64 contactId)
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT name, content FROM tab_contactPersonalField WHERE contactID = ? "
                                          "ORDER BY contactPersonalFieldID"),
                       {contactId});
        QStringList pairs;
        while (q.next())
            pairs << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        return pairs;
    }

    // Reads the grid's rows as name=value strings, skipping rows where both boxes are empty, so
    // the result compares directly with the stored list.
    static QStringList shownPersonalFields(QWidget *card)
    {
        const auto *grid = card->findChild<PersonalFields *>();
        QStringList pairs;
        for (int i = 0; i < grid->rowCount(); ++i) {
            if (!grid->nameBox(i)->text().isEmpty() || !grid->valueBox(i)->text().isEmpty())
                pairs << grid->nameBox(i)->text() + QLatin1Char('=') + grid->valueBox(i)->text();
        }
        return pairs;
    }

private Q_SLOTS:
    void init() { m_fixture.emplace(); }

    void cleanup()
    {
        const QStringList unexpected = boxes().unexpected();
        m_fixture.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    // With no stored fields, the grid starts with 10 rows and the last counter shows "10". Moving
    // the scroll bar from 1 back to 0 must move picPersonalField down by TwipsToPixels(50).
    void personalFieldsRoundTrip()
    {
        frmContact *card = Fixture::openContact(1);
        auto *grid = card->findChild<PersonalFields *>();
        QCOMPARE(grid->rowCount(), 10);
        QCOMPARE(box(card, QStringLiteral("txtPersonalFieldCounter(9)"))->text(), QStringLiteral("10"));
        QCOMPARE(grid->scrollBar()->maximum(), 1);
        QWidget *rows = card->findChild<QWidget *>(QStringLiteral("picPersonalField"));
        grid->scrollBar()->setValue(1);
        const int raised = rows->y();
        grid->scrollBar()->setValue(0);
        QCOMPARE(rows->y() - raised, TwipsToPixels(50));
        // The typed rows cover a name with no value, a value with no name, a name with leading
        // spaces and a name made only of spaces.
        const QList<QPair<QString, QString>> typed = {
            {"Colore", "blu"}, {"", "senza nome"}, {"  Taglia", "L'ampia"}, {"   ", "x"}, {"Vuoto", ""}};
        for (int i = 0; i < typed.size(); ++i) {
            type(grid->nameBox(i), typed[i].first);
            type(grid->valueBox(i), typed[i].second);
        }
        click(card, QStringLiteral("cmdUpdate"));
        QCOMPARE(boxes().texts(), QStringList());
        // Every named row, in grid order; rows after a blank name are kept too.
        const QStringList stored = {"Colore=blu", "  Taglia=L'ampia", "Vuoto="};
        QCOMPARE(storedPersonalFields(1), stored);
        // Reopening the card must show exactly the stored pairs, so the round trip loses nothing.
        card = Fixture::openContact(1);
        QCOMPARE(shownPersonalFields(card), stored);
    }

    // Thirteen stored fields exceed the default 10 rows. The grid grows to 13 rows, and a save
    // that changes nothing must keep the same pairs in the same order.
    void moreStoredFieldsThanRowsAreKept()
    {
        for (int i = 1; i <= 13; ++i)
            exec(QStringLiteral("INSERT INTO tab_contactPersonalField (contactID, name, content) VALUES (1, ?, ?)"),
                 {QStringLiteral("n%1").arg(i), QStringLiteral("v%1").arg(i)});
        frmContact *card = Fixture::openContact(1);
        auto *grid = card->findChild<PersonalFields *>();
        QCOMPARE(grid->rowCount(), 13);
        QCOMPARE(shownPersonalFields(card).last(), QStringLiteral("n13=v13"));
        QCOMPARE(grid->scrollBar()->maximum(), 16);
        const QStringList before = storedPersonalFields(1);
        click(card, QStringLiteral("cmdUpdate"));
        QCOMPARE(storedPersonalFields(1), before);
    }

    void oneRowWhenNoneIsSet()
    {
        // A maximum of zero still gives a grid of one row.
        glngMaxPersonalFields = 0;
        frmContact *card = Fixture::openNew();
        QCOMPARE(card->findChild<PersonalFields *>()->rowCount(), 1);
    }

    // Five links are stored. Link 13 points at a missing e-mail and link 14 belongs to contact 2,
    // so 3 rows are listed. Link 12's e-mail is in a folder that does not exist, so it is listed
    // with an empty folder column.
    void emailHistory()
    {
        for (const char *sql : {
                 "INSERT INTO tab_emailFolder (eMailFolderID, name) VALUES (1, 'Newsletter')",
                 "INSERT INTO tab_email (emailID, eMailFolderID, subject) VALUES (1, 1, 'Offerta'), (2, 99, 'Saluti')",
                 "INSERT INTO tab_eMailContact (eMailContactID, eMailID, contactID, dateSend) VALUES "
                 "(10, 1, 1, '2024-05-02 10:00:00'), (11, 1, 1, '2023-12-15 09:00:00'), (12, 2, 1, '2024-01-20 08:30:00'), "
                 "(13, 77, 1, '2024-02-01 00:00:00'), (14, 1, 2, '2024-02-01 00:00:00')",
             })
            exec(QString::fromLatin1(sql));
        frmContact *card = Fixture::openContact(1);
        QTreeWidget *history = list(card, QStringLiteral("lvwEmail"));
        QCOMPARE(history->topLevelItemCount(), 3);
        QTreeWidgetItem *lost = itemWithKeyId(history, 12);
        QCOMPARE(lost->text(0), QStringLiteral("Saluti"));
        QCOMPARE(lost->text(1), QString());
        // An item's key is the link id followed by "emailContactID", and its tag is the e-mail id.
        QCOMPARE(ItemKey(itemWithKeyId(history, 11)), QStringLiteral("11 emailContactID"));
        QCOMPARE(ItemTag(itemWithKeyId(history, 11)).toLongLong(), 1);
        QCOMPARE(itemWithKeyId(history, 10)->text(1), QStringLiteral("Newsletter"));

        // By date, not by text; the first click sorts descending, the second ascending.
        history->header()->sectionClicked(2);
        QCOMPARE(columnTexts(history, 0), QStringList({"Offerta", "Saluti", "Offerta"}));
        QCOMPARE(ItemKeyId(history->topLevelItem(0)), 10);
        history->header()->sectionClicked(2);
        QCOMPARE(ItemKeyId(history->topLevelItem(0)), 11);

        // Nothing selected: the open button does nothing.
        history->clearSelection();
        click(card, QStringLiteral("cmdOpenEmail"));
        QCOMPARE(boxes().texts(), QStringList());

        // A composer already open keeps its message.
        Forms::createNew<FakeComposer>();
        select(history, {10});
        boxes().answer(vbOK);
        click(card, QStringLiteral("cmdOpenEmail"));
        QCOMPARE(boxes().texts(), QStringList{"Una finestra di dialogo è già aperta."});
        QCOMPARE(boxes().boxes().first().icon, int(vbInformation));
    }

    // Contact 1 already has two task links, and contact 2 is given one to task 1. The shared id is
    // then switched to 2, so every action below must keep using the card's own contact 1.
    void linkedTasks()
    {
        exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName) VALUES (2, 1, 'Verdi')"));
        exec(QStringLiteral("INSERT INTO tab_contactTask (contactID, TaskID, done) VALUES (2, 1, 0)"));
        frmContact *card = Fixture::openContact(1);
        // A click on another row of the contact list while the card is open.
        frmContact::lngContactID = 2;
        QTreeWidget *linked = list(card, QStringLiteral("lvwTask"));
        QCOMPARE(linked->topLevelItemCount(), 2);
        QTreeWidgetItem *call = itemWithKeyId(linked, 1);
        QCOMPARE(ItemKey(call), QStringLiteral("1 ItemID"));
        QCOMPARE(call->text(3), QStringLiteral("50"));
        QVERIFY(!call->text(1).isEmpty());
        QCOMPARE(call->text(2), QString());
        // Link 1 is not shown in red, while every column of link 2 is. A task tied below, stored
        // with done 0, must show in red too.
        QVERIFY(call->foreground(0).color() != QColor(255, 0, 0));
        for (int c = 0; c < 4; ++c)
            QCOMPARE(itemWithKeyId(linked, 2)->foreground(c).color(), QColor(255, 0, 0));
        QTreeWidget *picker = list(card, QStringLiteral("lvwTask2"));
        // The picker lists 3 tasks.
        QCOMPARE(picker->topLevelItemCount(), 3);

        // Tie a task: asked first, then listed as not done.
        picker->clearSelection();
        // With nothing picked, only an information box is shown.
        boxes().answer(vbOK);
        click(card, QStringLiteral("cmdtaskAdd"));
        QCOMPARE(boxes().texts(), QStringList{"Nessuna attività selezionata"});
        boxes().clear();
        select(picker, {3});
        boxes().answer(vbYes);
        click(card, QStringLiteral("cmdtaskAdd"));
        QCOMPARE(boxes().texts(), QStringList{"Vuoi associare al contatto l'attività selezionata? "});
        QCOMPARE(boxes().boxes().first().title, QStringLiteral("Conferma associazione "));
        QCOMPARE(linked->topLevelItemCount(), 3);
        QCOMPARE(itemWithKeyId(linked, 3)->foreground(0).color(), QColor(255, 0, 0));
        QCOMPARE(scalar(QStringLiteral("SELECT done FROM tab_contactTask WHERE contactID = 1 AND TaskID = 3")).toLongLong(), 0);

        // A second tie of the same task is refused.
        boxes().clear();
        select(picker, {1});
        // Three answers are queued, one for each box of a refused tie: the confirmation, the
        // warning that the link already exists, and the failure notice.
        for (int answer : {int(vbYes), int(vbOK), int(vbOK)})
            boxes().answer(answer);
        click(card, QStringLiteral("cmdtaskAdd"));
        QCOMPARE(boxes().texts(), QStringList({"Vuoi associare al contatto l'attività selezionata? ",
                                               "Attenzione: un'associazione è già presente",
                                               "Impossibile completare l'operazione!"}));
        // Contact 1 still has 3 links: its two and task 3. The refused tie added nothing.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tab_contactTask WHERE contactID = 1")).toLongLong(), 3);

        // Untie: nothing selected does nothing; two selected go in one step, only for this contact.
        boxes().clear();
        linked->clearSelection();
        click(card, QStringLiteral("cmdTaskDelete"));
        QCOMPARE(boxes().texts(), QStringList());
        // Untying links 1 and 3 leaves only "Visita". Contact 2's link to task 1 survives, so the
        // delete used the card's contact and not the shared id.
        select(linked, {1, 3});
        boxes().answer(vbYes);
        click(card, QStringLiteral("cmdTaskDelete"));
        QCOMPARE(boxes().boxes().first().title, QStringLiteral("Associazione attività"));
        QCOMPARE(columnTexts(linked, 0), QStringList{"Visita"});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tab_contactTask WHERE contactID = 2 AND TaskID = 1")).toLongLong(), 1);
    }

    // A zero-delay timer queues Unload on the card while the task lists fill. Posted deferred
    // deletes are then flushed, so the QPointer shows whether the card object itself was
    // destroyed.
    void closingTheCardWhileTasksFill()
    {
        frmContact *card = Fixture::openContact(1);
        QPointer<frmContact> guard(card);
        QTimer::singleShot(0, card, [card] { card->Unload(); });
        card->MakeLvwContentsTask();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!IsOpen());
        QVERIFY(!guard);
    }

    // Sale 4 has a sale type that does not exist and sale 5 belongs to contact 2, so 3 rows are
    // listed, in sale-date order 2, 1, 3. A NULL version part shows as empty around its space, and
    // a price of 125000 shows as 12,50 and 0 as ,00.
    void salesListAndDelete()
    {
        for (const char *sql : {
                 "INSERT INTO tab_productVersion (productVersionID, productID, majorNumber, minorNumber) VALUES "
                 "(10, 1, '2', '0'), (11, 2, '1', NULL), (12, 3, NULL, '5')",
                 "INSERT INTO tab_saleType (saleTypeID, typeName) VALUES (1, 'Licenza')",
                 "INSERT INTO tab_sale (saleID, productVersionID, contactID, saleTypeID, saleDate, price) VALUES "
                 "(1, 10, 1, 1, '2024-02-01 00:00:00', 125000), (2, 11, 1, 1, '2023-01-01 00:00:00', 0), "
                 "(3, 12, 1, 1, '2024-06-01 00:00:00', 5000), (4, 10, 1, 99, '2024-01-01 00:00:00', 1), "
                 "(5, 10, 2, 1, '2024-01-01 00:00:00', 1)",
             })
            exec(QString::fromLatin1(sql));
        frmContact *card = Fixture::openContact(1);
        QTreeWidget *sales = list(card, QStringLiteral("lvwSales"));
        QCOMPARE(columnTexts(sales, 0), QStringList({"Beta", "Zeta", "Alfa"}));
        QCOMPARE(columnTexts(sales, 1), QStringList({"1", "2 0", " 5"}));
        QCOMPARE(columnTexts(sales, 3), QStringList({"Licenza", "Licenza", "Licenza"}));
        QCOMPARE(columnTexts(sales, 4), QStringList({",00", "12,50", ",50"}));
        QCOMPARE(ItemKey(sales->topLevelItem(0)), QStringLiteral("2 ID"));
        QCOMPARE(ItemTag(sales->topLevelItem(0)).toString(), QStringLiteral("Sale"));

        // With nothing selected, modifying shows a box, while deleting does nothing at all.
        sales->clearSelection();
        boxes().answer(vbOK);
        click(card, QStringLiteral("cmdModifySale"));
        QCOMPARE(boxes().texts(), QStringList{"Nessun elemento selezionato."});
        boxes().clear();
        click(card, QStringLiteral("cmdDeleteSale"));
        QCOMPARE(boxes().texts(), QStringList());

        // Sales 1 and 3 are selected. A No keeps all three rows, and a Yes deletes both in one
        // step.
        select(sales, {1, 3});
        boxes().answer(vbNo);
        click(card, QStringLiteral("cmdDeleteSale"));
        QCOMPARE(sales->topLevelItemCount(), 3);
        boxes().answer(vbYes);
        click(card, QStringLiteral("cmdDeleteSale"));
        QCOMPARE(boxes().texts().last(), QStringLiteral("Vuoi cancellare dal sistema gli elementi selezionati ? "));
        QCOMPARE(boxes().boxes().last().title, QStringLiteral("Conferma eliminazione "));
        QCOMPARE(columnTexts(sales, 0), QStringList{"Beta"});
        // Only the selected sales are gone: ids 2, 4 and 5 remain, including sale 4, which the
        // list never showed.
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(saleID) FROM (SELECT saleID FROM tab_sale ORDER BY saleID)")).toString(),
                 QStringLiteral("2,4,5"));
    }
};

QV_TEST(TestfrmContactTabs)
#include "tst_frmContactTabs.moc"
