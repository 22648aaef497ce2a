// Label sheets on paper. A word-processing table has no fixed row height, so the sheets are not
// printed as the document lays them out: each table of the document is one A4 sheet, and each of
// its cells is drawn at the place the type gives it, whatever the document shows on screen.
//
//     const LabelSheetPages pages = LabelSheetPainter::Snapshot(*doc, geometry);
//     LabelSheetPainter::Paint(pages, printer);
#pragma once
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QPrinter;
class QTextDocument;

// The type's lengths in twips, as the sheets were laid out.
struct LabelSheetGeometry
{
    double cellWidth = 0;
    double cellHeight = 0;
    double cellMargin = 0;
    double marginLeft = 0;
    double marginTop = 0;
};

struct LabelSheetCell
{
    int row = 0;
    int col = 0;
    QString text;   // lines separated by "\n"
    QFont font;
};

struct LabelSheetPage
{
    bool border = false;
    int rows = 0;
    int cols = 0;
    QList<LabelSheetCell> cells;   // only the cells that hold text
};

struct LabelSheetPages
{
    LabelSheetGeometry geometry;
    QList<LabelSheetPage> pages;
};

namespace LabelSheetPainter {

// What the document holds now: one page per table, in document order, with the text of each
// cell and the font it starts with. Taken when the preview opens, so that the preview does not
// depend on the window staying loaded.
LabelSheetPages Snapshot(const QTextDocument &document, const LabelSheetGeometry &geometry);

// The place of label (row, col) on its sheet, from the page's top-left corner, at `scale` device
// units to the twip: the left and top margins plus col widths and row heights, each length in
// whole twips as the document receives them.
QRectF CellRect(const LabelSheetGeometry &geometry, int row, int col, double scale);

// Draws the sheets on A4 paper in full-page mode: cell (r, c) at the left and top margins plus
// c widths and r heights, its text inset by the inner margin and kept inside the cell (a text too
// long is cut at the inner margins and the cell's bottom edge), a line around it when its table
// has borders.
void Paint(const LabelSheetPages &pages, QPrinter *printer);

} // namespace LabelSheetPainter
