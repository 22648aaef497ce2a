// The grid's print engine on a small in-memory grid, printed to PDF through the program
// printer's dialog and read back with the poppler tools.
#include "CommonDialogScript.h"
#include "MemoryRows.h"
#include "PdfPages.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/ProgramPrinter.h"
#include "printing/HeaderFooterText.h"
#include "printing/SpreadPrintEngine.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>

// Registering Range as a metatype lets it serve as a QTest data column that QFETCH can read back.
Q_DECLARE_METATYPE(SpreadPrintSettings::Range)

namespace {
// Every engine here lays out on portrait A4, 210 × 297 mm, unless its orientation is set.
const QPageSize kA4(QPageSize::A4);

// These are the default settings with only the job name set. jobNameAndPaper expects that name as
// the PDF's Title.
SpreadPrintSettings plain()
{
    SpreadPrintSettings settings;
    settings.jobName = QStringLiteral("Stampa di Quorvanta");
    return settings;
}

// This turns centimetres into the units the margin settings take, at 566.93 per centimetre, so
// cm(2) is 1133.86.
double cm(double centimetres)
{
    return centimetres * 566.93;
}

// Counts the pixels in area, both bounds included, whose gray level is under below. With 128 it
// counts ink. optionsInThePixels uses 250 to catch light shading too, and 120 to catch dark ink
// only.
int darkPixels(const QImage &image, const QRect &area, int below = 128)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < below ? 1 : 0;
    return count;
}
} // namespace

// init and cleanup give each test a fresh ProgramDirFixture. Every PDF is printed through
// CommonDialog and ProgramPrinter::Get() and then read back with PdfPages or pdfinfo.
class TestSpreadPrintEngine : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;
    // The directory lives as long as the test object, so all tests write their PDFs into it.
    QTemporaryDir m_out;

    // Prints as a user would: the printer dialog chooses a PDF file, then the run.
    QString print(const SpreadPrintEngine &engine, int currentPage = 1, QString *error = nullptr,
                  const QString &name = QStringLiteral("stampa.pdf"))
    {
        // The script's answer must be set before ShowPrinter runs, because the dialog takes the
        // output path from it.
        const QString pdf = m_out.filePath(name);
        CommonDialogScript script;
        script.answerPath(pdf);
        // If the dialog is not accepted the result is an empty path and *error is left as it was.
        if (!CommonDialog::ShowPrinter(ProgramPrinter::Get()))
            return QString();
        QString failure;
        // The failure text is passed on even when the run succeeds. The PDF path is returned only
        // when print reports success.
        const bool ok = engine.print(ProgramPrinter::Get(), currentPage, &failure);
        if (error)
            *error = failure;
        return ok ? pdf : QString();
    }

