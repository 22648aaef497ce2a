#include "printing/LabelSheetEdit.h"

#include "printing/LabelTextFit.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>

namespace {

// The whole pixels inside a rectangle: a label that only touches it is left out of it.
QRect Inside(const QRectF &rect)
{
    const QPoint topLeft(int(std::ceil(rect.left())), int(std::ceil(rect.top())));
    const QPoint end(int(std::floor(rect.right())), int(std::floor(rect.bottom())));
    return QRect(topLeft, end - QPoint(1, 1));
}

} // namespace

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

QList<QRectF> LabelSheetEdit::ShownRects(QTextTable *table, const QList<QRectF> &labels, const QRectF &area) const
{
    QList<QRectF> shown;
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const double room = LabelTextFit::Room(*table);
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            QRectF label = labels.at(r * table->columns() + c);
            // The shown part lies within its label: a label away from the area is not measured.
            if (!label.intersects(area))
                continue;
            const LabelTextFit fit = LabelTextFit::Of(*layout, table->cellAt(r, c), room);
            if (fit.cut())
                label.setBottom(std::min(label.bottom(), fit.topLeft.y() + fit.shownHeight()));
            if (label.intersects(area))
                shown.append(label);
        }
    }
    return shown;
}

void LabelSheetEdit::PaintPart(const QRect &part)
{
    if (part.isEmpty())
        return;
    // The editor draws only what meets the part, and within it: a label whose text runs past its
    // bottom is not drawn when the part is the label below.
    QPaintEvent event(part);
    QTextEdit::paintEvent(&event);
}

void LabelSheetEdit::paintEvent(QPaintEvent *event)
{
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRect exposed = event->rect();
    const QRectF inSight = QRectF(exposed).translated(scroll);
    // The sheets in sight, and the pixel rows they take, a pixel more on each side.
    QList<QTextTable *> sheets;
    QList<QList<QRectF>> labels;   // of each of those sheets
    QList<QPair<int, int>> rows;
    for (QTextFrame *frame : document()->rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        const QRectF place = table ? layout->frameBoundingRect(table) : QRectF();
        if (!table || !place.intersects(inSight))
            continue;
        sheets << table;
        labels << LabelRects(table);
        rows << qMakePair(int(std::floor(place.top())) - scroll.y() - 1, int(std::ceil(place.bottom())) - scroll.y() + 1);
    }
    // Each label on its own, within the part that shows its text.
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        for (const QRectF &shown : ShownRects(sheets.at(i), labels.at(i), inSight))
            PaintPart(Inside(shown.translated(-scroll)) & exposed);
    }
    // What the document holds between and around the sheets, away from them.
    std::sort(rows.begin(), rows.end());
    int top = exposed.top();
    for (const auto &[from, to] : std::as_const(rows)) {
        if (from > top)
            PaintPart(QRect(exposed.left(), top, exposed.width(), std::min(from, exposed.bottom() + 1) - top));
        top = std::max(top, to);
    }
    if (top <= exposed.bottom())
        PaintPart(QRect(exposed.left(), top, exposed.width(), exposed.bottom() + 1 - top));

    // The labels' borders as they print, or light guides around the labels of a sheet without.
    QPainter painter(viewport());
    painter.translate(-scroll);
    painter.setBrush(Qt::NoBrush);
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const double border = sheets.at(i)->format().border();
        const QPen pen = border > 0 ? QPen(palette().color(QPalette::Text), border)
                              : QPen(palette().color(QPalette::Mid), 0, Qt::DotLine);
        painter.setPen(pen);
        for (const QRectF &label : labels.at(i))
            painter.drawRect(label);
    }
}
