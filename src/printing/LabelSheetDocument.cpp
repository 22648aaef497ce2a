#include "printing/LabelSheetDocument.h"

#include "printing/MergeFieldIndex.h"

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
    m_tables.clear();
    // A new document has no layout until an editor shows it, so filling it costs no layout per
    // label; the editor lays it out once when it takes it.
    const QTextFrameFormat page = m_document ? m_document->rootFrame()->frameFormat() : QTextFrameFormat();
    const QSizeF size = m_document ? m_document->pageSize() : QSizeF();
    m_document = new QTextDocument(m_owner);
    if (size.isValid()) {
        m_document->setPageSize(size);
        m_document->rootFrame()->setFrameFormat(page);
    }
    m_fields = new MergeFieldIndex(m_document);
}

void LabelSheetDocument::SetPage(double left, double right, double top, double bottom)
{
    m_document->setPageSize(QSizeF(TwipsToUnits(LabelSheetLayout::kPageWidthTwips), TwipsToUnits(LabelSheetLayout::kPageHeightTwips)));
    QTextFrameFormat page = m_document->rootFrame()->frameFormat();
    page.setLeftMargin(TwipsToUnits(left));
    page.setRightMargin(TwipsToUnits(right));
    page.setTopMargin(TwipsToUnits(top));
    page.setBottomMargin(TwipsToUnits(bottom));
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
    QTextCursor cursor(m_document);
    m_tables.reserve(m_tables.size() + pages);
    for (qint64 p = 0; p < pages; ++p) {
        cursor.movePosition(QTextCursor::End);
        // Each sheet but the first starts on a new page.
        format.setPageBreakPolicy(p == 0 ? QTextFormat::PageBreak_Auto : QTextFormat::PageBreak_AlwaysBefore);
        m_tables.append(cursor.insertTable(int(rows), int(cols), format));
    }
}

void LabelSheetDocument::InsertLabel(const LabelSheetLayout::LabelCell &cell, qint64 label, bool withTitle, bool withCompany,
                                     const QTextCharFormat &format)
{
    if (cell.page < 0 || cell.page >= m_tables.size())
        return;
    QTextTable *table = m_tables[cell.page];
    if (!table || cell.row >= table->rows() || cell.col >= table->columns())
        return;
    QTextCursor cursor = table->cellAt(int(cell.row), int(cell.col)).firstCursorPosition();
    cursor.setCharFormat(format);
    const QList<LabelSheetLayout::Field> &fields = LabelSheetLayout::Fields();
    for (int i = 0; i < fields.size(); ++i) {
        if ((i == LabelSheetLayout::Title && !withTitle) || (i == LabelSheetLayout::Company && !withCompany))
            continue;
        const LabelSheetLayout::Field &field = fields[i];
        m_fields->insertField(cursor, LabelSheetLayout::FieldName(field, label), field.shown);
        // Line breaks become line separators: one cell holds one paragraph.
        if (!field.after.isEmpty())
            m_fields->insertText(cursor, field.after);
    }
}

void LabelSheetDocument::SetFieldText(const QString &name, const QString &text)
{
    m_fields->setFieldText(name, text);
}
