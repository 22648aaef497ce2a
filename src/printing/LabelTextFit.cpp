/*
 * Measures a label cell's laid-out lines against the room its table allows. Of walks the cell's
 * visible blocks and records each line's bottom, measured from the top of the first visible block.
 * It then counts the leading lines that end within the room plus a small slack, and height and
 * shownHeight read those bottoms back. Room and MostCharacters read the table's custom height
 * property and its first column width, so a table without that property has no bound.
 */
#include "printing/LabelTextFit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <cmath>
#include <limits>

namespace {

// Lengths come from sums of fractions: a line that ends on the edge fits.
constexpr double kSlack = 0.01;

} // namespace

double LabelTextFit::height() const
{
    return lines.isEmpty() ? 0 : lines.last().bottom;
}

double LabelTextFit::shownHeight() const
{
    // With fitting at 0 no line fits, so the shown height is 0 rather than the first line's
    // bottom.
    return fitting > 0 ? lines.at(fitting - 1).bottom : 0;
}

double LabelTextFit::Room(const QTextTable &table)
{
    const QTextTableFormat format = table.format();
    if (!format.hasProperty(LabelHeightProperty))
        return std::numeric_limits<double>::infinity();
    // For example, a label height of 100 with cell padding 5 leaves 90 for the text.
    return format.doubleProperty(LabelHeightProperty) - 2 * format.cellPadding();
}

qsizetype LabelTextFit::MostCharacters(const QTextTable &table, const QFont &font)
{
    const QTextTableFormat format = table.format();
    const QList<QTextLength> widths = format.columnWidthConstraints();
    // Document units are screen pixels, 96 to the inch.
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() * 96.0 / 72.0 : font.pixelSize();
    const double room = Room(table);
    if (widths.isEmpty() || size <= 0 || !std::isfinite(room))
        return std::numeric_limits<qsizetype>::max();
    const double width = widths.first().rawValue() - 2 * format.cellPadding();
    // Example: a 12 pt font is 16 units; a room of 90 gives ceil(5.625) + 1 = 7 lines, and a width
    // of 200 gives ceil(250) + 1 = 251 characters a line, so 1757 in all.
    const double lines = std::ceil(std::max(room, 0.0) / size) + 1;
    const double perLine = std::ceil(std::max(width, 0.0) * 20 / size) + 1;
    // Clamped to the int range so the product cannot overflow the cast.
    return qsizetype(std::min(lines * perLine, double(std::numeric_limits<int>::max())));
}

LabelTextFit LabelTextFit::Of(QAbstractTextDocumentLayout &layout, const QTextTableCell &cell, double room)
{
    LabelTextFit fit;
    const QTextDocument *document = layout.document();
    if (!document || !cell.isValid())
        return fit;
    const int last = cell.lastPosition();
    bool first = true;
    for (QTextBlock block = document->findBlock(cell.firstPosition()); block.isValid() && block.position() <= last;
         block = block.next()) {
        // The block's place lays the document out up to it, when it is not yet.
        const QRectF place = layout.blockBoundingRect(block);
        const QTextLayout *text = block.layout();
        if (!block.isVisible() || !text)
            continue;
        if (first) {
            fit.topLeft = place.topLeft();
            first = false;
        }
        // Each block's origin is taken relative to the first visible block, so the first line's
        // top is 0.
        const QPointF origin = place.topLeft() - fit.topLeft;
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            fit.lines.append({block, i, origin, origin.y() + line.y() + line.height()});
        }
    }
    // Only a leading run of lines counts: the count stops at the first line that ends below the
    // room, even if later lines are shorter.
    while (fit.fitting < fit.lines.size() && fit.lines.at(fit.fitting).bottom <= room + kSlack)
        ++fit.fitting;
    return fit;
}
