#include "printing/LabelSheetPainter.h"

#include "printing/LabelSheetLayout.h"
#include "printing/MergeFieldIndex.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// The text of a cell read straight from its blocks, lines joined by "\n", and the font it starts
// with. No cursor is made: a cursor asks the editor's layout for its place, and laying out ten
// thousand labels costs more than drawing them.
struct CellReader
{
    QString text;
    QFont font;
    bool started = false;

    void read(QTextFrame::iterator it)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame *inner = it.currentFrame()) {
                read(inner->begin());   // a table typed into the cell
                continue;
            }
            const QTextBlock block = it.currentBlock();
            if (!block.isValid())
                continue;
            if (!started) {
                font = StartFont(block);
                started = true;
            } else {
                text += QLatin1Char('\n');
            }
            text += block.text();
        }
    }

    static QFont StartFont(const QTextBlock &block)
    {
        for (auto frag = block.begin(); !frag.atEnd(); ++frag) {
            if (frag.fragment().isValid() && !frag.fragment().text().isEmpty())
                return frag.fragment().charFormat().font();
        }
        return block.charFormat().font();
    }
};

} // namespace

LabelSheetPages LabelSheetPainter::Snapshot(const QTextDocument &document, const LabelSheetGeometry &geometry)
{
    LabelSheetPages result;
    result.geometry = geometry;
    const QList<QTextFrame *> frames = document.rootFrame()->childFrames();
    for (QTextFrame *frame : frames) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        LabelSheetPage page;
        page.border = table->format().border() > 0;
        page.rows = table->rows();
        page.cols = table->columns();
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (!cell.isValid() || cell.row() != r || cell.column() != c)
                    continue;   // covered by a merged cell
                CellReader reader;
                reader.read(cell.begin());
                // Without the marks that keep emptied fields in the document.
                QString text = MergeFieldIndex::ShownText(std::move(reader.text));
                text.replace(QChar::LineSeparator, QLatin1Char('\n'));
                if (text.trimmed().isEmpty())
                    continue;
                page.cells.append({r, c, text, reader.started ? reader.font : QFont(QStringLiteral("Arial"), 10)});
            }
        }
        result.pages.append(page);
    }
    return result;
}

QRectF LabelSheetPainter::CellRect(const LabelSheetGeometry &g, int row, int col, double scale)
{
    const auto tw = [scale](double twips) { return double(LabelSheetLayout::RoundTwips(twips)) * scale; };
    const double width = tw(g.cellWidth);
    const double height = tw(g.cellHeight);
    return QRectF(tw(g.marginLeft) + col * width, tw(g.marginTop) + row * height, width, height);
}

void LabelSheetPainter::Paint(const LabelSheetPages &pages, QPrinter *printer)
{
    printer->setFullPage(true);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(printer))
        return;
    // Twips to device units.
    const double scale = printer->resolution() / 1440.0;
    const LabelSheetGeometry &g = pages.geometry;
    const double inset = double(LabelSheetLayout::RoundTwips(g.cellMargin)) * scale;
    QPen border(Qt::black);
    border.setWidthF(10 * scale);
    painter.setPen(Qt::black);
    bool first = true;
    for (const LabelSheetPage &page : pages.pages) {
        if (!first)
            printer->newPage();
        first = false;
        for (const LabelSheetCell &cell : page.cells) {
            if (painter.font() != cell.font)
                painter.setFont(cell.font);
            // Wrapped within the inner margins and down to the cell's bottom edge: drawText clips
            // to that rectangle only when the text does not fit, so a label that fits costs no clip.
            const QRectF place = CellRect(g, cell.row, cell.col, scale);
            painter.drawText(place.adjusted(inset, inset, -inset, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             cell.text);
        }
        if (page.border && g.cellWidth > 0 && g.cellHeight > 0) {
            painter.save();
            painter.setPen(border);
            painter.setBrush(Qt::NoBrush);
            // Every cell of a bordered sheet, also those left empty.
            for (int r = 0; r < page.rows; ++r) {
                for (int c = 0; c < page.cols; ++c)
                    painter.drawRect(CellRect(g, r, c, scale));
            }
            painter.restore();
        }
    }
    painter.end();
}
