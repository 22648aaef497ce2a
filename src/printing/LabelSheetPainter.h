// Label sheets on paper. Each table of the document is one A4 sheet, and each of its cells is
// drawn at the place the type gives it. Within a label the lines are those the document lays out,
// at their places, and only those the label holds (LabelTextFit): the window shows the same.
//
//     const LabelSheetPages pages = LabelSheetPainter::Snapshot(*doc, geometry);
//     LabelSheetPainter::Paint(pages, printer);
#pragma once
#include <QFont>
#include <QList>
#include <QPointF>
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

// A piece of a printed line in one font.
struct LabelSheetRun
{
    QPointF at;   // start of its baseline from the text's top-left corner, in document units
    QString text;
    QFont font;
    double width = 0;   // as laid out, in document units: it prints as wide
};

struct LabelSheetCell
{
    int row = 0;
    int col = 0;
    QString text;   // the whole text, lines separated by "\n"
    QFont font;     // the one it starts with
    QList<LabelSheetRun> runs;   // what prints: the lines the label holds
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
// cell, the font it starts with and the lines that print. Taken when the preview opens, so that
// the preview does not depend on the window staying loaded.
LabelSheetPages Snapshot(const QTextDocument &document, const LabelSheetGeometry &geometry);

// The place of label (row, col) on its sheet, from the page's top-left corner, at `scale` device
// units to the twip: the left and top margins plus col widths and row heights, each length in
// whole twips as the document receives them.
QRectF CellRect(const LabelSheetGeometry &geometry, int row, int col, double scale);

// Draws the sheets on A4 paper in full-page mode: cell (r, c) at the left and top margins plus
// c widths and r heights, its lines inset by the inner margin, a line around it when its table
// has borders.
void Paint(const LabelSheetPages &pages, QPrinter *printer);

} // namespace LabelSheetPainter
