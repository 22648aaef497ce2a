// The arithmetic of a label sheet, without a window or a document: lengths of a label-sheet
// type turned into twips, the fields of one label, the number of sheets a run needs and the cell
// each label takes.
//
//     const LabelStart start = LabelSheetLayout::StartCell(startRow, startCol, rows, cols);
//     const qint32 pages = LabelSheetLayout::PageCount(contacts, rows, cols, start);
//     for (const LabelCell &cell : LabelSheetLayout::Cells(contacts, rows, cols, pages, start)) ...
#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>

namespace LabelSheetLayout {

// 566.92 twips to the centimetre: a type's whole millimetres as the window holds them.
float MillimetresToTwips(qint64 millimetres);
// A length as the document receives it: whole twips, a half going to the even neighbour.
qint64 RoundTwips(double twips);
// A4 portrait, in twips, as the page is set up.
constexpr int kPageHeightTwips = 16838;
constexpr int kPageWidthTwips = 11905;

// One merge field of a label, in the order it is inserted.
struct Field
{
    QString prefix;      // "MERGE_COGNOME": the field of label n is named prefix + n
    QString shown;       // what it shows until the merge
    QString after;       // the text inserted after it ("\r\n": a line break)
    QString column;      // the tab_contact column merged into it
};
// The eight fields; title and company are inserted only when their options are on, but the
// merge passes all eight.
const QList<Field> &Fields();
enum FieldIndex { Title = 0, Company = 1 };
QString FieldName(const Field &field, qint64 label);

// The start cell of the first sheet, counted from 0: the boxes' readings less one.
struct LabelStart
{
    qint64 row = 0;
    qint64 col = 0;
    bool rowValid = true;   // within 0 .. rows - 1
    bool colValid = true;   // within 0 .. cols - 1
};
LabelStart StartCell(qint64 rowReading, qint64 colReading, qint64 rows, qint64 cols);

// Cells the filling passes over before the first label: whole rows before the start row (the
// whole first sheet when the start row is past its last row) and the cells before the start
// column in the first row reached.
qint64 SkippedCells(qint64 rows, qint64 cols, const LabelStart &start);
// Sheets needed for this many contacts from the start cell on; 0 contacts need none.
qint64 PageCount(qint64 contacts, qint64 rows, qint64 cols, const LabelStart &start);

struct LabelCell
{
    qint64 page = 0;   // table, from 0
    qint64 row = 0;
    qint64 col = 0;
    friend bool operator==(const LabelCell &, const LabelCell &) = default;
};
// The cells of labels 1 to `labels` in filling order: each sheet row by row, each row from the
// left, from the start cell on; fewer when the sheets run out.
QList<LabelCell> Cells(qint64 labels, qint64 rows, qint64 cols, qint64 pages, const LabelStart &start);

} // namespace LabelSheetLayout
