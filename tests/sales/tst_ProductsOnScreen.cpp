// The product card on a real desktop: its version list shows its columns at their shares of the
// list's width from the moment the card opens.
#include "SaleCardFixture.h"
#include "contacts/store/cViewFilter.h"
#include "sales/frmProductEdit.h"

#include <QHeaderView>
#include <optional>

using namespace SaleTest;

class TestProductsOnScreen : public QObject
{
    Q_OBJECT

    std::optional<SaleFixture> m_fx;

private slots:
    void init() { m_fx.emplace(); }
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
    }

    void versionColumnsFollowTheList()
    {
        m_fx->main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fx->main.get()));
        gobjViewFilter->EditingMode = false;
        auto *card = Forms::get<frmProductEdit>();
        card->Show();
        QVERIFY(QTest::qWaitForWindowExposed(card));
        auto *list = Control<QTreeWidget>(QStringLiteral("frmProductEdit"), QStringLiteral("lvwItem"));
        const int width = list->viewport()->width();
        QTRY_COMPARE(list->columnWidth(0), list->viewport()->width() * 30 / 100);
        QVERIFY(list->columnWidth(1) >= width * 69 / 100);
        QVERIFY(list->columnWidth(0) > list->header()->fontMetrics().horizontalAdvance(list->headerItem()->text(0)));
    }
};

QV_SCREEN_TEST(TestProductsOnScreen)

#include "tst_ProductsOnScreen.moc"