private Q_SLOTS:
    void init() { m_dir.emplace(); }
    void cleanup() { m_dir.reset(); }

    // Lines is called with page 7, so "/p" prints as 7. "/l", "/c" and "/r" choose the part, "/n"
    // starts a line that keeps the current part, and any other slash stays as text. Empty text
    // gives no lines and a LineCount of 0.
    void headerAndFooterCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");   // left|centre|right
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("plain text goes left") << "Contatti" << QStringList{"Contatti||"};
        QTest::newRow("centre and right with the page")
            << "/cElenco/rPagina /p" << QStringList{"|Elenco|Pagina 7"};
        QTest::newRow("new line keeps the alignment")
            << "/cUno/nDue/l sx" << QStringList{"|Uno|", " sx|Due|"};
        QTest::newRow("other slashes stay") << "50/100 /x" << QStringList{"50/100 /x||"};
        QTest::newRow("left after right") << "/rA/lB/p" << QStringList{"B7||A"};
    }

    void headerAndFooterCodes()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QStringList got;
        for (const HeaderFooterText::Line &line : HeaderFooterText::Lines(text, 7))
            got << line.left + QLatin1Char('|') + line.centre + QLatin1Char('|') + line.right;
        QCOMPARE(got, lines);
        QCOMPARE(HeaderFooterText::LineCount(text), int(lines.size()));
    }

    // WholeNumberOr1 accepts a whole number with blanks around it, negatives included. A fraction,
    // a comma, words, empty text or a value beyond int all give 1.
    void firstPageNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("whole") << "5" << 5;
        QTest::newRow("blanks") << " 12 " << 12;
        QTest::newRow("negative") << "-2" << -2;
        QTest::newRow("not whole") << "2.5" << 1;
        QTest::newRow("comma") << "2,5" << 1;
        QTest::newRow("text") << "primo" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("beyond int") << "99999999999" << 1;
    }

    void firstPageNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(SpreadPrintEngine::WholeNumberOr1(text), number);
    }

    // Fixed rows of 5 mm: the page count follows from the sizes alone, and no cell is read.
    void pageCountFromSizesAlone_data()
    {
        // The pages column holds the total count, that is the sets of rows times the pages across.
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("header");
        QTest::addColumn<double>("marginCm");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("across");   // pages side by side for one set of rows
        // A4 portrait, no margins: 297 mm hold the captions and 58 rows; row numbers of 4
        // digits take 11 mm of the 210.
        QTest::newRow("one column set") << 1000 << QList<double>{50, 50, 50} << 1 << "" << 0.0 << 18 << 1;
        // Five columns of 80 are 400 mm and need three page widths, so 18 × 3 = 54.
        QTest::newRow("wider than the page") << 1000 << QList<double>{80, 80, 80, 80, 80} << 1 << "" << 0.0 << 54 << 3;
        // Landscape: 41 rows a page, three columns of 80 beside the numbers.
        QTest::newRow("landscape") << 1000 << QList<double>{80, 80, 80, 80, 80} << 2 << "" << 0.0 << 50 << 2;
        // A header line and its gap take 7 mm: 57 rows; three lines 17 mm: 55 rows.
        QTest::newRow("header") << 1000 << QList<double>{50} << 1 << "/cTitolo" << 0.0 << 18 << 1;
        // With three header lines a page holds 55 rows: 1000 / 55 = 18.2, so 19 pages.
        QTest::newRow("three header lines") << 1000 << QList<double>{50} << 1 << "a/nb/nc" << 0.0 << 19 << 1;
        // 2 cm all round: 257 mm less the captions hold 50 rows; 170 mm beside the numbers.
        QTest::newRow("margins") << 1000 << QList<double>{60, 60, 60} << 1 << "" << 2.0 << 40 << 2;
        // An empty grid still makes one page.
        QTest::newRow("no rows") << 0 << QList<double>{50} << 1 << "" << 0.0 << 1 << 1;
        // The 10 rows fit on one page downward, and the three columns take three pages across, so
        // there are 3 pages with across 3.
        QTest::newRow("a column too wide for any page") << 10 << QList<double>{30, 400, 30} << 1 << "" << 0.0 << 3 << 3;
        // With 30 cm margins, wider than the paper, the 3 rows make 3 pages with 1 page across, so
        // each page holds one row.
        QTest::newRow("margins wider than the paper") << 3 << QList<double>{30} << 1 << "" << 30.0 << 3 << 1;
    }

    // grid.reads stays 0, which shows pageCount comes from the row count and column widths alone,
    // without reading any cell.
    void pageCountFromSizesAlone()
    {
        QFETCH(int, rows);
        QFETCH(QList<double>, widths);
        QFETCH(int, orientation);
        QFETCH(QString, header);
        QFETCH(double, marginCm);
        QFETCH(int, pages);
        QFETCH(int, across);
        MemoryRows grid(rows, int(widths.size()));
        SpreadPrintSettings settings = plain();
        settings.orientation = orientation;
        settings.header = header;
        settings.marginTop = settings.marginBottom = settings.marginLeft = settings.marginRight = cm(marginCm);
        const SpreadPrintEngine engine(grid, widths, settings, kA4);
        QCOMPARE(engine.pageCount(), pages);
        QCOMPARE(grid.reads, 0);
        // The set of rows goes on across before the next rows start.
        if (pages > across)
            QCOMPARE(engine.layout().firstRow(across + 1), engine.layout().rowsPerPage() + 1);
        // The last page across ends with the final column. The columns are counted from 1, so that
        // value equals the number of widths.
        QCOMPARE(engine.layout().columns(across).last(), int(widths.size()));
    }

    // Each page reads only its own rows, and the columns continue on the next page.
    void printsPagesInOrder()
    {
        // 100 rows make two sets, 58 rows and 42 rows. Each set takes three pages across for its
        // five columns of 80, so there are 6 pages.
        MemoryRows grid(100, 5);
        const SpreadPrintEngine engine(grid, {80, 80, 80, 80, 80}, plain(), kA4);
        QCOMPARE(engine.pageCount(), 6);   // 58 rows a page, three pages across
        QImage preview(200, 300, QImage::Format_RGB32);
        QPainter painter(&preview);
        // Page 4 is the second set of rows with columns 1 and 2. The expected 84 reads are 42 rows
        // × 2 columns, so painting one page reads only that page's cells, ending at row 100.
        engine.paintPage(painter, 4, 0.1);
        QCOMPARE(grid.reads, (100 - 58) * 2);
        QCOMPARE(grid.lastRow, 100);

        const QString pdf = print(engine);
        QVERIFY(!pdf.isEmpty());
        const PdfPages out(pdf);
        QVERIFY2(out.isValid(), qPrintable(out.error()));
        QCOMPARE(out.pageCount(), 6);
        QCOMPARE(qRound(out.pageSize(1).width()), 210);
        QCOMPARE(qRound(out.pageSize(1).height()), 297);
        const QStringList first = out.texts(1);
        // Page 1 holds columns 1 and 2, page 2 holds columns 3 and 4, and page 3 starts with Col5.
        QVERIFY(first.contains("Col1") && first.contains("Col2") && !first.contains("Col3"));
        QVERIFY(first.contains("r1c1") && first.contains("r58c2") && !first.contains("r59c1"));
        QVERIFY(out.texts(2).contains("Col3") && out.texts(2).contains("r58c4"));
        QCOMPARE(out.texts(3).mid(0, 1), QStringList{"Col5"});
        QVERIFY(out.texts(4).contains("r59c1") && out.texts(4).contains("r100c2"));
        QVERIFY(out.texts(6).contains("r100c5"));
        // Row numbers on every page across, right-aligned before the first column.
        QVERIFY(out.texts(2).contains("59") == false && out.texts(5).contains("59"));
        // Page 5 holds rows 59 to 100 with columns 3 and 4. Row number 59 must end to the left of
        // that row's first cell.
        QVERIFY(out.find(5, "59").box.right() < out.find(5, "r59c3").box.left());
    }

    // Orientation 2 is landscape, as in the "landscape" row above. pdfinfo must report the job
    // name as Title and an A4 page in landscape.
    void jobNameAndPaper()
    {
        MemoryRows grid(3, 2);
        SpreadPrintSettings settings = plain();
        settings.orientation = 2;
        const QString pdf = print(SpreadPrintEngine(grid, {}, settings, kA4));
        QVERIFY(!pdf.isEmpty());
        QProcess info;
        // pdfinfo has to be found on PATH. If it cannot start, waitForFinished returns false and
        // the test fails.
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished());
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(text.contains(QRegularExpression("Title:\\s+Stampa di Quorvanta\\n")), qPrintable(text));
        // Landscape A4 is 841 or 842 by 595 points, so the pattern accepts either width with
        // optional decimals.
        QVERIFY2(text.contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)")), qPrintable(text));
        // The program printer keeps its own paper setting after the run.
        QCOMPARE(ProgramPrinter::Get().pageLayout().orientation(), QPageLayout::Portrait);
    }

    // Positions come from the paper's edge: the header's first word starts at the margins.
    void marginsMeasuredOnThePaper_data()
    {
        // The margins are given in centimetres and the PDF is measured in millimetres, hence the ×
        // 10 below.
        QTest::addColumn<double>("leftCm");
        QTest::addColumn<double>("topCm");
        QTest::newRow("none") << 0.0 << 0.0;
        QTest::newRow("1 and 2.5") << 1.0 << 2.5;
        QTest::newRow("3.2 and 1.5") << 3.2 << 1.5;
    }

    void marginsMeasuredOnThePaper()
    {
        QFETCH(double, leftCm);
        QFETCH(double, topCm);
        MemoryRows grid(5, 2);
        SpreadPrintSettings settings = plain();
        settings.marginLeft = cm(leftCm);
        settings.marginTop = cm(topCm);
        settings.header = QStringLiteral("PRIMA");
        const PdfPages out(print(SpreadPrintEngine(grid, {40, 40}, settings, kA4)));
        QVERIFY2(out.isValid(), qPrintable(out.error()));
        const QRectF first = out.find(1, "PRIMA").box;
        // The header's first word must start at the left margin and the top margin, within 0.5 mm
        // of each.
        QVERIFY2(qAbs(first.left() - leftCm * 10) < 0.5, qPrintable(QString::number(first.left())));
        QVERIFY2(qAbs(first.top() - topCm * 10) < 0.5, qPrintable(QString::number(first.top())));
        // The grid follows the header: captions after one line and the gap.
        QVERIFY(out.find(1, "Col1").box.top() > topCm * 10 + 7);
    }

    // 150 rows at 58 a page make 3 pages. With 2 cm side margins the header spans 20 to 190 mm, so
    // the title centres at 105 mm, the page number ends at 190 mm and the footer starts at 20 mm.
    // Numbering from 500 prints 499 + page on each page.
    void headerAndFooterOnEveryPage()
    {
        MemoryRows grid(150, 2);
        SpreadPrintSettings settings = plain();
        settings.marginLeft = settings.marginRight = cm(2);
        settings.header = QStringLiteral("/cELENCO/rPag. /p");
        settings.footer = QStringLiteral("/lQuorvanta");
        settings.firstPageNumber = QStringLiteral("500");
        const SpreadPrintEngine engine(grid, {40, 40}, settings, kA4);
        const PdfPages out(print(engine));
        QVERIFY2(out.isValid(), qPrintable(out.error()));
        QCOMPARE(out.pageCount(), engine.pageCount());
        QVERIFY(out.pageCount() >= 3);
        for (int page = 1; page <= out.pageCount(); ++page) {
            const QRectF title = out.find(page, "ELENCO").box;
            QVERIFY2(qAbs(title.center().x() - 105) < 0.5, qPrintable(QString::number(title.center().x())));
            const QRectF number = out.find(page, QString::number(499 + page)).box;
            QVERIFY2(qAbs(number.right() - 190) < 0.5, qPrintable(QString::number(number.right())));
            QVERIFY(qAbs(number.top() - title.top()) < 0.5);
            const QRectF footer = out.find(page, "Quorvanta").box;
            QVERIFY(qAbs(footer.left() - 20) < 0.5 && footer.bottom() < 297 && footer.bottom() > 290);
        }
    }

    void ranges_data()
    {
        // The from and to values fill both the block rows and the page range; range decides which
        // pair the engine uses.
        QTest::addColumn<SpreadPrintSettings::Range>("range");
        QTest::addColumn<int>("from");        // block rows or pages
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("currentPage");
        QTest::addColumn<QStringList>("firstWords");   // the first cell of each printed page
        using R = SpreadPrintSettings::Range;
        // 150 rows: pages of 58 rows start at rows 1, 59 and 117.
        QTest::newRow("all") << R::All << 0 << 0 << 2 << QStringList{"r1c1", "r59c1", "r117c1"};
        QTest::newRow("cell block") << R::CellBlock << 70 << 80 << 1 << QStringList{"r70c1"};
        // A block given backwards, 100 to 5, prints rows 5 to 100: 96 rows on two pages starting
        // at rows 5 and 63 (5 + 58).
        QTest::newRow("block of many rows") << R::CellBlock << 100 << 5 << 1 << QStringList{"r5c1", "r63c1"};
        QTest::newRow("current page") << R::CurrentPage << 0 << 0 << 2 << QStringList{"r59c1"};
        // Current page 9 lies past the 3 pages, so the last page is printed.
        QTest::newRow("current page beyond the end") << R::CurrentPage << 0 << 0 << 9 << QStringList{"r117c1"};
        QTest::newRow("pages") << R::Pages << 2 << 3 << 1 << QStringList{"r59c1", "r117c1"};
        // Pages -4 to 70 are clamped to the 3 pages that exist.
        QTest::newRow("pages clamped") << R::Pages << -4 << 70 << 1 << QStringList{"r1c1", "r59c1", "r117c1"};
        // A reversed range, 3 to 2, prints pages 2 and 3.
        QTest::newRow("pages backwards") << R::Pages << 3 << 2 << 1 << QStringList{"r59c1", "r117c1"};
    }

    void ranges()
    {
        QFETCH(SpreadPrintSettings::Range, range);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, currentPage);
        QFETCH(QStringList, firstWords);
        MemoryRows grid(150, 2);
        SpreadPrintSettings settings = plain();
        settings.range = range;
        settings.blockRow1 = settings.pageStart = from;
        settings.blockRow2 = settings.pageEnd = to;
        const PdfPages out(print(SpreadPrintEngine(grid, {40, 40}, settings, kA4), currentPage));
        QVERIFY2(out.isValid(), qPrintable(out.error()));
        QCOMPARE(out.pageCount(), int(firstWords.size()));
        for (int page = 1; page <= out.pageCount(); ++page) {
            const QStringList texts = out.texts(page);
            // The first text starting with 'r' is the page's first cell. Captions start with "Col"
            // and row numbers are digits, so neither can match.
            const auto cell = std::find_if(texts.begin(), texts.end(), [](const QString &t) { return t.startsWith('r'); });
            QVERIFY(cell != texts.end());
            QCOMPARE(*cell, firstWords.at(page - 1));
        }
        // The extra checks are made only for the block of rows 70 to 80.
        if (range == SpreadPrintSettings::Range::CellBlock && from == 70) {
            QVERIFY(out.texts(1).contains("r80c2") && !out.texts(1).contains("r81c1"));
            QVERIFY(out.texts(1).contains("70"));   // the rows keep their own numbers
        }
    }

    void optionsInTheText_data()
    {
        QTest::addColumn<bool>("colHeaders");
        QTest::addColumn<bool>("rowHeaders");
        QTest::newRow("both") << true << true;
        QTest::newRow("captions only") << true << false;
        QTest::newRow("numbers only") << false << true;
        QTest::newRow("neither") << false << false;
    }

    // With captions, the first two words are Col1 and Col2, so index 2 is the first row's first
    // word. That word is a row number when rowHeaders is set and a cell such as "r1c1" otherwise.
    void optionsInTheText()
    {
        QFETCH(bool, colHeaders);
        QFETCH(bool, rowHeaders);
        MemoryRows grid(100, 2);
        SpreadPrintSettings settings = plain();
        settings.colHeaders = colHeaders;
        settings.rowHeaders = rowHeaders;
        const PdfPages out(print(SpreadPrintEngine(grid, {40, 40}, settings, kA4)));
        QVERIFY2(out.isValid(), qPrintable(out.error()));
        for (int page = 1; page <= out.pageCount(); ++page) {
            QCOMPARE(out.texts(page).contains("Col1"), colHeaders);   // repeated on every page
            const QString firstRow = out.words(page).at(colHeaders ? 2 : 0).text;
            QCOMPARE(firstRow.startsWith('r'), !rowHeaders);
        }
        // Without the captions the rows start at the top of the grid.
        const double top = out.find(1, "r1c1").box.top();
        // With no margins the captions push the first row more than 5 mm below the paper's top
        // edge. Without them it starts within 5 mm.
        QVERIFY(colHeaders ? top > 5 : top < 5);
    }

    // Grid lines, the border and the shaded captions show only in the pixels.
    void optionsInThePixels_data()
    {
        QTest::addColumn<bool>("gridLines");
        QTest::addColumn<bool>("border");
        QTest::addColumn<bool>("shadows");
        QTest::newRow("lines and border") << true << true << false;
        QTest::newRow("border only") << false << true << false;
        QTest::newRow("lines only") << true << false << false;
        QTest::newRow("nothing") << false << false << false;
        QTest::newRow("shaded captions") << false << false << true;
    }

    void optionsInThePixels()
    {
        QFETCH(bool, gridLines);
        QFETCH(bool, border);
        QFETCH(bool, shadows);
        MemoryRows grid(10, 2);
        SpreadPrintSettings settings = plain();
        settings.gridLines = gridLines;
        settings.border = border;
        settings.shadows = shadows;
        // Turning the row numbers off makes the block start at the left margin, at x = 200 pixels.
        settings.rowHeaders = false;
        settings.marginLeft = settings.marginTop = cm(2);
        const PdfPages out(print(SpreadPrintEngine(grid, {40, 40}, settings, kA4)));
        QVERIFY2(out.isValid(), qPrintable(out.error()));
        // At 254 dpi a millimetre is 10 pixels: the block spans x 200..1000, y 200..750.
        const QImage page = out.render(1, 254);
        QVERIFY(!page.isNull());
        // Each probe is 8 pixels wide around a line, bounds included. This one covers x 196 to 203
        // around the edge at 200.
        const QRect outerLeft(196, 300, 8, 300);       // the block's left edge
        const QRect innerRow(500, 296, 100, 8);        // between caption and first row, mid column
        const QRect innerColumn(596, 400, 8, 200);     // between the two columns
        const QRect captionBlank(205, 205, 5, 40);     // inside the first caption, before its text
        // Either the border or the grid lines draw the outer left edge.
        QCOMPARE(darkPixels(page, outerLeft) > 100, border || gridLines);
        QCOMPARE(darkPixels(page, innerRow) > 50, gridLines);
        QCOMPARE(darkPixels(page, innerColumn) > 100, gridLines);
        // At 250 even light shading counts. At 120, on the next line, only dark ink counts, and
        // the blank part of the caption must have none in every case.
        QCOMPARE(darkPixels(page, captionBlank, 250) > 100, shadows);
        QCOMPARE(darkPixels(page, captionBlank, 120), 0);
    }

    // The target lies in a folder that does not exist, "manca". The run fails, the error names the
    // path, and no file is left behind.
    void failedRunReported()
    {
        MemoryRows grid(3, 2);
        const SpreadPrintEngine engine(grid, {}, plain(), kA4);
        QString error;
        const QString target = m_out.filePath(QStringLiteral("manca/stampa.pdf"));
        QVERIFY(print(engine, 1, &error, QStringLiteral("manca/stampa.pdf")).isEmpty());
        QVERIFY2(error.contains(target) && error.contains(QStringLiteral("impossibile scrivere")), qPrintable(error));
        QVERIFY(!QFile::exists(target));

        // Rows that could not be read make no list: the run fails with the source's reason.
        grid.error = QStringLiteral("database is locked");
        // With a read error in the grid the run fails, and the error is exactly the source's text.
        QVERIFY(print(engine, 1, &error).isEmpty());
        QCOMPARE(error, QStringLiteral("database is locked"));
    }

    // A progress callback that returns false stops the run. print still returns true, leaves the
    // error empty, and makes no further calls.
    void stoppedRunIsNoFailure()
    {
        MemoryRows grid(500, 2);
        const SpreadPrintEngine engine(grid, {}, plain(), kA4);
        CommonDialogScript script;
        script.answerPath(m_out.filePath(QStringLiteral("ferma.pdf")));
        QVERIFY(CommonDialog::ShowPrinter(ProgramPrinter::Get()));
        int calls = 0;
        QString error;
        // The callback receives the pages done and the total. It returns false after the second
        // page, so the run stops after exactly two calls.
        QVERIFY(engine.print(ProgramPrinter::Get(), 1, &error, [&](int done, int total) {
            ++calls;
            return !(done == 2 && total == engine.pageCount());
        }));
        QCOMPARE(calls, 2);
        QVERIFY(error.isEmpty());
    }
};

QV_TEST(TestSpreadPrintEngine)
#include "tst_SpreadPrintEngine.moc"
