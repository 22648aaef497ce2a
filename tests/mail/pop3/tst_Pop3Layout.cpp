// The mailbox window's layout in twips, checked with the window's own measures.
#include "QvTest.h"
#include "mail/pop3/Pop3Layout.h"

// Only arithmetic is tested; no window is created.
class TestPop3Layout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesTheAreasOfA9000By7000Window()
    {
        // As the checks below show, the inputs are the width 9000, the height 7000, the horizontal
        // bar's top at 6000 and the tree's width 3360.
        const Pop3Layout::Places p = Pop3Layout::Compute({9000, 7000, 6000, 3360});
        QCOMPARE(*p.picTop, QRect(0, 0, 9000, 7000));
        // 9000 minus 40 gives 8960.
        QCOMPARE(p.lblFolderName1->width(), 8960);
        QCOMPARE(p.imgFolderName1->width(), 8960);
        QCOMPARE(p.picFolder->topLeft(), QPoint(8465, 40));
        QCOMPARE(p.fraAccount->width(), 8960);
        QCOMPARE(p.txtTerminal->left(), 6425);
        // The remote list starts at 1215 and fills the rest of the height: 7000 minus 1215 gives
        // 5785.
        QCOMPARE(*p.lvwRemote, QRect(0, 1215, 8960, 5785));
        // The bar is 100 high, so the lower pane starts at 6100 and is 7000 minus 6100, that is
        // 900, high.
        QCOMPARE(*p.hSplitter, QRect(0, 6000, 9000, 100));
        // The hidden lower pane below the bar.
        QCOMPARE(*p.picBottom, QRect(0, 6100, 9000, 900));
        QCOMPARE(p.picTreeView->width(), 3360);
        QCOMPARE(p.tvwPop3->size(), p.picTreeView->size());
        // The local list starts after the tree and the vertical splitter: 3360 plus 75 gives 3435.
        QCOMPARE(p.lvwLocal->left(), 3435);
        QCOMPARE(p.lvwLocal->width(), 9000 - 3435);
        // The vertical splitter is 75 wide and as high as the lower pane, 900.
        QCOMPARE(*p.vSplitter, QRect(3360, 315, 75, 900));
    }

    void aTinyWindowLeavesOutWhatWouldGoNegative()
    {
        // Areas whose size would come out negative are left empty: the label would be 30 minus 40,
        // that is -10, wide, and the bar at 6000 lies below a window 1000 high.
        const Pop3Layout::Places p = Pop3Layout::Compute({30, 1000, 6000, 3360});
        QVERIFY(!p.picBottom);        // the bar lies below the window
        QVERIFY(!p.lblFolderName1);   // 30 - 40 wide
        QVERIFY(!p.picFolder);
        QVERIFY(!p.lvwRemote);
        QVERIFY(p.picTop);
    }

    void clampsTheSplitterOnRelease_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<double>("extent");
        QTest::addColumn<int>("expected");
        // The position is raised to at least 1000, then lowered to at most a limit. These rows
        // give a limit of the extent less 1000: 300 becomes 1000, 6500 becomes 6000, 3000 stays.
        // With an extent of 1500 the limit is 500, so 1200 passes the minimum and ends at 500.
        QTest::newRow("above the minimum") << 300 << 7000.0 << 1000;
        QTest::newRow("beyond the limit") << 6500 << 7000.0 << 6000;
        QTest::newRow("inside") << 3000 << 7000.0 << 3000;
        // The minimum first, then the limit: a low window ends at the limit.
        QTest::newRow("low window") << 1200 << 1500.0 << 500;
    }

    void clampsTheSplitterOnRelease()
    {
        QFETCH(int, pos);
        QFETCH(double, extent);
        QFETCH(int, expected);
        QCOMPARE(Pop3Layout::ClampSplitter(pos, extent), expected);
    }

    void minimumOuterSize_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QSize>("expected");
        // The width is raised to at least 3000. A height under 5000 is raised to 6000, as 4999
        // shows, while exactly 5000 stays.
        QTest::newRow("too small") << QSize(2500, 4000) << QSize(3000, 6000);
        QTest::newRow("just under 5000 high") << QSize(4000, 4999) << QSize(4000, 6000);
        QTest::newRow("large enough") << QSize(3000, 5000) << QSize(3000, 5000);
    }

    void minimumOuterSize()
    {
        QFETCH(QSize, outer);
        QFETCH(QSize, expected);
        QCOMPARE(Pop3Layout::MinimumOuterSize(outer), expected);
    }
};

QV_TEST(TestPop3Layout)
#include "tst_Pop3Layout.moc"
