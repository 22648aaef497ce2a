// The page setup as it prints: margins typed with a decimal comma or point, landscape A4, and a
// header centred with the page number right-aligned on every page, counted from the first page
// number; each measured on the PDF that the print dialog's "Stampa" writes.
#include "PreviewFixture.h"
#include "QvTest.h"

#include "printing/frmContactPrintSetup.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

using namespace PreviewTest;

namespace {
constexpr double kToleranceMm = 0.5;

struct PageSetup {
    bool landscape = false;
    QString top = QStringLiteral("0"), bottom = QStringLiteral("0"), left = QStringLiteral("0"),
            right = QStringLiteral("0");
    QString header, footer, firstPageNumber = QStringLiteral("1");
};
} // namespace

class TestPageSetupPrint : public QObject
{
    Q_OBJECT

    std::optional<PreviewFixture> m_fx;
    int m_rows = 0;

    // Through the page-setup dialog, as the user types it.
    static void SetUp(const PageSetup &setup)
    {
        WhileModal([] { Forms::get<frmContactPrintSetup>()->ShowModal(); }, [setup] {
            Form *dialog = Forms::find(QStringLiteral("frmContactPrintSetup"));
            QVERIFY(dialog);
            const auto box = [dialog](const char *name) { return dialog->findChild<QLineEdit *>(QLatin1String(name)); };
            dialog->findChild<QRadioButton *>(setup.landscape ? "porientation(1)" : "porientation(0)")->setChecked(true);
            box("txtMarginTop")->setText(setup.top);
            box("txtMarginBottom")->setText(setup.bottom);
            box("txtmarginLeft")->setText(setup.left);
            box("txtmarginRight")->setText(setup.right);
            box("txtHeader")->setText(setup.header);
            box("txtFooter")->setText(setup.footer);
            box("txtFirstPageNumber")->setText(setup.firstPageNumber);
            dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
    }

    // The whole list through the print dialog's "Stampa", into a PDF.
    PdfPages Print(const QString &name)
    {
        const QString pdf = m_fx->printToPdf(name);
        WhileModal([this] { m_fx->click("mnuContact", "miContactPrint"); }, [] {
            Form *dialog = Forms::find(QStringLiteral("frmContactPrint"));
            QVERIFY(dialog);
            dialog->findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click();
        });
        [&] { QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactPrint"))); }();
        return PdfPages(pdf);
    }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        m_rows = 2 * RowsPerPage() + 1;
        m_fx->addContacts(m_rows);
    }
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
    }

    // The margins move the printed block by what they say: a header placed against the left
    // margin, a footer against the right one, the first and last lines against the top and the
    // bottom, each compared with the same print without margins.
    void marginsAsTyped_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("bottom");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QList<double>>("expectedMm");   // top, left, bottom, right
        QTest::newRow("decimal comma stops the number") << "1,5" << "2,7" << "1,9" << "3,2" << QList<double>{10, 20, 10, 30};
        QTest::newRow("decimal point") << "2.5" << "1.5" << "1.25" << "0.8" << QList<double>{25, 15, 12.5, 8};
    }
    void marginsAsTyped()
    {
        QFETCH(QString, top);
        QFETCH(QString, left);
        QFETCH(QString, bottom);
        QFETCH(QString, right);
        QFETCH(QList<double>, expectedMm);
        PageSetup setup;
        setup.header = QStringLiteral("/lTesta");
        setup.footer = QStringLiteral("/rPiede");
        SetUp(setup);
        const PdfPages bare = Print(QStringLiteral("senza.pdf"));
        setup.top = top;
        setup.left = left;
        setup.bottom = bottom;
        setup.right = right;
        SetUp(setup);
        const PdfPages set = Print(QStringLiteral("margini.pdf"));
        QVERIFY2(bare.isValid() && set.isValid(), qPrintable(bare.error() + set.error()));

        const double width = set.pageSize(1).width();
        QCOMPARE(width, bare.pageSize(1).width());
        const QRectF head0 = bare.find(1, QStringLiteral("Testa")).box, head1 = set.find(1, QStringLiteral("Testa")).box;
        const QRectF foot0 = bare.find(1, QStringLiteral("Piede")).box, foot1 = set.find(1, QStringLiteral("Piede")).box;
        QVERIFY(!head0.isEmpty() && !head1.isEmpty() && !foot0.isEmpty() && !foot1.isEmpty());
        // Left and right are exact: the header starts at the left margin, the footer ends at the right.
        QVERIFY2(qAbs(head0.left()) < kToleranceMm, qPrintable(QString::number(head0.left())));
        QVERIFY2(qAbs(head1.left() - expectedMm[1]) < kToleranceMm, qPrintable(QString::number(head1.left())));
        QVERIFY2(qAbs(width - foot1.right() - expectedMm[3]) < kToleranceMm, qPrintable(QString::number(foot1.right())));
        // Top and bottom against the same lines printed without margins (the font sets the
        // distance from a line's edge to its letters).
        QVERIFY2(qAbs(head1.top() - head0.top() - expectedMm[0]) < kToleranceMm, qPrintable(QString::number(head1.top())));
        QVERIFY2(qAbs(foot0.bottom() - foot1.bottom() - expectedMm[2]) < kToleranceMm,
                 qPrintable(QString::number(foot1.bottom())));
        QVERIFY(head0.top() >= 0 && foot0.bottom() <= bare.pageSize(1).height());
        // And measured from the paper's edge: the first line starts at the top margin.
        QVERIFY2(qAbs(head1.top() - expectedMm[0]) < kToleranceMm, qPrintable(QString::number(head1.top())));
        QCOMPARE(set.pageCount(), ExpectedPages(m_rows));
    }

