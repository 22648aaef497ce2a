// The sheet document of the label-sheet window: one table per sheet and one cell per label, each
// label a block of named merge fields showing its contact's values. Each Clear() starts a new
// document, which the window's editor takes (setDocument) once it is built; the tables are
// remembered in document order, so moving into a cell never searches.
//
//     LabelSheetDocument sheets(window);
//     sheets.Clear();
//     sheets.CreateTables(pages, rows, cols, shape);
//     sheets.BeginFill(textFormat);
//     sheets.InsertLabel(cell, n, withTitle, withCompany, texts);
//     sheets.EndFill();
//     sheets.FitRows();                          // before the editor shows the sheets
//
// Every row of labels is exactly as high as a label, on screen as on paper, also when a label's
// text is taller than the label and after the user types into a label: that text runs past the
// label's bottom, where neither the editor nor the printed sheet shows it (LabelTextFit), and
// CutLabels() counts such labels.
#pragma once
#include "printing/LabelSheetLayout.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextTable>
#include <array>
#include <memory>

class QTextDocument;

// What the eight fields of one label show, in the order of LabelSheetLayout::Fields().
using LabelTexts = std::array<QString, 8>;

// The cells of a sheet as the document receives them: whole twips.
struct LabelTableShape
{
    double cellWidth = 0;
    double cellHeight = 0;
    double cellMargin = 0;
    bool border = false;
};

class LabelSheetDocument
{
public:
    // The documents are children of owner.
    explicit LabelSheetDocument(QObject *owner);
    LabelSheetDocument(const LabelSheetDocument &) = delete;
    LabelSheetDocument &operator=(const LabelSheetDocument &) = delete;

    // The document being built, or built last.
    QTextDocument *document() const { return m_document; }

    // A new, empty document with the page of the one before: no text, no tables, no fields.
    // Building it is not recorded for undo.
    void Clear();
    // As wide as A4, with these margins (twips). The document is shown, not paginated: the
    // printed sheets place each table on a page of its own.
    void SetPage(double left, double right, double top, double bottom);
    // `pages` tables of rows x cols cells at the end of the document, each after a page break
    // but the first. A table row has no fixed height: FitRows gives it the label's.
    void CreateTables(qint64 pages, qint64 rows, qint64 cols, const LabelTableShape &shape);

    // The labels are inserted in one edit of the document, in this format, between BeginFill
    // and EndFill.
    void BeginFill(const QTextCharFormat &format);
    // The fields of label n, and the texts between them, at the start of that cell; each field
    // is named for its prefix and n, and shows its text of `texts`, as far as a label can show it
    // (LabelTextFit::MostCharacters). A cell that is no longer there is passed over.
    void InsertLabel(const LabelSheetLayout::LabelCell &cell, qint64 label, bool withTitle, bool withCompany,
                     const LabelTexts &texts);
    void EndFill();

    // A table row is as high as its text: each cell gets the bottom padding that makes its row
    // as high as a label (less than nothing under a text taller than the label), so that the
    // sheets on screen have the type's lengths, as on paper. Once per document, before its edits
    // are recorded for undo; from then on each edit of the text fits the rows it touched again,
    // within the same undo step.
    void FitRows();
    // Labels whose text does not fit them, as the document stands.
    qint64 CutLabels() const;

    // Document units are screen pixels: 15 twips to a pixel.
    static double TwipsToUnits(double twips);

private:
    // The rows of `table` from `first` to `last`: each cell's bottom padding that makes the row a
    // label high, added to `paddings` where it differs from the cell's; notes the cut labels.
    void FitTableRows(qsizetype table, int first, int last, QList<QPair<QTextTableCell, double>> &paddings);
    static void SetPaddings(const QList<QPair<QTextTableCell, double>> &paddings);
    // After an edit of the text: the rows it touched.
    void Refit();

    QObject *m_owner;
    QPointer<QTextDocument> m_document;
    QList<QPointer<QTextTable>> m_tables;   // a table the user deletes is no sheet any more
    QList<QSet<int>> m_cut;                 // per table: the cells (row * columns + column) cut
    QList<QPair<int, int>> m_edited;        // positions the edits since the last fit touched
    bool m_refitting = false;
    QTextCursor m_fill;                     // open while the labels are inserted
    QTextCharFormat m_fieldFormat;          // the fill's format: its fields add their names
    QTextCharFormat m_plainFormat;
    QList<QString> m_after;                 // what follows each field, in one block
    bool m_fitted = false;
    // Context of the document's connections to this object: they end with it, on Clear() or
    // when this object goes while the owner keeps the documents. Last, so it goes first.
    std::unique_ptr<QObject> m_listener;
};
