#include "printing/LabelSheetEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

LabelSheetEdit::LabelSheetEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

QList<QRectF> LabelSheetEdit::LabelRects(QTextTable *table) const
{
    QList<QRectF> rects;
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const QTextTableFormat format = table->format();
    const QList<QTextLength> widths = format.columnWidthConstraints();
    const double padding = format.cellPadding();
    // A cell starts one padding above and left of its text; a row ends where the next begins.
    const auto cellTop = [&](int r, int c) {
        const QTextTableCell cell = table->cellAt(r, c);
        return layout->blockBoundingRect(cell.firstCursorPosition().block()).topLeft() - QPointF(padding, padding);
    };
    // The last row ends below the lowest of its cells' texts and bottom paddings.
    const auto lastRowEnd = [&](int r) {
        double end = 0;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            const double bottomPadding =
                cellFormat.hasProperty(QTextFormat::TableCellBottomPadding) ? cellFormat.bottomPadding() : padding;
            end = std::max(end, layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom() + bottomPadding);
        }
        return end + format.border();
    };
    for (int r = 0; r < table->rows(); ++r) {
        const double bottom = r + 1 < table->rows() ? cellTop(r + 1, 0).y() : lastRowEnd(r);
        for (int c = 0; c < table->columns(); ++c) {
            const QPointF at = cellTop(r, c);
            const double width = c < widths.size() ? widths.at(c).rawValue() : 0;
            rects.append(QRectF(at.x(), at.y(), width, bottom - at.y()));
        }
    }
    return rects;
}

void LabelSheetEdit::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRectF shown = QRectF(viewport()->rect()).translated(scroll);
    painter.translate(-scroll);
    QPen guide(palette().color(QPalette::Mid), 0, Qt::DotLine);
    painter.setPen(guide);
    painter.setBrush(Qt::NoBrush);
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    for (QTextFrame *frame : document()->rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        // A sheet with borders shows them itself; only the sheets in sight are measured.
        if (!table || table->format().border() > 0 || !layout->frameBoundingRect(table).intersects(shown))
            continue;
        for (const QRectF &label : LabelRects(table))
            painter.drawRect(label);
    }
}
