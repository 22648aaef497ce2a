// The contact sale card opened from the contact card's sales tab, under Italian settings: the
// contact is saved first, then its sale; refusals keep both cards as they were.
#include "../contacts/ui/ContactCardFixture.h"
#include "QvTest.h"
#include "contacts/store/cViewFilter.h"
#include "sales/cSale.h"
#include "sales/frmContactSale.h"
#include "settings/modQuorvantaSettings.h"
#include "tasks/TaskDatePicker.h"

#include <QCheckBox>
#include <QLocale>
#include <optional>

using namespace ContactCard;

namespace {

// Every helper below finds the sale card by this form name.
const QString SaleCardName = QStringLiteral("frmContactSale");

// Aborts the whole run with qFatal when the card is missing, so callers never get null; a card
// that is still unloading is returned too.
QWidget *OpenSaleCard()
{
    Form *card = Forms::find(SaleCardName);
    if (!card)
        qFatal("frmContactSale is not open");
    return card;
}

// Setting the index and then emitting activated mimics a user pick, so handlers tied to activated
// run and not only those tied to currentIndexChanged; a missing entry aborts the run.
void Choose(const QString &list, const QString &text)
{
    QComboBox *c = combo(OpenSaleCard(), list);
    const int index = c->findText(text);
    if (index < 0)
        qFatal("no entry %s", qPrintable(text));
    c->setCurrentIndex(index);
    emit c->activated(index);
}

// The product comes first because its pick fills the version list; on product 2 "1-0" is version
// 21, the id Sales() then reports.
void FillSale()
{
    Choose(QStringLiteral("cboProduct"), QStringLiteral("Beta"));
    Choose(QStringLiteral("cboProductVersion"), QStringLiteral("1-0"));
    Choose(QStringLiteral("cboSaleType"), QStringLiteral("Online"));
    control<TaskDatePicker>(OpenSaleCard(), QStringLiteral("dtpSaleDate"))->setValue(QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
    // Typed with Italian separators, so "1.000,5" means 1000.5 and is stored as 10005000, the
    // price times 10000.
    type(box(OpenSaleCard(), QStringLiteral("txtPrice")), QStringLiteral("1.000,5"));
}

// One "contact|version|date|price" row per sale in saleID order, with the price as the raw stored
// integer; a NULL column turns the whole row NULL.
QStringList Sales()
{
    QStringList rows;
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT contactID || '|' || productVersionID || '|' || saleDate || '|' || price FROM tab_sale "
                                      "ORDER BY saleID"));
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

// A card being unloaded can still be found until deferred deletes run, so it counts as closed
// here.
bool SaleCardOpen()
{
    return Forms::find(SaleCardName) && !Forms::find(SaleCardName)->isUnloading();
}

} // namespace

class TestContactSaleCard : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fx;
    MsgBoxScript &boxes() { return m_fx->boxes; }

