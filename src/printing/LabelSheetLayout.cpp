/*
 * Works out the label-sheet arithmetic: converting lengths to twips, naming fields, checking the
 * start cell, counting skipped cells and sheets, and placing labels in cells. StartCell's result
 * goes to SkippedCells and PageCount, and the page count from PageCount limits how far Cells
 * fills. Apart from the field list built once in Fields, each function depends only on its
 * arguments.
 */
#include "printing/LabelSheetLayout.h"

#include <algorithm>
#include <cmath>

float LabelSheetLayout::MillimetresToTwips(qint64 millimetres)
{
    // Millimetres over ten are centimetres, times 566.92 twips each: 25 mm gives 2.5 * 566.92 =
    // 1417.3 twips.
    return float(double(millimetres) / 10.0 * 566.92);
}

qint64 LabelSheetLayout::RoundTwips(double twips)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return qint64(std::nearbyint(twips));   // the default rounding mode: halves to even
}

const QList<LabelSheetLayout::Field> &LabelSheetLayout::Fields()
{
    static const QList<Field> fields{
        {QStringLiteral("MERGE_TITOLO"), QStringLiteral("<<TITOLO>> "), QStringLiteral(" "), QStringLiteral("title")},
        {QStringLiteral("MERGE_RAGSOC"), QStringLiteral("<<RAG SOC>> "), QStringLiteral(" "), QStringLiteral("company")},
        {QStringLiteral("MERGE_COGNOME"), QStringLiteral("<<COGNOME>>"), QStringLiteral(" "), QStringLiteral("lastName")},
        {QStringLiteral("MERGE_NOME"), QStringLiteral("<<NOME>> "), QStringLiteral(" \r\n"), QStringLiteral("firstName")},
        {QStringLiteral("MERGE_INDIRIZZO"), QStringLiteral("<<INDIRIZZO>>"), QStringLiteral("\r\n"), QStringLiteral("address")},
        {QStringLiteral("MERGE_CAP"), QStringLiteral(" <<CAP>>"), QStringLiteral(" "), QStringLiteral("zipCode")},
        {QStringLiteral("MERGE_CITTA"), QStringLiteral(" <<CITTA'>>"), QStringLiteral(" "), QStringLiteral("city")},
        {QStringLiteral("MERGE_PROVINCIA"), QStringLiteral("<<PROVINCIA>>"), QString(), QStringLiteral("province")},
    };
    return fields;
}

QString LabelSheetLayout::FieldName(const Field &field, qint64 label)
{
    return field.prefix + QString::number(label);
}

LabelSheetLayout::LabelStart LabelSheetLayout::StartCell(qint64 rowReading, qint64 colReading, qint64 rows, qint64 cols)
{
    LabelStart start;
    start.row = rowReading;
    start.col = colReading;
    // The readings are kept even when out of range; the flags only report whether they fall in
    // range.
    start.rowValid = rowReading >= 0 && rowReading < rows;
    start.colValid = colReading >= 0 && colReading < cols;
    return start;
}

qint64 LabelSheetLayout::SkippedCells(qint64 rows, qint64 cols, const LabelStart &start)
{
    if (rows <= 0 || cols <= 0)
        return 0;
    qint64 skipped = 0;
    // A start row past the last row is capped at rows, so the whole first sheet is skipped. With 3
    // rows, 2 columns and start 1,1: 2 + 1 = 3 cells.
    if (start.row > 0)
        skipped += std::min(start.row, rows) * cols;
    if (start.col > 0)
        skipped += std::min(start.col, cols);
    return skipped;
}

qint64 LabelSheetLayout::PageCount(qint64 contacts, qint64 rows, qint64 cols, const LabelStart &start)
{
    if (contacts <= 0 || rows <= 0 || cols <= 0)
        return 0;
    const qint64 cells = SkippedCells(rows, cols, start) + contacts;
    // This is a ceiling division: 3 skipped plus 10 contacts is 13 cells, and at 6 per sheet (12 /
    // 6) + 1 = 3 sheets.
    return (cells - 1) / (rows * cols) + 1;
}

QList<LabelSheetLayout::LabelCell> LabelSheetLayout::Cells(qint64 labels, qint64 rows, qint64 cols, qint64 pages,
                                                             const LabelStart &start)
{
    QList<LabelCell> cells;
    if (labels <= 0)
        return cells;
    cells.reserve(labels);
    // The start column applies only to the first row visited. If the start row is past the sheet,
    // page 0 has no rows, so the start column falls on page 1, row 0, matching SkippedCells.
    bool firstRowReached = true;
    for (qint64 p = 0; p < pages; ++p) {
        const qint64 firstRow = (p == 0 && start.row > 0) ? start.row : 0;
        for (qint64 r = firstRow; r < rows; ++r) {
            const qint64 firstCol = (firstRowReached && start.col > 0) ? start.col : 0;
            firstRowReached = false;
            for (qint64 c = firstCol; c < cols; ++c) {
                cells.append({p, r, c});
                if (cells.size() == labels)
                    return cells;
            }
        }
    }
    return cells;
}