    void landscapeA4()
    {
        PageSetup setup;
        setup.landscape = true;
        SetUp(setup);
        const PdfPages pages = Print(QStringLiteral("orizzontale.pdf"));
        QCOMPARE(pages.pageCount(), ExpectedPages(m_rows));
        for (int page = 1; page <= pages.pageCount(); ++page) {
            QVERIFY(qAbs(pages.pageSize(page).width() - 297) < kToleranceMm);
            QVERIFY(qAbs(pages.pageSize(page).height() - 210) < kToleranceMm);
        }
        // Back to portrait, three pages again.
        SetUp(PageSetup());
        const PdfPages portrait = Print(QStringLiteral("verticale.pdf"));
        QCOMPARE(portrait.pageCount(), 3);
        QVERIFY(qAbs(portrait.pageSize(1).width() - 210) < kToleranceMm);
    }

    // On every page: the header text centred between the margins, the page number against the
    // right margin on the same line, counted from the first page number.
    void headerAndPageNumbers_data()
    {
        QTest::addColumn<QString>("firstPageNumber");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("from 5") << "5" << QStringList{"5", "6", "7"};
        QTest::newRow("from 1") << "1" << QStringList{"1", "2", "3"};
        QTest::newRow("not a whole number") << "2,5" << QStringList{"1", "2", "3"};
    }
    void headerAndPageNumbers()
    {
        QFETCH(QString, firstPageNumber);
        QFETCH(QStringList, numbers);
        PageSetup setup;
        setup.top = setup.left = setup.right = setup.bottom = QStringLiteral("1");
        setup.header = QStringLiteral("/cElenco contatti/r/p");
        setup.firstPageNumber = firstPageNumber;
        SetUp(setup);
        const PdfPages pages = Print(QStringLiteral("intestazione.pdf"));
        QCOMPARE(pages.pageCount(), int(numbers.size()));
        for (int page = 1; page <= pages.pageCount(); ++page) {
            const double width = pages.pageSize(page).width();
            const QList<PdfPages::Word> line = LineOf(pages, page, QStringLiteral("Elenco"));
            QCOMPARE(line.size(), 3);
            QCOMPARE(line[1].text, QStringLiteral("contatti"));
            const double centre = (line[0].box.left() + line[1].box.right()) / 2;
            QVERIFY2(qAbs(centre - width / 2) < kToleranceMm, qPrintable(QString::number(centre)));
            QCOMPARE(line[2].text, numbers[page - 1]);
            QVERIFY2(qAbs(width - 10 - line[2].box.right()) < kToleranceMm, qPrintable(QString::number(line[2].box.right())));
            QVERIFY(line[0].box.top() > 10 - kToleranceMm);
        }
    }
};

QV_TEST(TestPageSetupPrint)
#include "tst_PageSetupPrint.moc"
