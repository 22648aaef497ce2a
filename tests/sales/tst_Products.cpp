// Products, their card and the version window, driven from the options window's chain as a
// user drives them; the archive is read back after each save and deletion.
#include "SaleCardFixture.h"
#include "app/frmOptions.h"
#include "common/ui/ListViewItems.h"
#include "sales/frmProduct.h"
#include "sales/frmProductEdit.h"
#include "sales/frmProductVersion.h"
#include "tasks/TaskDatePicker.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <optional>

using namespace SaleTest;

namespace {

// These object names are how Find, Control and Click reach the product list, the product card and
// the version window.
const QString List = QStringLiteral("frmProduct");
const QString Card = QStringLiteral("frmProductEdit");
const QString Version = QStringLiteral("frmProductVersion");

} // namespace

class TestProducts : public QObject
{
    Q_OBJECT

    std::optional<SaleFixture> m_fx;
    MsgBoxScript &boxes() { return m_fx->boxes; }

    // Opens the card from the list ("cmdNew" or "cmdProperties") and runs inside over it.
    void OverCard(const char *button, const std::function<void()> &inside)
    {
        // The button click opens the card modally. Unload runs after inside so the modal click
        // returns even when inside leaves the card open.
        WhileModal([&] { Click(List, QString::fromLatin1(button)); }, [&] {
            inside();
            Unload(Card);
        });
    }

    // Opens the version window from the card and runs inside over it.
    void OverVersion(const char *button, const std::function<void()> &inside)
    {
        // The same pattern applies one level down. The tests call this within an OverCard body, so
        // the version window is modal over the card.
        WhileModal([&] { Click(Card, QString::fromLatin1(button)); }, [&] {
            inside();
            Unload(Version);
        });
    }

    void TickDate(const QDateTime &when)
    {
        // The tests call this wherever the version needs a date. The window starts with its
        // "dtpDate.check" box unticked, and without a call here the date counts as missing.
        auto *picker = Control<TaskDatePicker>(Version, "dtpDate");
        picker->setValue(when);
    }

private slots:
    void init() { m_fx.emplace(); }

    void cleanup()
    {
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void optionsButtonOpensTheListModally()
    {
        // The list is opened from the options window's cmdProduct button, as a user would open it.
        auto *options = Forms::get<frmOptions>();
        options->Show();
        bool modal = false;
        WhileModal([&] { options->findChild<QPushButton *>(QStringLiteral("cmdProduct"))->click(); }, [&] {
            // Modality is read inside the body, because once cmdClose has run the list no longer
            // exists. The check after the loop asserts exactly that.
            modal = Find(List) && Find(List)->isModal();
            Click(List, "cmdClose");
        });
        QVERIFY(modal);
        QVERIFY(!Find(List));
    }

    void listShowsTheTableAndItsButtons()
    {
        // On an empty table only "Nuovo" is enabled; "Modifica" and "Elimina" need a current row.
        Forms::get<frmProduct>()->Show();
        QCOMPARE(Find(List)->windowTitle(), QStringLiteral("Prodotti"));
        QVERIFY(Items(List).isEmpty());
        QVERIFY(!Control<QPushButton>(List, "cmdProperties")->isEnabled());
        QVERIFY(!Control<QPushButton>(List, "cmdDelete")->isEnabled());
        QVERIFY(Control<QPushButton>(List, "cmdNew")->isEnabled());
        Unload(List);

        // The ids 4, 7, 9 and the mixed-case names show that the list keeps archive order, not
        // alphabetical order. A NULL description shows as nothing after the slash.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_product (productID, name, description) VALUES "
                                               "(4, 'Zeta', NULL), (7, 'alfa', 'b'), (9, 'Beta', 'a')"));
        Forms::get<frmProduct>()->Show();
        auto *lvw = Control<QTreeWidget>(List, "lvwItem");
        QCOMPARE(Items(List), QStringList({"Zeta/", "alfa/b", "Beta/a"}));
        // After loading, the first row is current, and its key is the id followed by " productID".
        QCOMPARE(ItemKey(lvw->currentItem()), QStringLiteral("4 productID"));
        QCOMPARE(ItemTag(lvw->topLevelItem(1)).toString(), QStringLiteral("Product"));
        QVERIFY(Control<QPushButton>(List, "cmdProperties")->isEnabled());

