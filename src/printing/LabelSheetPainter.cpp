#include "printing/LabelSheetPainter.h"

#include "printing/LabelSheetLayout.h"
#include "printing/LabelTextFit.h"
#include "printing/MergeFieldIndex.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTransform>
#include <algorithm>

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

// The runs of one laid-out line: its text in pieces of one font each, at their places.
void AppendRuns(const LabelTextFit::Line &line, QList<LabelSheetRun> &runs)
{
    const QTextLine laid = line.block.layout()->lineAt(line.index);
    const int start = laid.textStart();
    const int end = start + laid.textLength();
    const double baseline = line.origin.y() + laid.y() + laid.ascent();
    bool lineStarted = false;
    for (auto it = line.block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const int at = fragment.position() - line.block.position();
        const int from = std::max(at, start);
        const int to = std::min(at + fragment.length(), end);
        if (from >= to)
            continue;
        QString text = MergeFieldIndex::ShownText(fragment.text().mid(from - at, to - from));
        text.remove(QChar::LineSeparator);
        if (text.isEmpty())
            continue;
        const QFont font = fragment.charFormat().font();
        if (lineStarted && runs.last().font == font) {
            runs.last().text += text;
            runs.last().width = line.origin.x() + laid.cursorToX(to) - runs.last().at.x();
            continue;
        }
        const double left = line.origin.x() + laid.cursorToX(from);
        runs.append({QPointF(left, baseline), text, font, line.origin.x() + laid.cursorToX(to) - left});
        lineStarted = true;
    }
}

} // namespace

LabelSheetPages LabelSheetPainter::Snapshot(const QTextDocument &document, const LabelSheetGeometry &geometry)
{
    LabelSheetPages result;
    result.geometry = geometry;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const QList<QTextFrame *> frames = document.rootFrame()->childFrames();
    for (QTextFrame *frame : frames) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        LabelSheetPage page;
        page.border = table->format().border() > 0;
        page.rows = table->rows();
        page.cols = table->columns();
        const double room = LabelTextFit::Room(*table);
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
                LabelSheetCell label{r, c, text, reader.started ? reader.font : QFont(QStringLiteral("Arial"), 10), {}};
                const LabelTextFit fit = LabelTextFit::Of(*layout, cell, room);
                for (qsizetype i = 0; i < fit.fitting; ++i)
                    AppendRuns(fit.lines.at(i), label.runs);
                page.cells.append(label);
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
    // Twips to device units, and document units (15 twips) to device units.
    const double scale = printer->resolution() / 1440.0;
    const double unit = 15 * scale;
    const LabelSheetGeometry &g = pages.geometry;
    const double inset = double(LabelSheetLayout::RoundTwips(g.cellMargin)) * scale;
    QPen border(Qt::black);
    border.setWidthF(10 * scale);
    painter.setPen(Qt::black);
    QFontMetricsF metrics(painter.font(), printer);
    bool first = true;
    for (const LabelSheetPage &page : pages.pages) {
        if (!first)
            printer->newPage();
        first = false;
        for (const LabelSheetCell &cell : page.cells) {
            const QPointF origin = CellRect(g, cell.row, cell.col, scale).topLeft() + QPointF(inset, inset);
            for (const LabelSheetRun &run : cell.runs) {
                if (painter.font() != run.font) {
                    painter.setFont(run.font);
                    metrics = QFontMetricsF(painter.font(), printer);
                }
                // The window lays the lines out in a font of whole pixels, on paper a little
                // larger: each run is printed as wide as it is laid out, so that it ends where it
                // ends on screen, inside the label's inner margin.
                const QPointF at = origin + run.at * unit;
                const double printed = metrics.horizontalAdvance(run.text);
                const double stretch = run.width > 0 && printed > 0 ? run.width * unit / printed : 1.0;
                painter.setWorldTransform(QTransform(stretch, 0, 0, 1, at.x(), at.y()));
                painter.drawText(QPointF(0, 0), run.text);
            }
            painter.resetTransform();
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
