// The task card on a real desktop: opened maximised by the window manager, then restored and
// resized by the user; its linked-contacts list keeps its columns at their shares of its width.
#include "QvTest.h"
#include "TaskCardFixture.h"

#include <QHeaderView>

using namespace TaskCardTest;

namespace {

// Each column at its share of the list's visible width (the last one also takes what the shares
// leave), and wide enough for its header.
void VerifyShares(QTreeWidget *list, const QList<int> &shares)
{
    const int width = list->viewport()->width();
    QCOMPARE(list->columnCount(), shares.size());
    for (int i = 0; i < shares.size(); ++i) {
        if (i + 1 < shares.size())
            QCOMPARE(list->columnWidth(i), width * shares.at(i) / 100);
        else
            QVERIFY(list->columnWidth(i) >= width * shares.at(i) / 100);
        const QString header = list->headerItem()->text(i);
        QVERIFY2(list->columnWidth(i) > list->header()->fontMetrics().horizontalAdvance(header),
                 qPrintable(QStringLiteral("%1: %2 px").arg(header).arg(list->columnWidth(i))));
    }
}

} // namespace

class TestTaskCardOnScreen : public TaskCardTestCase
{
    Q_OBJECT

private slots:
    void contactColumnsFollowTheList()
    {
        m_fx->main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fx->main.get()));
        frmTask *card = OpenNew();
        QVERIFY(QTest::qWaitForWindowExposed(card));
        QTRY_VERIFY(card->isMaximized());
        // The window manager gives the card the whole screen's width.
        QTRY_VERIFY(card->width() > 1000);
        const QList<int> shares{10, 15, 15, 15, 44};
        QTRY_COMPARE(card->lvwItem->columnWidth(0), card->lvwItem->viewport()->width() * 10 / 100);
        VerifyShares(card->lvwItem, shares);

        card->showNormal();
        card->resize(900, 650);
        QTRY_VERIFY(!card->isMaximized() && card->width() == 900);
        QTRY_COMPARE(card->lvwItem->columnWidth(0), card->lvwItem->viewport()->width() * 10 / 100);
        VerifyShares(card->lvwItem, shares);
    }
};

QV_SCREEN_TEST(TestTaskCardOnScreen)

#include "tst_TaskCardOnScreen.moc"
