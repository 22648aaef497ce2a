// Which lines of a label's text the label holds. A label's text starts at its inner margin, and
// the label holds the whole lines, from the top, that end within its height less the inner margin
// above and below. The window shows just those and the printed sheet prints just those, both
// from the lines as the sheets' document lays them out, so a text too tall for its label is cut
// at the same line on screen and on paper.
//
//     const LabelTextFit fit = LabelTextFit::Of(*layout, table->cellAt(r, c), LabelTextFit::Room(*table));
//     for (qsizetype i = 0; i < fit.fitting; ++i) ... fit.lines[i] ...
#pragma once
#include <QFont>
#include <QList>
#include <QPointF>
#include <QTextBlock>
#include <QTextFormat>

class QAbstractTextDocumentLayout;
class QTextTable;
class QTextTableCell;

struct LabelTextFit
{
    // Table-format property of a label sheet: the height of its labels, in document units.
    static constexpr int LabelHeightProperty = QTextFormat::UserProperty + 0x4c48;

    struct Line
    {
        QTextBlock block;
        int index = 0;       // in the block's layout
        QPointF origin;      // of the block's layout, from the text's top-left corner
        double bottom = 0;   // of the line, from the text's top
    };

    QPointF topLeft;           // of the text, in the document
    QList<Line> lines;         // every line of the label's text, top to bottom
    qsizetype fitting = 0;     // the first this many lines are those the label holds

    bool cut() const { return fitting < lines.size(); }
    // From the text's top to the bottom of its last line, and of the last line the label holds
    // (0 when it holds none).
    double height() const;
    double shownHeight() const;

    // The height a table's labels give their text, in document units; unbounded for a table that
    // is no label sheet.
    static double Room(const QTextTable &table);
    // More characters than this of one field never show in a label of the table set in that
    // font, counted as if each were a twentieth of the font's size wide and each line as high
    // as its size: a field of megabytes is cut to it before it goes into a label, so that laying
    // the label out takes no longer than its text can show. No bound for a table that is no
    // label sheet.
    static qsizetype MostCharacters(const QTextTable &table, const QFont &font);
    // The lines of a cell's text as the layout has them (laying the cell out when it is not yet).
    static LabelTextFit Of(QAbstractTextDocumentLayout &layout, const QTextTableCell &cell, double room);
};
