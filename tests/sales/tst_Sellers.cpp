// The reseller list and card driven from the options window as a user drives them.
#include "SaleCardFixture.h"
#include "app/frmOptions.h"
#include "common/ui/ListViewItems.h"
#include "sales/frmSeller.h"
#include "sales/frmSellerEdit.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <optional>

using namespace SaleTest;

namespace {

// Drives the reseller list (frmSeller) and its card (frmSellerEdit) through a fresh SaleFixture
// per test, then checks window state, list rows, scripted message boxes and the rows stored in
// tab_Seller. Message boxes are answered in advance through boxes(), and cleanup fails the test on
// any box that was not scripted. OverCard opens the card modally from a list button, runs the
// checks inside that modal loop and unloads the card so the loop can return. List rows are
// compared as "company/notes" text, and stored rows as one '|'-joined string built by AllColumns.
const QString List = QStringLiteral("frmSeller");
const QString Card = QStringLiteral("frmSellerEdit");
// Fill maps values 0 to 5 onto these names in this order, and secondConfirmUpdatesTheNewRow reads
// them back in the same order. The notes are a QPlainTextEdit, so they are handled apart.
const char *const Fields[] = {"txtCompany", "txtFirstName", "txtLastName", "txtAddress", "txtEmail", "txtWebSite"};
// ORDER BY SellerID puts the seeded "Vecchia" row before any row the card inserts, so stored lists
// compare in insertion order.
const QString AllColumns = QStringLiteral("SELECT company || '|' || firstName || '|' || lastName || '|' || address || '|' || "
                                          "email || '|' || webSite || '|' || notes FROM tab_Seller ORDER BY SellerID");

} // namespace

class TestSellers : public QObject
{
    Q_OBJECT

    std::optional<SaleFixture> m_fx;
    // Valid only between init and cleanup, because m_fx is empty outside them.
    MsgBoxScript &boxes() { return m_fx->boxes; }

    // WhileModal's first lambda clicks the list button that opens the card modally; the second
    // runs while that modal call is active. Both lambdas capture by reference.
    void OverCard(const char *button, const std::function<void()> &inside)
    {
        WhileModal([&] { Click(List, QString::fromLatin1(button)); }, [&] {
            inside();
            // Closing the card last lets the modal call started by the click return to the test.
            Unload(Card);
        });
    }

    // Types the seven fields: the first six from values, the notes from the last.
    void Fill(const QStringList &values)
    {
        // QStringList::value gives an empty string past the end, so a short list such as {"Solo"}
        // clears the five remaining line edits.
        for (int i = 0; i < 6; ++i)
            Type(Card, QString::fromLatin1(Fields[i]), values.value(i));
        // Index 6 holds the notes. A list of seven or fewer values sets every field.
        Control<QPlainTextEdit>(Card, "txtNotes")->setPlainText(values.value(6));
    }

private slots:
    // Qt Test calls init before each test function and each data row, so every run starts from a
    // new fixture.
    void init() { m_fx.emplace(); }

