#include "printing/LabelSheetDocument.h"

#include "printing/LabelTextFit.h"
#include "printing/MergeFieldIndex.h"

#include <QAbstractTextDocumentLayout>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// A field's text as far as a label can show it, not cut between the halves of a character.
QString Shown(const QString &text, qsizetype most)
{
    if (text.size() <= most)
        return text;
    qsizetype cut = most;
    if (cut > 0 && text[cut].isLowSurrogate())
        --cut;
    return text.left(cut);
}

} // namespace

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
    m_cut.clear();
    m_edited.clear();
    m_fitted = false;
    // A new document has no layout until an editor shows it, so filling it costs no layout per
    // label; the editor lays it out once when it takes it.
    const QPointer<QTextDocument> before = m_document;
    // The document before stays with the owner, no longer followed.
    m_listener = std::make_unique<QObject>();
    m_document = new QTextDocument(m_owner);
    if (before) {
        m_document->setPageSize(before->pageSize());
        m_document->rootFrame()->setFrameFormat(before->rootFrame()->frameFormat());
    }
    // Glyphs advance as on paper, so that the lines break where the printed ones do.
    m_document->setUseDesignMetrics(true);
    // Building the sheets is no edit to undo: the editor turns undo on when it shows them.
    m_document->setUndoRedoEnabled(false);
    // The layout follows a change after contentsChange and before contentsChanged: the rows an
    // edit touched are noted first and measured once they are laid out again.
    QObject::connect(m_document, &QTextDocument::contentsChange, m_listener.get(), [this](int from, int, int added) {
        if (m_fitted && !m_refitting)
            m_edited.append({from, from + added});
    });
    QObject::connect(m_document, &QTextDocument::contentsChanged, m_listener.get(), [this] { Refit(); });
}

