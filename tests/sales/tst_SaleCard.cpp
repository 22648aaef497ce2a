// The sale card of the sales window driven as a user drives it under Italian settings: its
// checks in order, the confirmation, new and modified sales read back from the archive, and
// the contact search.
#include "SaleCardFixture.h"
#include "common/ui/ListViewItems.h"
#include "sales/cSale.h"
#include "sales/frmSale.h"
#include "tasks/TaskDatePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeView>
#include <optional>

using namespace SaleTest;

namespace {

// Every helper below looks up controls under this form name, so all of them act on the one sale
// card that is currently loaded.
const QString Card = QStringLiteral("frmSale");
// One fixed moment serves both filling and reading back: it is stored as '2024-03-05 09:05:00' in
// newSaleIsStored, and it equals sale 7's stored date in modifyRoundTrip, so the picker's value
// can be compared directly.
const QDateTime SaleMoment(QDate(2024, 3, 5), QTime(9, 5, 0));

// A missing entry stops the whole run with qFatal instead of failing one check, because findText's
// -1 would otherwise silently clear the list. activated is emitted by hand because setCurrentIndex
// does not emit it, and the card should react as it would to a user's choice.
void Choose(const QString &list, const QString &text)
{
    auto *combo = Control<QComboBox>(Card, list);
    const int index = combo->findText(text);
    if (index < 0)
        qFatal("no entry %s in %s", qPrintable(text), qPrintable(list));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Texts are read in list order, so the comparisons in opensEmpty also check the order in which the
// card sorts its entries.
QStringList Entries(const QString &list)
{
    auto *combo = Control<QComboBox>(Card, list);
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// The view is looked up again on each call rather than kept, so every call reads whatever the card
// shows at that moment.
QTreeView *Results() { return Control<QTreeView>(Card, "lvwContact"); }

// Only rows the model has already loaded are counted; with a model that reads lazily this is the
// first page until fetchMore is called.
QStringList ResultIds()
{
    QStringList ids;
    for (int row = 0; row < Results()->model()->rowCount(); ++row)
        ids << Results()->model()->index(row, 0).data().toString();
    return ids;
}

// setCurrentIndex alone does not emit clicked, so the click on the row's column 1 is emitted by
// hand to run the card's handler as a mouse click would.
void PickContact(int row)
{
    const QModelIndex index = Results()->model()->index(row, 1);
    Results()->setCurrentIndex(index);
    emit Results()->clicked(index);
}

// Each row of tab_sale becomes one '|'-joined string, in saleID order, and the rows are joined
// with '#'; an empty table gives an empty string, which is how the tests check that nothing was
// saved.
QString Stored()
{
    return Column(QStringLiteral("SELECT productVersionID || '|' || contactID || '|' || sellerID || '|' || saleTypeID || '|' || "
                                 "saleDate || '|' || price || '|' || description FROM tab_sale ORDER BY saleID"))
        .join(QLatin1Char('#'));
}

} // namespace

// Each test gets a fresh fixture and archive from init, so rows written by one test never reach
// the next.
class TestSaleCard : public QObject
{
    Q_OBJECT

    std::optional<SaleFixture> m_fx;
    // Answers are queued before the click that raises a box; texts() and boxes() then return every
    // box that was shown, in order.
    MsgBoxScript &boxes() { return m_fx->boxes; }

    // The mode and id are set before Show because the card reads them while it loads;
    // modifyRoundTrip shows that changing EditingID after Show does not move an open card to
    // another sale.
    static void Open(bool editing, qint64 id = 0)
    {
        gobjSale->EditingMode = editing;
        gobjSale->EditingID = id;
        Forms::get<frmSale>()->Show();
    }

    // Everything a valid new sale needs, the buyer Rossi Mario (contact 1).
    static void FillValid()
    {
        // The product is chosen first because choosing it fills the version list; "2-1" is version
        // 10, which is why newSaleIsStored expects productVersionID 10.
        Choose(QStringLiteral("cboProduct"), QStringLiteral("Gestionale"));
        Choose(QStringLiteral("cboProductVersion"), QStringLiteral("2-1"));
        Choose(QStringLiteral("cboSaleType"), QStringLiteral("Online"));
        Control<TaskDatePicker>(Card, "dtpSaleDate")->setValue(SaleMoment);
        // Searching for "Rossi" returns contacts 1 and 3 in that order (see the "letter case" row
        // of contactSearch), so row 0 picked below is contact 1.
        Type(Card, QStringLiteral("txtLastName"), QStringLiteral("Rossi"));
        Click(Card, "cmdContactSearch");
        PickContact(0);
    }

private slots:
    // The seed gives product 3 no versions, version 12 a NULL minor number (so it reads "7-"), an
    // escaped apostrophe and accented capitals among the contacts; INSERT OR IGNORE keeps a sale
    // type that already has the same id instead of failing the insert.
    void init()
    {
        m_fx.emplace();
        for (const char *sql : {
                 "INSERT INTO tab_product (productID, name) VALUES (1, 'Gestionale'), (2, 'antivirus'), (3, 'Vuoto')",
                 "INSERT INTO tab_productVersion (productVersionID, productID, majorNumber, minorNumber, versionDate) VALUES "
                 "(10, 1, '2', '1', '2023-01-01 00:00:00'), (11, 1, '1', '0', '2020-01-01 00:00:00'), (12, 2, '7', NULL, NULL)",
                 "INSERT OR IGNORE INTO tab_saleType (saleTypeID, typeName) VALUES (1, 'Vendita diretta'), (3, 'Online'), "
                 "(4, 'Aggiornamento')",
                 "INSERT INTO tab_Seller (SellerID, company) VALUES (4, 'Zeta srl'), (5, 'alfa spa')",
                 "INSERT INTO tab_contact (contactID, contactSourceID, firstName, lastName, company) VALUES "
                 "(1, 1, 'Mario', 'Rossi', 'Acme'), (2, 1, 'Anna', 'D''Amico', NULL), (3, 1, NULL, 'ROSSINI', 'Èlite'), "
                 "(4, 1, 'Luca', 'Bianchi', 'èlite 50%'), (5, 1, 'Ugo', 'Damico', 'Beta')",
             })
            MainWindowFixture::exec(QString::fromUtf8(sql));
    }

    // The unexpected boxes are collected before reset destroys the script that holds them;
    // QVERIFY2 runs last because it returns early, and the fixture must be torn down either way.
    void cleanup()
    {
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void opensEmpty()
    {
        Open(false);
        QCOMPARE(Find(Card)->windowTitle(), QStringLiteral("Gestione Vendita"));
        // The order ignores letter case: "antivirus" comes before "Gestionale" even though 'G'
        // sorts before 'a' by character code.
        QCOMPARE(Entries(QStringLiteral("cboProduct")), QStringList({"antivirus", "Gestionale", "Vuoto"}));
        QCOMPARE(Entries(QStringLiteral("cboSaleType")).constFirst(), QStringLiteral("Vendita diretta"));
        // The no-reseller entry comes first, then the resellers in the same case-insensitive
        // order.
        QCOMPARE(Entries(QStringLiteral("cboSeller")), QStringList({"Non specificato", "alfa spa", "Zeta srl"}));
        // All four lists open with nothing selected, so validation starts from empty choices.
        for (const char *list : {"cboProduct", "cboProductVersion", "cboSaleType", "cboSeller"})
            QCOMPARE(Control<QComboBox>(Card, QLatin1String(list))->currentIndex(), -1);
        QVERIFY(!Control<QCheckBox>(Card, "dtpSaleDate.check")->isChecked());
        QCOMPARE(Control<QLabel>(Card, "lblContactID")->text(), QStringLiteral("-----------------------------"));
        QCOMPARE(Results()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
        QCOMPARE(Results()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Dettagli"));
        // Versions in the archive's order here; a version without a minor number reads "7-".
        Choose(QStringLiteral("cboProduct"), QStringLiteral("Gestionale"));
        // The list is sorted here because the card shows versions in the archive's order, which
        // this check does not fix.
        QStringList versions = Entries(QStringLiteral("cboProductVersion"));
        versions.sort();
        QCOMPARE(versions, QStringList({"1-0", "2-1"}));
        Choose(QStringLiteral("cboProduct"), QStringLiteral("antivirus"));
        QCOMPARE(Entries(QStringLiteral("cboProductVersion")), QStringList({"7-"}));
    }

    // The checks in order: each row fills one more field than the one before.
    void validateChecksInOrder_data()
    {
        // filled is how many fields are set before OK, message is the only box expected and icon
        // is that box's icon.
        QTest::addColumn<int>("filled");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("nothing") << 0 << "Seleziona il prodotto oggetto della vendita!" << int(vbExclamation);
        QTest::newRow("product without versions") << 1 << "Seleziona una versione per il prodotto!" << int(vbExclamation);
        QTest::newRow("version") << 2 << "Seleziona una tipologia per la vendita!" << int(vbExclamation);
        QTest::newRow("type") << 3 << "Indicare uan data valida per l'operazione!" << int(vbExclamation);
        QTest::newRow("date") << 4 << "Seleziona il contatto oggetto della vendita!" << int(vbExclamation);
        // "12,5x" is not a number, so the price check ends in a critical error box from Validate
        // instead of a warning.
        QTest::newRow("contact, price not a number") << 5 << "Error in Validate: Tipo non corrispondente" << int(vbCritical);
        QTest::newRow("all, answered No") << 6 << "Vuoi attribuire la vendita al contatto:  'Rossi Mario Acme ' ? "
                                          << int(vbQuestion);
    }

    // Each row fills the fields up to its level, presses OK once and checks that exactly one box
    // was shown, i.e. that the checks stop at the first failure.
    void validateChecksInOrder()
    {
        QFETCH(int, filled);
        QFETCH(QString, message);
        QFETCH(int, icon);
        Open(false);
        // Row 1 picks "Vuoto", the product with no versions, so the version check trips; row 0
        // picks a product and then clears the selection.
        Choose(QStringLiteral("cboProduct"), filled == 1 ? QStringLiteral("Vuoto") : QStringLiteral("Gestionale"));
        if (filled == 0)
            Control<QComboBox>(Card, "cboProduct")->setCurrentIndex(-1);
        if (filled >= 2)
            Choose(QStringLiteral("cboProductVersion"), QStringLiteral("1-0"));
        if (filled >= 3)
            Choose(QStringLiteral("cboSaleType"), QStringLiteral("Online"));
        if (filled >= 4)
            Control<TaskDatePicker>(Card, "dtpSaleDate")->setValue(SaleMoment);
        if (filled >= 5) {
            Click(Card, "cmdContactSearch");
            PickContact(0);
            Type(Card, QStringLiteral("txtPrice"), filled == 5 ? QStringLiteral("12,5x") : QStringLiteral("3"));
        }
        // One answer is queued: OK for a warning or error, No to decline the confirmation in row
        // 6.
        boxes().answer(filled == 6 ? vbNo : vbOK);
        Click(Card, "cmdOK");
        QCOMPARE(boxes().texts(), QStringList{message});
        const MsgBoxCall box = boxes().boxes().constFirst();
        QCOMPARE(box.icon, icon);
        // The confirmation offers Yes and No, with the second button (No) as the default.
        if (filled == 6) {
            QCOMPARE(box.title, QStringLiteral("Conferma vendita "));
            QCOMPARE(box.buttons, int(vbYesNo));
            QCOMPARE(box.defaultButton, 2);
        }
        // In every row the card stays loaded and tab_sale stays empty, including the declined
        // confirmation.
        QVERIFY(!Find(Card)->isUnloading());
        QCOMPARE(Stored(), QString());
    }

    // A new sale: no reseller is 0, the price is read exactly in the regional form.
    void newSaleIsStored_data()
    {
        // stored is "price|seller": prices are kept as integers in ten-thousandths, so "12,5"
        // gives 125000, "1.234,56" gives 12345600 and "-0,0001" gives -1; an empty or blank price
        // is 0, and no reseller or "Non specificato" is seller 0.
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("seller");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty price, no reseller") << "" << "" << "0|0";
        QTest::newRow("blank price, Non specificato") << "   " << "Non specificato" << "0|0";
        QTest::newRow("decimal") << "12,5" << "alfa spa" << "125000|5";
        QTest::newRow("grouped") << "1.234,56" << "" << "12345600|0";
        QTest::newRow("negative") << "-0,0001" << "Zeta srl" << "-1|4";
    }

    void newSaleIsStored()
    {
        QFETCH(QString, price);
        QFETCH(QString, seller);
        QFETCH(QString, stored);
        Open(false);
        FillValid();
        // An empty seller leaves the reseller list unselected, which must also be stored as 0.
        if (!seller.isEmpty())
            Choose(QStringLiteral("cboSeller"), seller);
        Type(Card, QStringLiteral("txtPrice"), price);
        // A description with a line break and an apostrophe must be stored exactly as typed.
        Control<QPlainTextEdit>(Card, "txtDescription")->setPlainText(QStringLiteral("l'ultima\nriga"));
        boxes().answer(vbYes);
        Click(Card, "cmdOK");
        QCOMPARE(boxes().texts(), QStringList{"Vuoi attribuire la vendita al contatto:  'Rossi Mario Acme ' ? "});
        const QStringList parts = stored.split(QLatin1Char('|'));
        // %1 takes the seller id (parts[1]) and %2 the price (parts[0]); for "decimal" the row
        // reads 10|1|5|3|2024-03-05 09:05:00|125000|….
        QCOMPARE(Stored(), QStringLiteral("10|1|%1|3|2024-03-05 09:05:00|%2|l'ultima\nriga").arg(parts[1], parts[0]));
        // The price must be stored as an integer, not as text or a real number.
        QCOMPARE(Column(QStringLiteral("SELECT typeof(price) FROM tab_sale")), QStringList{"integer"});
        // A successful save closes the card.
        QVERIFY(!Find(Card));
    }

    // A stored sale shows every value; OK writes it back unchanged, to the sale the card was
    // opened for even when gobjSale names another one by then.
    void modifyRoundTrip()
    {
        // Sale 7 is version 11 ("1-0" of Gestionale), contact 2, seller 5 and type 4, with price
        // 125000, which the card must show as "12,5"; sale 8 is the one that EditingID points to
        // later.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_sale (saleID, productVersionID, contactID, sellerID, saleTypeID, "
                                               "saleDate, price, description) VALUES "
                                               "(7, 11, 2, 5, 4, '2024-03-05 09:05:00', 125000, 'd''uno'), "
                                               "(8, 12, 1, 0, 1, '2022-01-01 00:00:00', 0, 'altra')"));
        const QString before = Stored();
        Open(true, 7);
        // The change comes after the card has loaded, so saving must still go to sale 7 and leave
        // sale 8 as it was.
        gobjSale->EditingID = 8;   // another opener meanwhile
        QCOMPARE(Control<QComboBox>(Card, "cboProduct")->currentText(), QStringLiteral("Gestionale"));
        QCOMPARE(Control<QComboBox>(Card, "cboProductVersion")->currentText(), QStringLiteral("1-0"));
        QCOMPARE(Control<QComboBox>(Card, "cboSaleType")->currentText(), QStringLiteral("Aggiornamento"));
        QCOMPARE(Control<QComboBox>(Card, "cboSeller")->currentText(), QStringLiteral("alfa spa"));
        // The caption is last name, first name and company, each followed by a space; contact 2
        // has no company, so the text ends with the space after "Anna".
        QCOMPARE(Control<QLabel>(Card, "lblContactID")->text(), QStringLiteral("D'Amico Anna "));
        QCOMPARE(Control<QLineEdit>(Card, "txtPrice")->text(), QStringLiteral("12,5"));
        QCOMPARE(Control<QPlainTextEdit>(Card, "txtDescription")->toPlainText(), QStringLiteral("d'uno"));
        QCOMPARE(*Control<TaskDatePicker>(Card, "dtpSaleDate")->value(), SaleMoment);
        boxes().answer(vbYes);
        Click(Card, "cmdOK");
        QCOMPARE(boxes().texts(), QStringList{"Vuoi attribuire la vendita al contatto:  'D'Amico Anna ' ? "});
        // Both rows are unchanged: sale 7 is written back with the same values and sale 8 is not
        // touched.
        QCOMPARE(Stored(), before);
        QVERIFY(!Find(Card));

        // A buyer who no longer exists: an empty caption, and OK stores the old id again; a
        // reseller that is gone is stored as none.
        MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_contact WHERE contactID = 2"));
        MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_Seller WHERE SellerID = 5"));
        Open(true, 7);
        // A deleted contact leaves the caption empty, and a deleted reseller leaves the list
        // unselected.
        QCOMPARE(Control<QLabel>(Card, "lblContactID")->text(), QString());
        QCOMPARE(Control<QComboBox>(Card, "cboSeller")->currentIndex(), -1);
        Type(Card, QStringLiteral("txtPrice"), QStringLiteral("0"));
        boxes().answer(vbYes);
        Click(Card, "cmdOK");
        // The old contact id 2 is kept, the missing reseller is saved as 0 and the price typed as
        // "0" is saved as 0.
        QCOMPARE(Column(QStringLiteral("SELECT contactID || '|' || sellerID || '|' || price FROM tab_sale WHERE saleID = 7")),
                 QStringList{"2|0|0"});
    }

    // Esc anywhere and "Annulla" close the card without saving.
    void escapeAndCancelSaveNothing_data()
    {
        // true presses Esc inside the price box; false clicks the close button.
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc in the price box") << true;
        QTest::newRow("Annulla") << false;
    }

    void escapeAndCancelSaveNothing()
    {
        QFETCH(bool, escape);
        Open(false);
        FillValid();
        if (escape)
            QTest::keyClick(Control<QLineEdit>(Card, "txtPrice"), Qt::Key_Escape);
        else
            Click(Card, "cmdClose");
        // The card is removed through deferred deletion, so those events are flushed before Find
        // checks that the card is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Find(Card));
        QCOMPARE(Stored(), QString());
    }

    // A stored sale without a date opens unticked, so OK asks for one.
    void saleWithoutDateAsksForOne()
    {
        // This sale has a NULL date but a product version, a type and a contact, so the date check
        // is the first one that fails.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_sale (saleID, productVersionID, contactID, sellerID, saleTypeID, "
                                               "saleDate, price) VALUES (3, 10, 1, 0, 1, NULL, 0)"));
        Open(true, 3);
        QVERIFY(!Control<QCheckBox>(Card, "dtpSaleDate.check")->isChecked());
        boxes().answer(vbOK);
        Click(Card, "cmdOK");
        QCOMPARE(boxes().texts(), QStringList{"Indicare uan data valida per l'operazione!"});
    }

    // A failed save keeps the card open with everything typed.
    void failedSaveKeepsTheCard()
    {
        // The trigger makes every insert into tab_sale fail, so Save reports an error after the
        // confirmation.
        MainWindowFixture::exec(QStringLiteral("CREATE TRIGGER no_sales BEFORE INSERT ON tab_sale "
                                               "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
        Open(false);
        FillValid();
        Type(Card, QStringLiteral("txtPrice"), QStringLiteral("7"));
        // Two answers are queued in the order the boxes appear: Yes to the confirmation, then OK
        // to the error box.
        boxes().answer(vbYes);
        boxes().answer(vbOK);
        Click(Card, "cmdOK");
        QCOMPARE(boxes().texts().size(), 2);
        QVERIFY(boxes().texts().constLast().startsWith(QStringLiteral("Error in Save: ")));
        // After the failed save the card is neither closed nor unloading, and the price and the
        // picked contact are still shown.
        QVERIFY(Find(Card) && !Find(Card)->isUnloading());
        QCOMPARE(Control<QLineEdit>(Card, "txtPrice")->text(), QStringLiteral("7"));
        QCOMPARE(Control<QLabel>(Card, "lblContactID")->text(), QStringLiteral("Rossi Mario Acme "));
    }

    // The result list reads a page at a time as it is scrolled, never skipping or repeating a row.
    void contactSearchReadsLazily()
    {
        // The recursive query adds contacts 10 to 459, 450 rows named "Verdi <id>"; with the five
        // seeded contacts that makes 455.
        MainWindowFixture::exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 459) "
                                               "INSERT INTO tab_contact (contactID, contactSourceID, lastName) "
                                               "SELECT i, 1, 'Verdi ' || i FROM n"));
        Open(false);
        Click(Card, "cmdContactSearch");
        QAbstractItemModel *model = Results()->model();
        // Only the first page of 200 rows is loaded until more are fetched.
        QCOMPARE(model->rowCount(), 200);
        QVERIFY(model->canFetchMore({}));
        while (model->canFetchMore({}))
            model->fetchMore({});
        QCOMPARE(model->rowCount(), 455);
        // Ids in ascending order with no gaps or duplicates prove that the pages join up exactly:
        // 1 to 5, then 10 to 459.
        QStringList expected{"1", "2", "3", "4", "5"};
        for (int id = 10; id <= 459; ++id)
            expected << QString::number(id);
        QCOMPARE(ResultIds(), expected);
        // Row 454 is contact 459; its first name and company are NULL, so only their separating
        // spaces follow the last name.
        QCOMPARE(model->index(454, 1).data().toString(), QStringLiteral("Verdi 459   "));
        QCOMPARE(ItemKey(model->index(454, 0)), QStringLiteral("459 ID"));
        QCOMPARE(model->index(0, 0).data(TagRole).toString(), QStringLiteral("contact"));
    }