private slots:
    // The Italian locale is set before the fixture is built, so the forms it opens read and show
    // Italian numbers; version 20 (2023) and version 21 (2020) give product 2 two versions, and
    // INSERT OR IGNORE keeps any sale type ids that already exist.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        m_fx.emplace();
        exec(QStringLiteral("INSERT INTO tab_productVersion (productVersionID, productID, majorNumber, minorNumber, versionDate) "
                            "VALUES (20, 2, '2', '0', '2023-01-01 00:00:00'), (21, 2, '1', '0', '2020-01-01 00:00:00')"));
        exec(QStringLiteral("INSERT OR IGNORE INTO tab_saleType (saleTypeID, typeName) VALUES (2, 'Rivenditore'), (3, 'Online')"));
        gbytTestDoubles = 0;
    }

    // The unexpected boxes are read before the fixture is destroyed, and the locale is restored
    // before QVERIFY2, because a failing QVERIFY2 returns at once.
    void cleanup()
    {
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QLocale::setDefault(QLocale::c());
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    // A contact typed in and never stored gets its id, then its sale; the card edits it from then on.
    void newContactIsSavedBeforeItsSale()
    {
        frmContact *card = Fixture::openNew();
        type(box(card, QStringLiteral("txtLastName")), QStringLiteral("Neri"));
        // Adding a sale is allowed while the contact is still unsaved.
        QVERIFY(control(card, QStringLiteral("cmdAddSale"))->isEnabled());
        click(card, QStringLiteral("cmdAddSale"));
        QCOMPARE(OpenSaleCard()->windowTitle(), QStringLiteral("Vendita"));
        QVERIFY(!control<QCheckBox>(OpenSaleCard(), QStringLiteral("dtpSaleDate.check"))->isChecked());
        // Versions by release date here.
        Choose(QStringLiteral("cboProduct"), QStringLiteral("Beta"));
        QCOMPARE(combo(OpenSaleCard(), QStringLiteral("cboProductVersion"))->itemText(0), QStringLiteral("1-0"));
        FillSale();
        click(OpenSaleCard(), QStringLiteral("cmdOK"));
        QVERIFY(boxes().texts().isEmpty());
        QVERIFY(!SaleCardOpen());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tab_contact WHERE lastName = 'Neri'")).toInt(), 1);
        const qint64 id = scalar(QStringLiteral("SELECT contactID FROM tab_contact WHERE lastName = 'Neri'")).toLongLong();
        QCOMPARE(card->ContactId(), id);
        QCOMPARE(Sales(), QStringList{QStringLiteral("%1|21|2024-06-01 08:00:00|10005000").arg(id)});
        QVERIFY(gobjViewFilter->EditingMode);
        QCOMPARE(list(card, QStringLiteral("lvwSales"))->topLevelItemCount(), 1);
        // The list shows the price without a thousands separator.
        QCOMPARE(list(card, QStringLiteral("lvwSales"))->topLevelItem(0)->text(4), QStringLiteral("1000,50"));
    }

    // The contact card refuses the contact (no source), or the user declines the duplicate: the
    // contact stays unsaved and new, the sale is refused and its card stays open.
    void refusedContactRefusesTheSale_data()
    {
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("contact check") << false;
        QTest::newRow("duplicate answered No") << true;
    }

    void refusedContactRefusesTheSale()
    {
        QFETCH(bool, duplicate);
        frmContact *card = Fixture::openNew();
        type(box(card, QStringLiteral("txtLastName")), QStringLiteral("Rossi"));
        type(box(card, QStringLiteral("txtFirstName")), QStringLiteral("Mario"));
        if (duplicate) {
            // In the duplicate case the first box gets OK and the duplicate question gets No.
            gbytTestDoubles = 4;
            boxes().answer(vbOK);
            boxes().answer(vbNo);
        } else {
            // With no contact source the contact check fails and answers one box.
            combo(card, QStringLiteral("cboContactSource"))->setCurrentIndex(-1);
            boxes().answer(vbOK);
        }
        // This answers the sale card's error box; the expected count is 3 boxes with the duplicate
        // and 2 without.
        boxes().answer(vbOK);
        click(card, QStringLiteral("cmdAddSale"));
        FillSale();
        click(OpenSaleCard(), QStringLiteral("cmdOK"));
        QCOMPARE(boxes().texts().constLast(), QStringLiteral("Errore nella selezione del contatto oggetto della vendita!"));
        QCOMPARE(boxes().boxes().constLast().icon, int(vbExclamation));
        QCOMPARE(boxes().texts().size(), duplicate ? 3 : 2);
        QVERIFY(SaleCardOpen());
        QVERIFY(control(OpenSaleCard(), QStringLiteral("cmdOK"))->isEnabled());
        QCOMPARE(box(OpenSaleCard(), QStringLiteral("txtPrice"))->text(), QStringLiteral("1.000,5"));
        QVERIFY(!gobjViewFilter->EditingMode);
        // Only the contact that was already in the archive is counted, so the refused contact was
        // never inserted.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tab_contact")).toInt(), 1);
        QVERIFY(Sales().isEmpty());
    }

    // An existing sale of price 0 shows ",00" and is stored as 0 again; the contact is saved
    // even when the sale is then refused.
    void zeroPriceRoundTrip()
    {
        exec(QStringLiteral("INSERT INTO tab_sale (saleID, productVersionID, contactID, sellerID, saleTypeID, saleDate, price, "
                            "description) VALUES (9, 20, 1, 0, 2, '2024-02-03 04:05:06', 0, 'x')"));
        frmContact *card = Fixture::openContact(1);
        // Editing mode is switched on by hand, so this run starts from an existing contact being
        // edited.
        gobjViewFilter->EditingMode = true;
        QTreeWidget *sales = list(card, QStringLiteral("lvwSales"));
        select(sales, {9});
        click(card, QStringLiteral("cmdModifySale"));
        QCOMPARE(box(OpenSaleCard(), QStringLiteral("txtPrice"))->text(), QStringLiteral(",00"));
        QCOMPARE(combo(OpenSaleCard(), QStringLiteral("cboProductVersion"))->currentText(), QStringLiteral("2-0"));
        // The city is typed on the contact card while the sale card is open; OK saves the contact
        // first, so "Pavia" is stored along with the sale.
        type(box(card, QStringLiteral("txtCity")), QStringLiteral("Pavia"));
        click(OpenSaleCard(), QStringLiteral("cmdOK"));
        QVERIFY(boxes().texts().isEmpty());
        QCOMPARE(Sales(), QStringList{"1|20|2024-02-03 04:05:06|0"});
        QCOMPARE(scalar(QStringLiteral("SELECT city FROM tab_contact WHERE contactID = 1")).toString(), QStringLiteral("Pavia"));

        select(sales, {9});
        click(card, QStringLiteral("cmdModifySale"));
        // Clearing the product makes the sale fail, yet "Lodi" is still stored, which shows the
        // contact is saved before the sale is checked.
        combo(OpenSaleCard(), QStringLiteral("cboProduct"))->setCurrentIndex(-1);
        type(box(card, QStringLiteral("txtCity")), QStringLiteral("Lodi"));
        boxes().answer(vbOK);
        click(OpenSaleCard(), QStringLiteral("cmdOK"));
        QCOMPARE(boxes().texts(), QStringList{"Seleziona il prodotto oggetto della vendita!"});
        QCOMPARE(scalar(QStringLiteral("SELECT city FROM tab_contact WHERE contactID = 1")).toString(), QStringLiteral("Lodi"));
        QVERIFY(SaleCardOpen());
    }

    // OK after the contact card was closed refuses and stores nothing.
    void closedContactCardRefuses()
    {
        frmContact *card = Fixture::openContact(1);
        click(card, QStringLiteral("cmdAddSale"));
        FillSale();
        card->Unload();
        // The deferred delete is flushed, so the contact card is really gone before OK is pressed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes().answer(vbOK);
        click(OpenSaleCard(), QStringLiteral("cmdOK"));
        QCOMPARE(boxes().texts(), QStringList{"Errore nella selezione del contatto oggetto della vendita!"});
        QVERIFY(Sales().isEmpty());
        QVERIFY(SaleCardOpen());
    }

    // "Modifica" without a selected row warns; with one it replaces an open card.
    void modifyNeedsASelectedRow()
    {
        exec(QStringLiteral("INSERT INTO tab_sale (saleID, productVersionID, contactID, sellerID, saleTypeID, saleDate, price) "
                            "VALUES (9, 20, 1, 0, 2, '2024-02-03 04:05:06', 125000)"));
        frmContact *card = Fixture::openContact(1);
        // No row may be selected, so that "Modifica" gives the warning.
        list(card, QStringLiteral("lvwSales"))->clearSelection();
        boxes().answer(vbOK);
        click(card, QStringLiteral("cmdModifySale"));
        QCOMPARE(boxes().texts(), QStringList{"Nessun elemento selezionato."});
        QVERIFY(!Forms::find(SaleCardName));
        click(card, QStringLiteral("cmdAddSale"));
        type(box(OpenSaleCard(), QStringLiteral("txtPrice")), QStringLiteral("5"));
        select(list(card, QStringLiteral("lvwSales")), {9});
        // Opening the row replaces the add card holding "5", and flushing deferred deletes removes
        // the old card, so the find returns the new one showing 125000 as "12,50".
        click(card, QStringLiteral("cmdModifySale"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(box(OpenSaleCard(), QStringLiteral("txtPrice"))->text(), QStringLiteral("12,50"));
    }
};

// The moc include after it is needed because the Q_OBJECT class is declared in this .cpp file.
QV_TEST(TestContactSaleCard)
#include "tst_ContactSaleCard.moc"