void LabelSheetDocument::SetPage(double left, double right, double top, double bottom)
{
    // The editor lays the sheets out this wide, in whole pixels, and unpaginated: the same size
    // set again after it would lay the whole document out once more.
    const QSizeF size(qRound(TwipsToUnits(LabelSheetLayout::kPageWidthTwips)), -1);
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
    format.setProperty(LabelTextFit::LabelHeightProperty, TwipsToUnits(shape.cellHeight));
    // The editor lays columns out in whole pixels: each column takes the pixels that keep its end
    // nearest its place on paper, and its text the width it has on paper, the same in every
    // column; the right padding takes what is left. Left to the editor, the columns took 265 and
    // 264 pixels in turn and their lines broke one character apart.
    const double label = TwipsToUnits(shape.cellWidth);
    const double text = label - 2 * TwipsToUnits(shape.cellMargin);
    QList<QTextLength> widths;
    QList<double> rightPaddings;
    for (qint64 c = 0; c < cols; ++c) {
        const int pixels = qRound(double(c + 1) * label) - qRound(double(c) * label);
        widths.append(QTextLength(QTextLength::FixedLength, pixels));
        // A 64th of a pixel more, the layout's own unit, so that its rounding never widens the text.
        // Never below nothing: without inner margins a column may hold half a pixel more.
        rightPaddings.append(std::max(0.0, pixels - TwipsToUnits(shape.cellMargin) - text + 1.0 / 64));
    }
    format.setColumnWidthConstraints(widths);
    QTextCursor cursor(m_document);
    m_tables.reserve(m_tables.size() + pages);
    // One edit: the document sorts out its frames once, not after every table.
    cursor.beginEditBlock();
    for (qint64 p = 0; p < pages; ++p) {
        cursor.movePosition(QTextCursor::End);
        // Each sheet but the first starts on a new page.
        format.setPageBreakPolicy(p == 0 ? QTextFormat::PageBreak_Auto : QTextFormat::PageBreak_AlwaysBefore);
        QTextTable *table = cursor.insertTable(int(rows), int(cols), format);
        for (int c = 0; c < int(cols); ++c) {
            for (int r = 0; r < int(rows); ++r) {
                QTextTableCell cell = table->cellAt(r, c);
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                cellFormat.setRightPadding(rightPaddings[c]);
                cell.setFormat(cellFormat);
            }
        }
        m_tables.append(table);
        m_cut.append(QSet<int>());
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
    const qsizetype most = LabelTextFit::MostCharacters(*table, m_plainFormat.font());
    const QList<LabelSheetLayout::Field> &fields = LabelSheetLayout::Fields();
    const QString number = QString::number(label);
    for (int i = 0; i < fields.size(); ++i) {
        if ((i == LabelSheetLayout::Title && !withTitle) || (i == LabelSheetLayout::Company && !withCompany))
            continue;
        // Each name occurs once in the document: the field needs no part to keep it apart.
        m_fieldFormat.setProperty(MergeFieldIndex::NameProperty, QString(fields[i].prefix + number));
        m_fieldFormat.setProperty(MergeFieldIndex::PartProperty, 0);
        m_fill.insertText(MergeFieldIndex::FieldText(Shown(texts[i], most)), m_fieldFormat);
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
    // The cells' texts are measured first and all paddings set in one edit; the editor lays the
    // document out again when it takes it.
    QList<QPair<QTextTableCell, double>> paddings;
    for (qsizetype t = 0; t < m_tables.size(); ++t) {
        if (m_tables[t])
            FitTableRows(t, 0, m_tables[t]->rows() - 1, paddings);
    }
    const QScopedValueRollback refitting(m_refitting, true);
    SetPaddings(paddings);
}

void LabelSheetDocument::FitTableRows(qsizetype t, int first, int last, QList<QPair<QTextTableCell, double>> &paddings)
{
    QTextTable *table = m_tables[t];
    QAbstractTextDocumentLayout *layout = m_document->documentLayout();
    const QTextTableFormat format = table->format();
    const double label = format.doubleProperty(LabelTextFit::LabelHeightProperty);
    const double room = LabelTextFit::Room(*table);
    for (int r = std::max(first, 0); r <= last && r < table->rows(); ++r) {
        // The editor lays rows out in whole pixels: each row takes the pixels that keep its end
        // nearest its place on paper, so that no error adds up down the sheet. Collapsed
        // borders: a row starts one border's width below the one before.
        const double height = double(qRound((r + 1) * label) - qRound(r * label)) - format.border() - format.cellPadding();
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            const LabelTextFit fit = LabelTextFit::Of(*layout, cell, room);
            const int index = r * table->columns() + c;
            if (fit.cut())
                m_cut[t].insert(index);
            else
                m_cut[t].remove(index);
            const double padding = height - fit.height();
            const QTextTableCellFormat now = cell.format().toTableCellFormat();
            if (!now.hasProperty(QTextFormat::TableCellBottomPadding) || qAbs(now.bottomPadding() - padding) > 0.01)
                paddings.append({cell, padding});
        }
    }
}

void LabelSheetDocument::SetPaddings(const QList<QPair<QTextTableCell, double>> &paddings)
{
    if (paddings.isEmpty())
        return;
    QTextCursor edit(paddings.first().first.firstCursorPosition());
    // Part of the edit that changed the text: one undo takes back both.
    edit.joinPreviousEditBlock();
    for (auto [cell, padding] : paddings) {
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        format.setBottomPadding(padding);
        cell.setFormat(format);
    }
    edit.endEditBlock();
}

void LabelSheetDocument::Refit()
{
    if (!m_fitted || m_refitting || m_edited.isEmpty())
        return;
    const QScopedValueRollback refitting(m_refitting, true);
    const QList<QPair<int, int>> edited = std::exchange(m_edited, {});
    QList<QPair<QTextTableCell, double>> paddings;
    for (qsizetype t = 0; t < m_tables.size(); ++t) {
        QTextTable *table = m_tables[t];
        if (!table)
            continue;
        for (const auto &[from, to] : edited) {
            if (to < table->firstPosition() || from > table->lastPosition())
                continue;
            const QTextTableCell top = table->cellAt(std::max(from, table->firstPosition()));
            const QTextTableCell bottom = table->cellAt(std::min(to, table->lastPosition()));
            FitTableRows(t, top.isValid() ? top.row() : 0, bottom.isValid() ? bottom.row() : table->rows() - 1, paddings);
        }
    }
    SetPaddings(paddings);
    // A new cell format alone does not lay its table out again.
    int from = -1;
    int to = -1;
    for (const auto &[cell, padding] : std::as_const(paddings)) {
        from = from < 0 ? cell.firstPosition() : std::min(from, cell.firstPosition());
        to = std::max(to, cell.lastPosition());
    }
    if (from >= 0)
        m_document->markContentsDirty(from, to - from + 1);
}

qint64 LabelSheetDocument::CutLabels() const
{
    qint64 cut = 0;
    for (qsizetype t = 0; t < m_tables.size(); ++t) {
        if (m_tables[t])
            cut += m_cut[t].size();
    }
    return cut;
}
