// The cards of the lookup lists opened on a record id by their opener: each loads that record
// whatever list, if any, is open behind it.
#include "SaleCardFixture.h"
#include "contacts/ui/frmContactSourceEdit.h"
#include "sales/frmProductEdit.h"
#include "sales/frmProductVersion.h"
#include "sales/frmSellerEdit.h"

#include <optional>

using namespace SaleTest;

class TestLookupCards : public QObject
{
    Q_OBJECT

    std::optional<SaleFixture> m_fx;

private slots:
    // QtTest calls init before each test function and before each data row, so every row gets a
    // new fixture.
    void init() { m_fx.emplace(); }

    void cleanup()
    {
        // The unexpected boxes are read before reset destroys the fixture that holds them.
        // QVERIFY2 comes after reset, so its early return on failure still leaves the fixture
        // destroyed for the next init.
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void cardLoadsTheRecordItIsOpenedOn_data()
    {
        // The columns are: the card's class name, the object name of a line edit on it, the
        // expected window title and the text that field must show.
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("contact source") << "frmContactSourceEdit" << "txtName" << "Fonte contatti - modifica" << "Fiera";
        QTest::newRow("reseller") << "frmSellerEdit" << "txtCompany" << "Rivenditori - modifica" << "Beta";
        QTest::newRow("product") << "frmProductEdit" << "txtName" << "Prodotti - modifica" << "Gestionale";
        // The two versions share product 2 and differ in majorNumber ('1' against '3'), so "3"
        // shows that version 2 was loaded.
        QTest::newRow("version") << "frmProductVersion" << "txtMajorNumber" << "Versione prodotto - modifica" << "3";
    }

    void cardLoadsTheRecordItIsOpenedOn()
    {
        QFETCH(QString, card);
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        // Each record is the second of its table, so that a card on the first row would show.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Web'), (2, 'Fiera')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_Seller (SellerID, company) VALUES (1, 'Acme'), (2, 'Beta')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_product (productID, name) VALUES (1, 'Posta'), (2, 'Gestionale')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_productVersion (productVersionID, productID, majorNumber, minorNumber) "
                                               "VALUES (1, 2, '1', '0'), (2, 2, '3', '1')"));
        // The card name is a runtime string but OpenModal needs a compile-time type, so each name
        // is mapped to its own instantiation. Every card is opened with true and record id 2.
        const std::function<void()> open = [&] {
            if (card == QLatin1String("frmContactSourceEdit"))
                LookupRecordCard::OpenModal<frmContactSourceEdit>(true, 2);
            else if (card == QLatin1String("frmSellerEdit"))
                LookupRecordCard::OpenModal<frmSellerEdit>(true, 2);
            else if (card == QLatin1String("frmProductEdit"))
                LookupRecordCard::OpenModal<frmProductEdit>(true, 2);
            else
                LookupRecordCard::OpenModal<frmProductVersion>(true, 2);
        };
        // The results are only captured inside the modal body. They are compared after WhileModal
        // returns, so that a failing QCOMPARE ends the test function rather than only the lambda.
        QString shownCaption, shownText;
        WhileModal(open, [&] {
            shownCaption = Find(card)->windowTitle();
            shownText = Control<QLineEdit>(card, field)->text();
            // The card is unloaded inside the body so that the modal OpenModal call can return.
            Unload(card);
        });
        QCOMPARE(shownCaption, caption);
        QCOMPARE(shownText, text);
    }
};

QV_TEST(TestLookupCards)
#include "tst_LookupCards.moc"
