// What a spreadsheet grid prints with: seven switches, the range, the job's name and message,
// and the page setup (orientation, margins in twips, header, footer, first page number). The
// print dialog hands these over and the preview applies the page setup; they stay as handed over
// until the next hand-over.
#pragma once
#include <QString>

struct SpreadPrintSettings {
    enum class Range { All = 0, CellBlock = 1, CurrentPage = 2, Pages = 3 };

    // Switches, in the order the print dialog hands them over.
    bool colHeaders = true;      // column captions, repeated on every page
    bool rowHeaders = true;      // row numbers at the left of every page
    bool border = true;          // a frame round the printed block
    bool color = false;          // the cells' own colours (the contact list has none)
    bool gridLines = true;
    bool shadows = false;        // the captions shaded
    bool useDataMax = true;      // only the area that holds data (the contact list is all data)

    // Cell block of Range::CellBlock, from 1; 0 in a column bound means every column.
    int blockCol1 = 0;
    int blockCol2 = 0;
    int blockRow1 = 1;
    int blockRow2 = 1;
    // Pages of Range::Pages, in the whole list's page numbers.
    int pageStart = 1;
    int pageEnd = 1;
    Range range = Range::All;

    QString jobName;
    QString abortMessage;        // shown while the pages go out

    int orientation = 1;         // 1 portrait, 2 landscape
    double marginTop = 0;        // twips
    double marginBottom = 0;
    double marginLeft = 0;
    double marginRight = 0;
    QString header;              // with the codes /n /l /r /c /p
    QString footer;
    QString firstPageNumber = QStringLiteral("1");   // as typed; not a whole number counts as 1
};