        // "Modifica" without a click edits the first row.
        QString name;
        // The card edits the current row, id 4 "Zeta". The list is disabled while the card is open
        // and enabled again afterwards.
        OverCard("cmdProperties", [&] {
            name = Control<QLineEdit>(Card, "txtName")->text();
            QCOMPARE(Find(Card)->windowTitle(), QStringLiteral("Prodotti - modifica"));
            QVERIFY(!Find(List)->isEnabled());
        });
        QCOMPARE(name, QStringLiteral("Zeta"));
        QVERIFY(Find(List)->isEnabled());
    }

    // The column clicked last is remembered for the whole run; each opening starts ascending.
    void sortDirectionIsRememberedAcrossOpenings()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_product (name, description) VALUES "
                                               "('Zeta', 'b'), ('alfa', 'c'), ('Beta', 'a')"));
        // Emitting sectionClicked directly drives the same sort path as a header click. The lambda
        // returns the rows shown afterwards.
        const auto click = [](int column) {
            Control<QTreeWidget>(List, "lvwItem")->header()->sectionClicked(column);
            return Items(List);
        };
        Forms::get<frmProduct>()->Show();
        // Column 1 holds the descriptions a, b, c, so ascending gives Beta/a, Zeta/b, alfa/c, and
        // the second click reverses them.
        QCOMPARE(click(1), QStringList({"Beta/a", "Zeta/b", "alfa/c"}));   // another column: ascending
        QCOMPARE(click(1), QStringList({"alfa/c", "Zeta/b", "Beta/a"}));
        // Switching to column 0 keeps the descending direction. The names compare without case, so
        // the order is Zeta, Beta, alfa.
        QCOMPARE(click(0), QStringList({"Zeta/b", "Beta/a", "alfa/c"}));   // direction kept
        Unload(List);
        Forms::get<frmProduct>()->Show();
        QCOMPARE(Items(List), QStringList({"Zeta/b", "alfa/c", "Beta/a"}));   // archive order again
        // The reopened list starts ascending, so this first click on column 0 flips to descending:
        // Zeta, Beta, alfa.
        QCOMPARE(click(0), QStringList({"Zeta/b", "Beta/a", "alfa/c"}));   // same column: flipped from ascending
    }

    void cardSavesOrRefuses_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("messages");
        // "stored" lists each product as name|description in id order, after the Base row inserted
        // by the test.
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("new with apostrophes and blanks")
            << false << " L'ufficio " << "per l'Italia" << QStringList() << QStringList({"Base|x", " L'ufficio |per l'Italia"});
        QTest::newRow("new, empty description") << false << "Rete" << "" << QStringList() << QStringList({"Base|x", "Rete|"});
        QTest::newRow("modify with apostrophes") << true << "Base d'oro" << "l'altra" << QStringList()
                                                 << QStringList({"Base d'oro|l'altra"});
        QTest::newRow("modify, description emptied") << true << "Base" << "" << QStringList() << QStringList({"Base|"});
        // A name of three spaces counts as empty, so the card refuses it as it refuses "".
        QTest::newRow("blank name") << false << "   " << "y" << QStringList({"Il nome è obbligatorio"}) << QStringList({"Base|x"});
        QTest::newRow("empty name on modify") << true << "" << "y" << QStringList({"Il nome è obbligatorio"})
                                              << QStringList({"Base|x"});
    }

    void cardSavesOrRefuses()
    {
        QFETCH(bool, modify);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_product (name, description) VALUES ('Base', 'x')"));
        Forms::get<frmProduct>()->Show();
        // One OK answer is queued per expected box, so that every box the card shows is answered
        // as scripted.
        for (int i = 0; i < messages.size(); ++i)
            boxes().answer(vbOK);
        QString caption;
        bool okEnabled = true;
        OverCard(modify ? "cmdProperties" : "cmdNew", [&] {
            Type(Card, "txtName", name);
            Control<QPlainTextEdit>(Card, "txtDescription")->setPlainText(description);
            Click(Card, "cmdOK");
            caption = Find(Card)->windowTitle();
            okEnabled = Control<QPushButton>(Card, "cmdOK")->isEnabled();
        });
        QCOMPARE(boxes().texts(), messages);
        QCOMPARE(Column(QStringLiteral("SELECT name || '|' || description FROM tab_product ORDER BY productID")), stored);
        // A successful save turns a new card's title to "modifica". A refused new card keeps
        // "nuovo", and a modified card shows "modifica" either way.
        QCOMPARE(caption, messages.isEmpty() || modify ? QStringLiteral("Prodotti - modifica") : QStringLiteral("Prodotti - nuovo"));
        // "Conferma" is disabled after a successful save and stays enabled when the save is
        // refused.
        QCOMPARE(okEnabled, !messages.isEmpty());
        if (messages.isEmpty())
            QVERIFY(Items(List).contains(name + '/' + description));
    }

    // A second "Conferma" on a new card updates the row just inserted; versions can then be added.
    void secondConfirmUpdatesTheNewRow()
    {
        Forms::get<frmProduct>()->Show();
        OverCard("cmdNew", [&] {
            Type(Card, "txtName", QStringLiteral("Uno"));
            Click(Card, "cmdOK");
            // After the first save "Conferma" is disabled; typing in the name enables it again.
            QVERIFY(!Control<QPushButton>(Card, "cmdOK")->isEnabled());
            Type(Card, "txtName", QStringLiteral("Due"));
            QVERIFY(Control<QPushButton>(Card, "cmdOK")->isEnabled());
            Click(Card, "cmdOK");
            // The version is added after the product has been saved, so it can take the new
            // product's id.
            OverVersion("cmdNewVersion", [&] {
                Type(Version, "txtMajorNumber", QStringLiteral("1"));
                Type(Version, "txtMinorNumber", QStringLiteral("0"));
                TickDate(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
                Click(Version, "cmdOK");
            });
            // A card row shows major, "  - ", minor, " /" and the date as dd/MM/yyyy: 2024-05-06
            // appears as 06/05/2024.
            QCOMPARE(Items(Card), QStringList({QStringLiteral("1  - 0 /06/05/2024")}));
        });
        // One row named "Due" shows that the second "Conferma" updated the inserted row instead of
        // inserting another.
        QCOMPARE(Column(QStringLiteral("SELECT name FROM tab_product")), QStringList({"Due"}));
        QCOMPARE(Column(QStringLiteral("SELECT productID || '|' || majorNumber || '|' || minorNumber || '|' || versionDate "
                                       "FROM tab_productVersion")),
                 Column(QStringLiteral("SELECT productID || '|1|0|2024-05-06 10:00:00' FROM tab_product")));
        QCOMPARE(Items(List), QStringList({"Due/"}));
    }

    // Deleting a product takes only its row: versions, sales and interests stay.
    void deletionLeavesVersionsSalesAndInterests_data()
    {
        QTest::addColumn<int>("answer");
        // vbYes confirms the deletion and vbNo keeps the product; either way the dependent rows
        // must stay.
        QTest::newRow("yes") << int(vbYes);
        QTest::newRow("no") << int(vbNo);
    }

    void deletionLeavesVersionsSalesAndInterests()
    {
        QFETCH(int, answer);
        // The doubled apostrophe in the SQL literal stores a single one, which is what the
        // confirmation box quotes.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_product (productID, name) VALUES (3, 'Bar dell''Angolo')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_productVersion (productVersionID, productID, majorNumber, "
                                               "minorNumber) VALUES (8, 3, '1', '0')"));
        // Contact 5 is tied to product 3 by a sale on version 8 and by an interest row, so that
        // any cascade would show in the counts.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName) VALUES (5, 1, 'Rossi')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_sale (productVersionID, contactID, price) VALUES (8, 5, 0)"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactProducts (contactID, productID) VALUES (5, 3)"));
        Forms::get<frmProduct>()->Show();
        // The answer is queued before the click because the box appears during the click.
        boxes().answer(answer);
        Click(List, "cmdDelete");
        const MsgBoxCall box = boxes().boxes().constFirst();
        QCOMPARE(box.text, QStringLiteral("Vuoi cancellare dal sistema  'Bar dell'Angolo' ? "));
        QCOMPARE(box.title, QStringLiteral("Conferma eliminazione "));
        QCOMPARE(box.defaultButton, 2);
        QCOMPARE(box.icon, int(vbQuestion));
        // Column returns text, so the counts are compared as strings.
        QCOMPARE(Column(QStringLiteral("SELECT COUNT(*) FROM tab_product")).constFirst(), answer == vbYes ? "0" : "1");
        QCOMPARE(Column(QStringLiteral("SELECT COUNT(*) FROM tab_productVersion")).constFirst(), "1");
        QCOMPARE(Column(QStringLiteral("SELECT COUNT(*) FROM tab_sale")).constFirst(), "1");
        QCOMPARE(Column(QStringLiteral("SELECT COUNT(*) FROM tab_contactProducts")).constFirst(), "1");
        QCOMPARE(Items(List).size(), answer == vbYes ? 0 : 1);
        // Once the list is empty "Elimina" is disabled; after "no" the row and the button remain.
        QCOMPARE(Control<QPushButton>(List, "cmdDelete")->isEnabled(), answer != vbYes);
    }

    void versionChecks_data()
    {
        QTest::addColumn<QString>("major");
        QTest::addColumn<QString>("minor");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // The major number is checked first, even when every field is empty. The icon column is 0
        // for the required-field messages.
        QTest::newRow("all empty") << "" << "" << false << "Il numero primario è obbligatorio" << 0;
        QTest::newRow("blank major") << "  " << "1" << true << "Il numero primario è obbligatorio" << 0;
        QTest::newRow("no minor") << "2" << "" << true << "Il numero secondario è obbligatorio" << 0;
        // With both numbers given, only a missing date is left; this message comes with the
        // exclamation icon.
        QTest::newRow("no date") << "2" << "1" << false << "Indicare uan data valida per la versione!" << int(vbExclamation);
    }

    // A refused version keeps the window open with its fields; nothing is stored.
    void versionChecks()
    {
        QFETCH(QString, major);
        QFETCH(QString, minor);
        QFETCH(bool, dated);
        QFETCH(QString, message);
        QFETCH(int, icon);
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_product (name) VALUES ('P')"));
        Forms::get<frmProduct>()->Show();
        // A single OK answer is queued, because each row expects exactly one box.
        boxes().answer(vbOK);
        OverCard("cmdProperties", [&] {
            OverVersion("cmdNewVersion", [&] {
                QCOMPARE(Find(Version)->windowTitle(), QStringLiteral("Versione prodotto - nuovo"));
                // A new version window starts with the date unticked, so rows with dated false
                // leave it missing.
                QVERIFY(!Control<QCheckBox>(Version, "dtpDate.check")->isChecked());
                Type(Version, "txtMajorNumber", major);
                Type(Version, "txtMinorNumber", minor);
                if (dated)
                    TickDate(QDateTime::currentDateTime());
                Click(Version, "cmdOK");
                // After a refusal the window is still open, not unloading, and keeps what was
                // typed.
                QVERIFY(Find(Version) && !Find(Version)->isUnloading());
                QCOMPARE(Control<QLineEdit>(Version, "txtMajorNumber")->text(), major);
            });
        });
        QCOMPARE(boxes().texts(), QStringList{message});
        QCOMPARE(boxes().boxes().constFirst().icon, icon);
        QCOMPARE(Column(QStringLiteral("SELECT COUNT(*) FROM tab_productVersion")).constFirst(), "0");
    }

    // A new product not yet saved takes no version: the warning, and the window closes.
    void versionOnUnsavedProductIsRefused()
    {
        Forms::get<frmProduct>()->Show();
        boxes().answer(vbOK);
        bool closed = false;
        OverCard("cmdNew", [&] {
            OverVersion("cmdNewVersion", [&] {
                Type(Version, "txtMajorNumber", QStringLiteral("1"));
                // The fields are complete and a date is ticked, so the refusal can only come from
                // the product not yet being saved.
                Type(Version, "txtMinorNumber", QStringLiteral("a"));
                TickDate(QDateTime::currentDateTime());
                Click(Version, "cmdOK");
                // Here the window closes after the warning, unlike refusals for the fields, where
                // it stays open.
                closed = !Find(Version) || Find(Version)->isUnloading();
            });
        });
        QVERIFY(closed);
        QCOMPARE(boxes().texts(), QStringList{"Attenzione: prima di aggiungere versioni devi salvare il prodotto!"});
        QCOMPARE(boxes().boxes().constFirst().icon, int(vbExclamation));
        QCOMPARE(Column(QStringLiteral("SELECT COUNT(*) FROM tab_productVersion")).constFirst(), "0");
    }

    // Insert and update keep apostrophes and blanks; the list goes by release date; a Null
    // date opens unticked; a version's product never changes.
    void versionRoundTrip()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_product (productID, name) VALUES (2, 'P')"));
        // The second version has a NULL minor and a NULL date, and the first has NULL details, so
        // empty values are seen both shown and stored.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_productVersion (productID, majorNumber, minorNumber, versionDate, "
                                               "details) VALUES (2, '3', '1', '2020-01-02 00:00:00', NULL), "
                                               "(2, '4', NULL, NULL, 'n')"));
        Forms::get<frmProduct>()->Show();
        OverCard("cmdProperties", [&] {
            // The NULL-dated version comes first and dated ones follow in ascending date. A NULL
            // minor shows as nothing between "- " and " /".
            QCOMPARE(Items(Card), QStringList({"4  - /", "3  - 1 /02/01/2020"}));
            OverVersion("cmdNewVersion", [&] {
                // Blanks and apostrophes are typed on purpose. The date 2019-12-31 sorts the new
                // version before the 2020 one.
                Type(Version, "txtMajorNumber", QStringLiteral(" 1'a "));
                Type(Version, "txtMinorNumber", QStringLiteral("b'"));
                Control<QPlainTextEdit>(Version, "txtDetails")->setPlainText(QStringLiteral("l'uno"));
                TickDate(QDateTime(QDate(2019, 12, 31), QTime(23, 59, 58)));
                Click(Version, "cmdOK");
            });
            QCOMPARE(Items(Card), QStringList({"4  - /", " 1'a   - b' /31/12/2019", "3  - 1 /02/01/2020"}));
            // The row with a Null date opens unticked and asks for a date.
            auto *lvw = Control<QTreeWidget>(Card, "lvwItem");
            // The first row is the NULL-dated version '4', which is the one edited below.
            lvw->setCurrentItem(lvw->topLevelItem(0));
            // One OK answers the missing-date refusal of the first "Conferma".
            boxes().answer(vbOK);
            OverVersion("cmdModifyVersion", [&] {
                QCOMPARE(Find(Version)->windowTitle(), QStringLiteral("Versione prodotto - modifica"));
                QVERIFY(!Control<QCheckBox>(Version, "dtpDate.check")->isChecked());
                QCOMPARE(Control<QPlainTextEdit>(Version, "txtDetails")->toPlainText(), QStringLiteral("n"));
                Type(Version, "txtMinorNumber", QStringLiteral("x'y"));
                Click(Version, "cmdOK");
                QCOMPARE(boxes().texts().constLast(), QStringLiteral("Indicare uan data valida per la versione!"));
                // After the refusal the window is still open, so ticking a date and confirming
                // again saves the same edit.
                TickDate(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
                Click(Version, "cmdOK");
            });
            // With its new 2021 date, version 4 moves to the end of the list.
            QCOMPARE(Items(Card), QStringList({" 1'a   - b' /31/12/2019", "3  - 1 /02/01/2020", "4  - x'y /04/03/2021"}));
        });
        // Every row keeps product 2. IFNULL shows that the details of the inserted 2020 row stay
        // NULL rather than turning into empty text.
        QCOMPARE(Column(QStringLiteral("SELECT productID || '|' || majorNumber || '|' || minorNumber || '|' || versionDate || '|' "
                                       "|| IFNULL(details, 'NULL') FROM tab_productVersion ORDER BY versionDate")),
                 QStringList({"2| 1'a |b'|2019-12-31 23:59:58|l'uno", "2|3|1|2020-01-02 00:00:00|NULL",
                              "2|4|x'y|2021-03-04 05:06:07|n"}));
    }

    // A failed save keeps the version window open with what was typed; the card's list stays.
    void failedVersionSaveKeepsTheWindow()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_product (name) VALUES ('P')"));
        // The trigger aborts every insert into tab_productVersion, so the version save fails on
        // the database side.
        MainWindowFixture::exec(QStringLiteral("CREATE TRIGGER no_versions BEFORE INSERT ON tab_productVersion "
                                               "BEGIN SELECT RAISE(ABORT, 'archivio in sola lettura'); END"));
        Forms::get<frmProduct>()->Show();
        boxes().answer(vbOK);
        bool open = false;
        OverCard("cmdProperties", [&] {
            OverVersion("cmdNewVersion", [&] {
                Type(Version, "txtMajorNumber", QStringLiteral("1"));
                Type(Version, "txtMinorNumber", QStringLiteral("2"));
                TickDate(QDateTime::currentDateTime());
                Click(Version, "cmdOK");
                // This is read inside the body because Unload removes the window afterwards. Both
                // an open window and the typed minor are required.
                open = Find(Version) && !Find(Version)->isUnloading() && Control<QLineEdit>(Version, "txtMinorNumber")->text() == "2";
            });
        });
        QVERIFY(open);
        QCOMPARE(boxes().texts().size(), 1);
        // Only the prefix is compared; the rest of the text comes from the database error.
        QVERIFY(boxes().texts().constFirst().startsWith(QStringLiteral("Error in AddProductVersion: ")));
    }

    // Versions: "Modifica" and "Elimina" do nothing on an empty list; deletion takes only the
    // version, its sales stay.
    void versionDeletion()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_product (productID, name) VALUES (2, 'P')"));
        Forms::get<frmProduct>()->Show();
        OverCard("cmdProperties", [&] {
            // With no versions in the list, "Modifica" opens no window and "Elimina" asks nothing.
            Click(Card, "cmdModifyVersion");
            Click(Card, "cmdDeleteVersion");
            QVERIFY(!Find(Version));
            // These rows are inserted while the card is open, so LoadVersions is called directly
            // to show them.
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_productVersion (productVersionID, productID, majorNumber, "
                                                   "minorNumber) VALUES (6, 2, '1', '0')"));
            // The sale on version 6 must outlive the version's deletion.
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_sale (productVersionID, contactID) VALUES (6, 1)"));
            static_cast<frmProductEdit *>(Find(Card))->LoadVersions();
            // Yes is queued before the click that shows the confirmation box.
            boxes().answer(vbYes);
            Click(Card, "cmdDeleteVersion");
            // The box quotes the version as it is listed: major, "  - " and minor.
            QCOMPARE(boxes().texts().constLast(), QStringLiteral("Vuoi cancellare dal sistema  '1  - 0 ' ? "));
            QVERIFY(Items(Card).isEmpty());
        });
        QCOMPARE(Column(QStringLiteral("SELECT COUNT(*) FROM tab_productVersion")).constFirst(), "0");
        // The sale row is still there with its version gone, so no cascade ran.
        QCOMPARE(Column(QStringLiteral("SELECT COUNT(*) FROM tab_sale")).constFirst(), "1");
    }
};

QV_TEST(TestProducts)
#include "tst_Products.moc"
