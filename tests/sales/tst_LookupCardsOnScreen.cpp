// The lookup cards on a real desktop, where the window manager gives the focus: a new card
// takes what the user types in its first field, and a space never presses "Conferma".
#include "SaleCardFixture.h"
#include "contacts/ui/frmContactSourceEdit.h"
#include "sales/frmProductEdit.h"
#include "sales/frmProductVersion.h"
#include "sales/frmSellerEdit.h"

#include <QApplication>
#include <optional>

using namespace SaleTest;

class TestLookupCardsOnScreen : public QObject
{
    Q_OBJECT

    std::optional<SaleFixture> m_fx;

private slots:
    void init() { m_fx.emplace(); }
    // Unexpected boxes are checked while the fixture still exists; reset then tears it down.
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
    }

    void newCardTypesIntoItsFirstField_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("field");
        QTest::newRow("contact source") << "frmContactSourceEdit" << "txtName";
        QTest::newRow("reseller") << "frmSellerEdit" << "txtCompany";
        QTest::newRow("product") << "frmProductEdit" << "txtName";
        QTest::newRow("version") << "frmProductVersion" << "txtMajorNumber";
    }
    void newCardTypesIntoItsFirstField()
    {
        QFETCH(QString, card);
        QFETCH(QString, field);
        // The main window is shown and waited on until exposed, so the card opens over a visible
        // window, as it would on the desktop.
        m_fx->main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fx->main.get()));
        // Each card is opened with false and id 0, as a new card with no record behind it.
        const std::function<void()> open = [&] {
            if (card == QLatin1String("frmContactSourceEdit"))
                LookupRecordCard::OpenModal<frmContactSourceEdit>(false, 0);
            else if (card == QLatin1String("frmSellerEdit"))
                LookupRecordCard::OpenModal<frmSellerEdit>(false, 0);
            else if (card == QLatin1String("frmProductEdit"))
                LookupRecordCard::OpenModal<frmProductEdit>(false, 0);
            else
                LookupRecordCard::OpenModal<frmProductVersion>(false, 0);
        };
        QString focused, typed;
        bool active = false;
        WhileModal(open, [&] {
            // The window manager activates windows asynchronously. The wait's result is kept and
            // checked after the modal loop ends.
            active = QTest::qWaitForWindowActive(Find(card));
            // The keys go where the window system sends them: to the focused control.
            if (QWidget *target = QApplication::focusWidget()) {
                focused = target->objectName();
                // The text holds a space. If the focus were on "Conferma", the space would press
                // it and the field would not get "1 2".
                QTest::keyClicks(target, QStringLiteral("1 2"));
            }
            typed = Control<QLineEdit>(card, field)->text();
            Unload(card);
        });
        QVERIFY(active);
        QCOMPARE(focused, field);
        QCOMPARE(typed, QStringLiteral("1 2"));
        // No message box may appear while the keys are typed.
        QCOMPARE(m_fx->boxes.texts(), QStringList());
    }
};

QV_SCREEN_TEST(TestLookupCardsOnScreen)

#include "tst_LookupCardsOnScreen.moc"
