#include "printing/LabelSheetDocument.h"

#include "printing/MergeFieldIndex.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

double LabelSheetDocument::TwipsToUnits(double twips)
{
    return double(LabelSheetLayout::RoundTwips(twips)) / 15.0;
}

LabelSheetDocument::LabelSheetDocument(QObject *owner)
    : m_owner(owner)
{
    Clear();
}

void LabelSheetDocument::Clear()
{
    EndFill();
    m_tables.clear();
    m_fitted = false;
    // A new document has no layout until an editor shows it, so filling it costs no layout per
    // label; the editor lays it out once when it takes it.
    const QTextFrameFormat page = m_document ? m_document->rootFrame()->frameFormat() : QTextFrameFormat();
    const QSizeF size = m_document ? m_document->pageSize() : QSizeF();
    m_document = new QTextDocument(m_owner);
    if (size.isValid()) {
        m_document->setPageSize(size);
        m_document->rootFrame()->setFrameFormat(page);
    }
    // Building the sheets is no edit to undo: the editor turns undo on when it shows them.
    m_document->setUndoRedoEnabled(false);
}

void LabelSheetDocument::SetPage(double left, double right, double top, double bottom)
{
    const QSizeF size(TwipsToUnits(LabelSheetLayout::kPageWidthTwips), TwipsToUnits(LabelSheetLayout::kPageHeightTwips));
    QTextFrameFormat page = m_document->rootFrame()->frameFormat();
    page.setLeftMargin(TwipsToUnits(left));
    page.setRightMargin(TwipsToUnits(right));
    page.setTopMargin(TwipsToUnits(top));
    page.setBottomMargin(TwipsToUnits(bottom));
    // Setting the same size or frame format again still lays the whole document out anew, which
    // the window's repeated margin calls would pay on every sheet.
    if (m_document->pageSize() == size && m_document->rootFrame()->frameFormat() == page)
        return;
    m_document->setPageSize(size);
    m_document->rootFrame()->setFrameFormat(page);
}

void LabelSheetDocument::CreateTables(qint64 pages, qint64 rows, qint64 cols, const LabelTableShape &shape)
{
    if (pages <= 0 || rows <= 0 || cols <= 0)
        return;
    QTextTableFormat format;
    format.setCellSpacing(0);
    format.setCellPadding(TwipsToUnits(shape.cellMargin));
    format.setBorder(shape.border ? std::max(1.0, TwipsToUnits(10)) : 0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setAlignment(Qt::AlignLeft);
    format.setMargin(0);
    format.setColumnWidthConstraints(
        QList<QTextLength>(cols, QTextLength(QTextLength::FixedLength, TwipsToUnits(shape.cellWidth))));
    m_cellHeight = shape.cellHeight;
    QTextCursor cursor(m_document);
    m_tables.reserve(m_tables.size() + pages);
    // One edit: the document sorts out its frames once, not after every table.
    cursor.beginEditBlock();
    for (qint64 p = 0; p < pages; ++p) {
        cursor.movePosition(QTextCursor::End);
        // Each sheet but the first starts on a new page.
        format.setPageBreakPolicy(p == 0 ? QTextFormat::PageBreak_Auto : QTextFormat::PageBreak_AlwaysBefore);
        m_tables.append(cursor.insertTable(int(rows), int(cols), format));
    }
    cursor.endEditBlock();
}

void LabelSheetDocument::BeginFill(const QTextCharFormat &format)
{
    EndFill();
    m_plainFormat = MergeFieldIndex::WithoutField(format);
    m_fieldFormat = m_plainFormat;
    m_after.clear();
    for (const LabelSheetLayout::Field &field : LabelSheetLayout::Fields())
        m_after.append(MergeFieldIndex::OneBlock(field.after));
    // Within one edit block a cursor that moves asks for no layout, and the document reports the
    // change once, at the end.
    m_fill = QTextCursor(m_document);
    m_fill.beginEditBlock();
}

void LabelSheetDocument::InsertLabel(const LabelSheetLayout::LabelCell &cell, qint64 label, bool withTitle, bool withCompany,
                                     const LabelTexts &texts)
{
    if (m_fill.isNull() || cell.page < 0 || cell.page >= m_tables.size())
        return;
    QTextTable *table = m_tables[cell.page];
    if (!table || cell.row >= table->rows() || cell.col >= table->columns())
        return;
    m_fill.setPosition(table->cellAt(int(cell.row), int(cell.col)).firstPosition());
    const QList<LabelSheetLayout::Field> &fields = LabelSheetLayout::Fields();
    const QString number = QString::number(label);
    for (int i = 0; i < fields.size(); ++i) {
        if ((i == LabelSheetLayout::Title && !withTitle) || (i == LabelSheetLayout::Company && !withCompany))
            continue;
        // Each name occurs once in the document: the field needs no part to keep it apart.
        m_fieldFormat.setProperty(MergeFieldIndex::NameProperty, QString(fields[i].prefix + number));
        m_fieldFormat.setProperty(MergeFieldIndex::PartProperty, 0);
        m_fill.insertText(MergeFieldIndex::FieldText(texts[i]), m_fieldFormat);
        // Line breaks become line separators: one cell holds one paragraph.
        if (!m_after[i].isEmpty())
            m_fill.insertText(m_after[i], m_plainFormat);
    }
}

void LabelSheetDocument::EndFill()
{
    if (m_fill.isNull())
        return;
    m_fill.endEditBlock();
    m_fill = QTextCursor();
}

void LabelSheetDocument::FitRows()
{
    if (m_fitted || !m_document)
        return;
    m_fitted = true;
    QAbstractTextDocumentLayout *layout = m_document->documentLayout();
    const double label = TwipsToUnits(m_cellHeight);
    // The cells' texts are measured first and all paddings set in one edit, which lays the
    // document out once more.
    QList<QPair<QTextTableCell, double>> paddings;
    for (const QPointer<QTextTable> &table : std::as_const(m_tables)) {
        if (!table)
            continue;
        const QTextTableFormat format = table->format();
        for (int r = 0; r < table->rows(); ++r) {
            // The editor lays rows out in whole pixels: each row takes the pixels that keep its
            // end nearest its place on paper, so that no error adds up down the sheet. Collapsed
            // borders: a row starts one border's width below the one before.
            const double room =
                double(qRound((r + 1) * label) - qRound(r * label)) - format.border() - format.cellPadding();
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                const QRectF first = layout->blockBoundingRect(cell.firstCursorPosition().block());
                const QRectF last = layout->blockBoundingRect(cell.lastCursorPosition().block());
                paddings.append({cell, std::max(0.0, room - (last.bottom() - first.top()))});
            }
        }
    }
    QTextCursor edit(m_document);
    edit.beginEditBlock();
    for (auto &[cell, padding] : paddings) {
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        format.setBottomPadding(padding);
        cell.setFormat(format);
    }
    edit.endEditBlock();
}