    void contactSearch_data()
    {
        // Texts match anywhere in a field regardless of case, even for accented capitals ("ÈLITE"
        // finds both "Èlite" and "èlite 50%"); % and _ keep their LIKE meaning, so "d_mico"
        // matches "Damico" but not "D'Amico", where two characters come before "mico".
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("all empty: everyone") << "" << "" << "" << QStringList({"1", "2", "3", "4", "5"});
        QTest::newRow("apostrophe") << "" << "d'am" << "" << QStringList({"2"});
        QTest::newRow("letter case") << "" << "rossi" << "" << QStringList({"1", "3"});
        QTest::newRow("accented capital") << "" << "" << "ÈLITE" << QStringList({"3", "4"});
        QTest::newRow("percent stays a wildcard") << "" << "" << "e%0" << QStringList({"4"});
        QTest::newRow("underscore stays a wildcard") << "" << "d_mico" << "" << QStringList({"5"});
        QTest::newRow("blanks are text") << " " << "" << "" << QStringList();
        // "ar", "ross" and "ac" must all match the same contact, so the three texts are combined
        // with AND.
        QTest::newRow("all three boxes") << "ar" << "ross" << "ac" << QStringList({"1"});
    }

    // "Cerca" and Enter in each box search with all three texts, bound as typed.
    void contactSearch()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, company);
        QFETCH(QStringList, ids);
        Open(false);
        // The box names are kept in a list so that the loop below can press Return in each one in
        // turn.
        const QStringList boxes{QStringLiteral("txtFirstName"), QStringLiteral("txtLastName"), QStringLiteral("txtCompany")};
        Type(Card, boxes[0], first);
        Type(Card, boxes[1], last);
        Type(Card, boxes[2], company);
        Click(Card, "cmdContactSearch");
        QCOMPARE(ResultIds(), ids);
        // For each box the list is first emptied by a search that matches nobody; then the first
        // name is restored and Return in that box must bring back the same ids, proving that
        // Return searches with all three texts and not only its own.
        for (const QString &box : boxes) {
            // An emptied list first, then Enter in the box: the search runs with all three texts.
            Type(Card, QStringLiteral("txtFirstName"), QStringLiteral("qqq"));
            Click(Card, "cmdContactSearch");
            QVERIFY(ResultIds().isEmpty());
            Type(Card, QStringLiteral("txtFirstName"), first);
            QTest::keyClick(Control<QLineEdit>(Card, box), Qt::Key_Return);
            QCOMPARE(ResultIds(), ids);
        }
    }
};

QV_TEST(TestSaleCard)
#include "tst_SaleCard.moc"