    void cleanup()
    {
        // Read before reset, because the script goes away with the fixture.
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        // Checked after the reset, because a failing QVERIFY2 returns at once and the fixture
        // would not be torn down.
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void optionsButtonOpensTheListModally()
    {
        auto *options = Forms::get<frmOptions>();
        options->Show();
        bool modal = false;
        WhileModal([&] { options->findChild<QPushButton *>(QStringLiteral("cmdSeller"))->click(); }, [&] {
            modal = Find(List) && Find(List)->isModal();
            Click(List, "cmdClose");
        });
        QVERIFY(modal);
        QVERIFY(!Find(List));
    }

    void listShowsTheTable()
    {
        Forms::get<frmSeller>()->Show();
        // With an empty table, no row is current, so Properties and Delete start disabled.
        QCOMPARE(Find(List)->windowTitle(), QStringLiteral("Rivenditori"));
        QVERIFY(Items(List).isEmpty());
        QVERIFY(!Control<QPushButton>(List, "cmdProperties")->isEnabled());
        QVERIFY(!Control<QPushButton>(List, "cmdDelete")->isEnabled());
        // The list reads the table when it is shown, so it is unloaded before the insert and shown
        // again after it.
        Unload(List);
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_Seller (SellerID, company, notes) VALUES (5, 'Acme', NULL), "
                                               "(6, 'Beta', 'n')"));
        Forms::get<frmSeller>()->Show();
        auto *lvw = Control<QTreeWidget>(List, "lvwItem");
        QCOMPARE(lvw->headerItem()->text(0), QStringLiteral("Azienda"));
        QCOMPARE(lvw->headerItem()->text(1), QStringLiteral("Note"));
        QCOMPARE(Items(List), QStringList({"Acme/", "Beta/n"}));
        // The first row becomes current on load, with key "5 SellerID" and tag "Seller".
        QCOMPARE(ItemKey(lvw->currentItem()), QStringLiteral("5 SellerID"));
        QCOMPARE(ItemTag(lvw->currentItem()).toString(), QStringLiteral("Seller"));
        QVERIFY(Control<QPushButton>(List, "cmdProperties")->isEnabled());
    }

    // First opening: "Note" ascending, "Note" again descending, then "Azienda" descending; the
    // column is kept when the window is opened again, the direction starts ascending.
    void sortDirectionIsRememberedAcrossOpenings()
    {
        // SellerIDs are assigned in insertion order: B/z, then a/y, then C/x.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_Seller (company, notes) VALUES ('B', 'z'), ('a', 'y'), ('C', 'x')"));
        const auto click = [](int column) {
            // Emits the header signal directly instead of clicking with the mouse, then returns
            // the rows in their new order.
            Control<QTreeWidget>(List, "lvwItem")->header()->sectionClicked(column);
            return Items(List);
        };
        Forms::get<frmSeller>()->Show();
        // Notes ascending: x, y, z.
        QCOMPARE(click(1), QStringList({"C/x", "a/y", "B/z"}));
        QCOMPARE(click(1), QStringList({"B/z", "a/y", "C/x"}));
        // Company order ignores case, so descending gives C, B, a.
        QCOMPARE(click(0), QStringList({"C/x", "B/z", "a/y"}));
        Unload(List);
        Forms::get<frmSeller>()->Show();
        // The reopened list keeps column 0 and starts ascending, so this first click on it turns
        // it descending.
        QCOMPARE(click(0), QStringList({"C/x", "B/z", "a/y"}));
        QCOMPARE(click(0), QStringList({"a/y", "B/z", "C/x"}));
    }

    void cardSavesOrRefuses_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored");
        // The seeded row: the company and six empty columns, giving six separators.
        const QString old = QStringLiteral("Vecchia||||||");
        // Apostrophes and the spaces around " Gianni " are stored exactly as typed.
        QTest::newRow("new, all fields")
            << false << QStringList({"Bar dell'Angolo", " Gianni ", "D'Amico", "via l'Aquila 1", "x@y", "http://a'b", "l'ultima"})
            << QStringList() << QStringList({old, "Bar dell'Angolo| Gianni |D'Amico|via l'Aquila 1|x@y|http://a'b|l'ultima"});
        QTest::newRow("new, company only") << false << QStringList({"Solo"}) << QStringList() << QStringList({old, "Solo||||||"});
        // Properties edits the seeded row, the only one, so only one row is expected.
        QTest::newRow("modify with apostrophes")
            << true << QStringList({"Bar dell'Angolo", "", "", "", "", "", "n'"}) << QStringList()
            << QStringList({"Bar dell'Angolo||||||n'"});
        // A company of spaces counts as blank: one information box is shown and nothing is
        // written.
        QTest::newRow("blank company") << false << QStringList({"   ", "Mario"}) << QStringList({"Il nome dell'azienda è obbligatorio"})
                                       << QStringList({old});
    }

    void cardSavesOrRefuses()
    {
        QFETCH(bool, modify);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_Seller (company, firstName, lastName, address, email, webSite, notes) "
                                               "VALUES ('Vecchia', '', '', '', '', '', '')"));
        Forms::get<frmSeller>()->Show();
        // One OK per expected message, queued before the card can show it.
        for (int i = 0; i < messages.size(); ++i)
            boxes().answer(vbOK);
        QString caption;
        bool okEnabled = true;
        OverCard(modify ? "cmdProperties" : "cmdNew", [&] {
            QCOMPARE(Find(Card)->windowTitle(), modify ? QStringLiteral("Rivenditori - modifica") : QStringLiteral("Rivenditori - nuovo"));
            QVERIFY(!Find(List)->isEnabled());
            Fill(typed);
            Click(Card, "cmdOK");
            // Read after OK: a successful new save turns the title to "modifica", while a refusal
            // keeps "nuovo".
            caption = Find(Card)->windowTitle();
            okEnabled = Control<QPushButton>(Card, "cmdOK")->isEnabled();
        });
        QCOMPARE(boxes().texts(), messages);
        if (!messages.isEmpty())
            QCOMPARE(boxes().boxes().constFirst().icon, int(vbInformation));
        QCOMPARE(Column(AllColumns), stored);
        QCOMPARE(caption, messages.isEmpty() || modify ? QStringLiteral("Rivenditori - modifica") : QStringLiteral("Rivenditori - nuovo"));
        QCOMPARE(okEnabled, !messages.isEmpty());
        QVERIFY(Find(List)->isEnabled());
        // The list is reloaded after a save, so it shows one row per stored row.
        QCOMPARE(Items(List).size(), stored.size());
    }

    // A card loads every field; a second "Conferma" after a new save updates that same row.
    void secondConfirmUpdatesTheNewRow()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_Seller (company, firstName, notes) VALUES ('Acme', NULL, 'n')"));
        Forms::get<frmSeller>()->Show();
        QStringList loaded;
        OverCard("cmdProperties", [&] {
            for (const char *field : Fields)
                loaded << Control<QLineEdit>(Card, QString::fromLatin1(field))->text();
            loaded << Control<QPlainTextEdit>(Card, "txtNotes")->toPlainText();
        });
        QCOMPARE(loaded, QStringList({"Acme", "", "", "", "", "", "n"}));
        // The first OK inserts "Uno". The second OK, after retyping, rewrites that same row, so
        // the table ends with two rows, not three.
        OverCard("cmdNew", [&] {
            Fill({QStringLiteral("Uno")});
            Click(Card, "cmdOK");
            Type(Card, "txtCompany", QStringLiteral("Uno d'oro"));
            Click(Card, "cmdOK");
        });
        QCOMPARE(Column(QStringLiteral("SELECT company FROM tab_Seller ORDER BY SellerID")), QStringList({"Acme", "Uno d'oro"}));
        QCOMPARE(Items(List), QStringList({"Acme/n", "Uno d'oro/"}));
    }

    // Deleting a reseller leaves the sales that name it as they are.
    void deletionLeavesSales()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_Seller (SellerID, company) VALUES (4, 'Acme')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_sale (sellerID, contactID) VALUES (4, 1)"));
        Forms::get<frmSeller>()->Show();
        // The Yes answer must be queued before the click that asks the question.
        boxes().answer(vbYes);
        Click(List, "cmdDelete");
        // The text, with its double space, must match exactly.
        QCOMPARE(boxes().texts(), QStringList{"Vuoi cancellare dal sistema  'Acme' ? "});
        QCOMPARE(boxes().boxes().constFirst().title, QStringLiteral("Conferma eliminazione "));
        QCOMPARE(boxes().boxes().constFirst().defaultButton, 2);
        QVERIFY(Items(List).isEmpty());
        QVERIFY(!Control<QPushButton>(List, "cmdDelete")->isEnabled());
        // The sale still names sellerID 4 after its reseller is deleted.
        QCOMPARE(Column(QStringLiteral("SELECT sellerID FROM tab_sale")), QStringList{"4"});
    }
};

QV_TEST(TestSellers)
#include "tst_Sellers.moc"
