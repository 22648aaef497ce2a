/*
 * Builds the page layout from the row source, widths, settings and paper, then paints pages in
 * millimetres converted to the painter's device units. paintPage draws the header, footer,
 * shading, column captions, cells, grid lines and border, reading only the rows of that page.
 * print saves the printer's layout, full-page flag and document name and sets its own, sends the
 * range page by page with the progress callback, then puts the printer's settings back. The
 * failure text it reports comes from the painter, the printer or the row source's own error.
 */
#include "printing/SpreadPrintEngine.h"

#include "common/NumberText.h"
#include "printing/HeaderFooterText.h"
#include "transfer/SpreadRowSource.h"

#include <QFile>
#include <QFileInfo>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Every header, footer, caption and cell line is one kRow high; kPadMm keeps cell text off the
// cell's left and right edges.
constexpr double kRow = SpreadPrintLayout::RowHeightMm;
constexpr double kPadMm = 1.0;

// Millimetres on the painter's device.
struct Scale {
    // Device units per millimetre times the scale: at 600 dpi that is 600 / 25.4 ≈ 23.6, or ≈ 11.8
    // at scale 0.5.
    double x;
    double y;
    QRectF operator()(double left, double top, double width, double height) const
    {
        return QRectF(left * x, top * y, width * x, height * y);
    }
};

// A cell holds one line: line breaks print as blanks.
QString oneLine(QString text)
{
    // Each break character becomes one blank, so a CR LF pair prints as two blanks.
    for (QChar &c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return text;
}

void drawLine(QPainter &painter, const Scale &mm, const QRectF &area, const HeaderFooterText::Line &line)
{
    // Lines hang from their top, so the first header line starts right at the top margin.
    const QRectF r = mm(area.left(), area.top(), area.width(), area.height());
    // The left, centre and right pieces are drawn in the same full-width rectangle, each with its
    // own horizontal alignment.
    const int flags = Qt::TextSingleLine | Qt::AlignTop;
    painter.drawText(r, flags | Qt::AlignLeft, line.left);
    painter.drawText(r, flags | Qt::AlignHCenter, line.centre);
    painter.drawText(r, flags | Qt::AlignRight, line.right);
}
} // namespace

SpreadPrintEngine::SpreadPrintEngine(const SpreadRowSource &rows, const QList<double> &columnWidthsMm,
                                     const SpreadPrintSettings &settings, const QPageSize &paper)
    : m_rows(rows)
    , m_settings(settings)
    , m_layout(settings, paper.isValid() ? paper : QPageSize(QPageSize::A4), rows.spreadRowCount(),
               [&] {
                   QList<double> widths = columnWidthsMm;
                   // Pads missing widths with the default and drops widths beyond the row source's
                   // column count; the layout then replaces non-positive widths.
                   widths.resize(rows.spreadColumnCount(), SpreadPrintLayout::DefaultColumnMm);
                   return widths;
               }())
    , m_firstPageNumber(WholeNumberOr1(settings.firstPageNumber))
{
}

int SpreadPrintEngine::WholeNumberOr1(const QString &text)
{
    const std::optional<double> value = NumberText::Parse(text);
    // A value that does not parse, has a fraction, or lies outside int gives 1: "2.5" gives 1,
    // "-3" gives -3.
    if (!value || *value != std::floor(*value) || *value < std::numeric_limits<int>::min()
        || *value > std::numeric_limits<int>::max())
        return 1;
    return int(*value);
}

std::pair<int, int> SpreadPrintEngine::printRange(int currentPage) const
{
    const int count = pageCount();
    switch (m_settings.range) {
    case SpreadPrintSettings::Range::CurrentPage: {
        const int page = std::clamp(currentPage, 1, count);
        return {page, page};
    }
    case SpreadPrintSettings::Range::Pages: {
        // Both ends are clamped to the document, and a reversed pair is swapped: with 5 pages, 9
        // to 3 becomes 3 to 5.
        const int first = std::clamp(m_settings.pageStart, 1, count);
        const int last = std::clamp(m_settings.pageEnd, 1, count);
        return {std::min(first, last), std::max(first, last)};
    }
    default:
        return {1, count};
    }
}

