// The page preview paints the one page it shows, scaled to the widget, and keeps its current
// page inside the document.
#include "QvTest.h"
#include "platform/ui/PagePreview.h"

#include <QPainter>
#include <QSignalSpy>

namespace {
constexpr double kMmPerInch = 25.4;
}

class TestPagePreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void currentPageStaysInTheDocument_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("shown");
        QTest::newRow("inside") << 3 << 2 << 2;
        QTest::newRow("below the first") << 3 << 0 << 1;
        QTest::newRow("negative") << 3 << -5 << 1;
        QTest::newRow("beyond the last") << 3 << 9 << 3;
        QTest::newRow("no page") << 0 << 1 << 0;
    }
    void currentPageStaysInTheDocument()
    {
        QFETCH(int, count);
        QFETCH(int, asked);
        QFETCH(int, shown);
        PagePreview preview;
        preview.setDocument(count, QSizeF(210, 297), [](QPainter &, int) {});
        QCOMPARE(preview.currentPage(), count ? 1 : 0);
        preview.setCurrentPage(asked);
        QCOMPARE(preview.currentPage(), shown);
        QCOMPARE(preview.pageStep(), 1);
    }

    // A shorter document brings the page shown back to its last page, and says so.
    void shorterDocumentMovesThePage()
    {
        PagePreview preview;
        preview.setDocument(10, QSizeF(210, 297), [](QPainter &, int) {});
        preview.setCurrentPage(8);
        QSignalSpy changed(&preview, &PagePreview::pageChanged);
        preview.setDocument(4, QSizeF(297, 210), [](QPainter &, int) {});
        QCOMPARE(preview.currentPage(), 4);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), 4);
    }

    // Twenty thousand pages cost one: only the page shown is painted, and only once per size.
    void paintsOnlyThePageShown()
    {
        QList<int> painted;
        PagePreview preview;
        preview.resize(400, 500);
        preview.setDocument(20000, QSizeF(210, 297), [&](QPainter &, int page) { painted << page; });
        preview.grab();
        preview.grab();
        QCOMPARE(painted, QList<int>{1});
        preview.setCurrentPage(20000);
        preview.grab();
        QCOMPARE(painted, (QList<int>{1, 20000}));
        preview.resize(300, 300);
        preview.grab();
        QCOMPARE(painted, (QList<int>{1, 20000, 20000}));
    }

    // The sheet keeps its proportions inside the widget, and the painter's device is the whole
    // sheet at its own resolution: a 10 mm square drawn at 20 mm from the corner lands there.
    void pageScaledToTheWidget_data()
    {
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<QSizeF>("paper");
        QTest::newRow("A4 portrait, wide widget") << QSize(800, 400) << QSizeF(210, 297);
        QTest::newRow("A4 landscape, tall widget") << QSize(300, 700) << QSizeF(297, 210);
    }
    void pageScaledToTheWidget()
    {
        QFETCH(QSize, widget);
        QFETCH(QSizeF, paper);
        PagePreview preview;
        preview.resize(widget);
        preview.setDocument(1, paper, [](QPainter &p, int) {
            const double dotsPerMm = p.device()->logicalDpiX() / kMmPerInch;
            p.fillRect(QRectF(20 * dotsPerMm, 20 * dotsPerMm, 10 * dotsPerMm, 10 * dotsPerMm), Qt::black);
        });
        const QRect sheet = preview.pageRect();
        QVERIFY(QRect(QPoint(0, 0), widget).contains(sheet));
        QVERIFY(qAbs(double(sheet.width()) / sheet.height() - paper.width() / paper.height()) < 0.02);
        QVERIFY(sheet.width() == widget.width() - 24 || sheet.height() == widget.height() - 24);

        const QImage page = preview.renderedPage();
        QCOMPARE(page.size(), sheet.size() * preview.devicePixelRatioF());
        const double pxPerMm = page.width() / paper.width();
        const auto at = [&](double xMm, double yMm) { return page.pixelColor(int(xMm * pxPerMm), int(yMm * pxPerMm)); };
        QCOMPARE(at(25, 25), QColor(Qt::black));
        QCOMPARE(at(15, 25), QColor(Qt::white));
        QCOMPARE(at(25, 35), QColor(Qt::white));
    }

    void noPageNoPainting()
    {
        bool called = false;
        PagePreview preview;
        preview.resize(200, 200);
        preview.setDocument(0, QSizeF(210, 297), [&](QPainter &, int) { called = true; });
        preview.grab();
        QVERIFY(!called);
        QVERIFY(preview.renderedPage().isNull());
    }
};

QV_TEST(TestPagePreview)
#include "tst_PagePreview.moc"
