// The sheet document of the label-sheet window: one table per sheet and one cell per label, the
// labels' merge fields and their filling. Each Clear() starts a new document, which the window's
// editor takes (setDocument) once it is built; the tables are remembered in document order, so
// moving into a cell never searches.
//
//     LabelSheetDocument sheets(window);
//     sheets.Clear();
//     sheets.CreateTables(pages, rows, cols, shape);
//     sheets.InsertLabel(cell, n, withTitle, withCompany, textFormat);
//     sheets.SetFieldText(QStringLiteral("MERGE_COGNOME12"), QStringLiteral("Rossi"));
#pragma once
#include "printing/LabelSheetLayout.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>

class MergeFieldIndex;
class QTextDocument;
class QTextTable;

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

    // The document being built, or built last.
    QTextDocument *document() const { return m_document; }

    // A new, empty document with the page of the one before: no text, no tables, no fields.
    void Clear();
    // A4 with these margins (twips).
    void SetPage(double left, double right, double top, double bottom);
    // `pages` tables of rows x cols cells at the end of the document, each after a page break
    // but the first. The rows cannot be given a fixed height here; the printed sheets have it.
    void CreateTables(qint64 pages, qint64 rows, qint64 cols, const LabelTableShape &shape);
    int TableCount() const { return int(m_tables.size()); }
    // The fields of label n, and the texts between them, at the start of that cell.
    void InsertLabel(const LabelSheetLayout::LabelCell &cell, qint64 label, bool withTitle, bool withCompany,
                     const QTextCharFormat &format);
    // The field of that whole name shows the text and keeps its name; an unknown name is no error.
    void SetFieldText(const QString &name, const QString &text);

    // Document units are screen pixels: 15 twips to a pixel.
    static double TwipsToUnits(double twips);

private:
    QObject *m_owner;
    QPointer<QTextDocument> m_document;
    QList<QPointer<QTextTable>> m_tables;   // a table the user deletes is no sheet any more
    QPointer<MergeFieldIndex> m_fields;   // owned by the document
};