void SpreadPrintEngine::paintPage(QPainter &painter, int page, double scale) const
{
    // A page outside 1 ... pageCount() paints nothing.
    if (page < 1 || page > pageCount())
        return;
    const QPaintDevice *device = painter.device();
    const Scale mm{device->logicalDpiX() / 25.4 * scale, device->logicalDpiY() / 25.4 * scale};
    const QRectF printable = m_layout.printableRect();

    // Font, pen and brush changes below are undone by the restore at the end, so the caller's
    // painter is left as it was.
    painter.save();
    QFont font = painter.font();
    // The font shrinks with the scale, so a preview keeps the page's proportions.
    font.setPointSizeF(SpreadPrintLayout::FontPoints * scale);
    font.setBold(false);
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);

    // Header from the top margin down, footer from the bottom margin up.
    const QList<HeaderFooterText::Line> header = HeaderFooterText::Lines(m_settings.header, pageNumber(page));
    for (int i = 0; i < header.size(); ++i)
        drawLine(painter, mm, QRectF(printable.left(), printable.top() + i * kRow, printable.width(), kRow),
                 header.at(i));
    const QList<HeaderFooterText::Line> footer = HeaderFooterText::Lines(m_settings.footer, pageNumber(page));
    // Footer lines stack upwards, so two lines start at printable bottom minus 2 × kRow.
    const double footerTop = printable.bottom() - footer.size() * kRow;
    for (int i = 0; i < footer.size(); ++i)
        drawLine(painter, mm, QRectF(printable.left(), footerTop + i * kRow, printable.width(), kRow), footer.at(i));

    // The block: row numbers, then the page's columns, cut at the right margin.
    const QList<int> &columns = m_layout.columns(page);
    const double left = printable.left();
    const double right = printable.right();
    // edges[0] is the left margin and edges[1] the right side of the row-number column; each later
    // edge adds one column's width. Every edge is capped at the right margin, so an over-wide
    // column is cut there.
    QList<double> edges{left, std::min(left + m_layout.rowHeaderWidth(), right)};
    for (int column : columns)
        edges.append(std::min(edges.last() + m_layout.columnWidth(column), right));
    const double blockRight = edges.last();
    const int firstRow = m_layout.firstRow(page);
    const int rowCount = m_layout.rowsOn(page);
    const double top = m_layout.gridTop();
    // With column captions, the data rows start one kRow lower.
    const double rowsTop = top + (m_settings.colHeaders ? kRow : 0);
    const double bottom = rowsTop + rowCount * kRow;

    if (m_settings.shadows) {
        const QColor shade(215, 215, 215);
        if (m_settings.colHeaders)
            painter.fillRect(mm(left, top, blockRight - left, kRow), shade);
        if (m_settings.rowHeaders)
            painter.fillRect(mm(left, rowsTop, edges.at(1) - left, bottom - rowsTop), shade);
    }

    // Index 0 is the row-number cell and index i + 1 the page's i-th column; a column narrower
    // than twice the padding gets a zero-width cell.
    const auto cell = [&](int index, double y) {
        const double x = edges.at(index) + kPadMm;
        return mm(x, y, std::max(edges.at(index + 1) - kPadMm - x, 0.0), kRow);
    };
    const int flags = Qt::TextSingleLine | Qt::AlignVCenter;
    if (m_settings.colHeaders) {
        painter.setFont(bold);
        for (int i = 0; i < columns.size(); ++i)
            painter.drawText(cell(i + 1, top), flags | Qt::AlignHCenter, oneLine(m_rows.spreadCaption(columns.at(i))));
        painter.setFont(font);
    }
    for (int r = 0; r < rowCount; ++r) {
        const int row = firstRow + r;
        const double y = rowsTop + r * kRow;
        if (m_settings.rowHeaders)
            painter.drawText(cell(0, y), flags | Qt::AlignRight, QString::number(row));
        for (int i = 0; i < columns.size(); ++i)
            painter.drawText(cell(i + 1, y), flags | Qt::AlignLeft, oneLine(m_rows.spreadCell(row, columns.at(i))));
    }

    if (m_settings.gridLines) {
        painter.setPen(QPen(QColor(96, 96, 96), 0.1 * mm.x));
        // The small tolerance keeps the line at the bottom from being lost to rounding after many
        // additions of kRow.
        for (double y = top; y <= bottom + 1e-9; y += kRow)
            painter.drawLine(QPointF(left * mm.x, y * mm.y), QPointF(blockRight * mm.x, y * mm.y));
        // Without row headers, the left edge of the row-number column is skipped.
        for (int i = m_settings.rowHeaders ? 0 : 1; i < edges.size(); ++i)
            painter.drawLine(QPointF(edges.at(i) * mm.x, top * mm.y), QPointF(edges.at(i) * mm.x, bottom * mm.y));
    }
    if (m_settings.border) {
        painter.setPen(QPen(Qt::black, 0.4 * mm.x));
        // Without row headers, the border starts at the first data column.
        const double borderLeft = m_settings.rowHeaders ? left : edges.at(1);
        painter.drawRect(mm(borderLeft, top, blockRight - borderLeft, bottom - top));
    }
    painter.restore();
}

bool SpreadPrintEngine::print(QPrinter &printer, int currentPage, QString *error, const Progress &progress) const
{
    const auto [first, last] = printRange(currentPage);
    const QPageLayout savedLayout = printer.pageLayout();
    const bool savedFullPage = printer.fullPage();
    const QString savedDocName = printer.docName();
    printer.setDocName(m_settings.jobName);
    // Full page with the layout's zero margins puts the painter's origin at the paper's corner,
    // which is where paintPage expects it.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout());

    QString failure;
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            // Opening the PDF file for appending is done only to get the system's reason for the
            // failure.
            QFile probe(printer.outputFileName());
            const QString reason = probe.open(QIODevice::Append) ? QString() : probe.errorString();
            failure = QStringLiteral("impossibile scrivere il file \"%1\"").arg(printer.outputFileName());
            if (!reason.isEmpty())
                failure += QStringLiteral(" (%1)").arg(reason);
        } else {
            failure = QStringLiteral("la stampante \"%1\" non è disponibile").arg(printer.printerName());
        }
    } else {
        for (int page = first; page <= last; ++page) {
            // newPage comes before every page but the first, so no blank page is added at the end.
            if (page > first && !printer.newPage()) {
                failure = QStringLiteral("la stampante ha rifiutato la pagina %1").arg(page);
                break;
            }
            paintPage(painter, page);
            // Stopping through progress aborts the printer; the Aborted state then keeps a failed
            // end() from being reported as an error.
            if (progress && !progress(page - first + 1, last - first + 1)) {
                printer.abort();
                break;
            }
        }
        if (!painter.end() && failure.isEmpty() && printer.printerState() != QPrinter::Aborted)
            failure = QStringLiteral("la stampa non è stata completata");
        if (failure.isEmpty() && printer.printerState() == QPrinter::Error)
            failure = QStringLiteral("la stampante ha segnalato un errore");
        // Rows that could not be read printed as empty cells: the pages are not the list.
        if (failure.isEmpty())
            failure = m_rows.spreadError();
    }

    // The printer's own settings are put back on every path, whether the run succeeded, failed or
    // was stopped.
    printer.setPageLayout(savedLayout);
    printer.setFullPage(savedFullPage);
    printer.setDocName(savedDocName);
    if (error)
        *error = failure;
    return failure.isEmpty();
}
