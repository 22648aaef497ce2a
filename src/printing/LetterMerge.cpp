#include "printing/LetterMerge.h"

#include "printing/MergeFieldIndex.h"

#include <QSqlRecord>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>

namespace {

// A template of paragraphs alone (no table, frame or list), which copies paragraph by paragraph.
bool HasOnlyParagraphs(const QTextDocument &source)
{
    if (!source.rootFrame()->childFrames().isEmpty())
        return false;
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        if (block.textList())
            return false;
    }
    return true;
}

// Each piece of text goes in once, in its format, without the marks of empty fields. A copy
// through QTextDocumentFragment copies a field of megabytes four times and lays its paragraph
// out whole in a document of its own.
void CopyParagraphs(const QTextDocument &source, QTextCursor &caret, bool stripEmptyMarks)
{
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        if (block != source.begin())
            caret.insertBlock(block.blockFormat(), block.charFormat());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment piece = it.fragment();
            QString text = piece.text();
            if (stripEmptyMarks)
                text.remove(MergeFieldIndex::EmptyMark);
            if (!text.isEmpty())
                caret.insertText(text, piece.charFormat());
        }
    }
}

// Tables, frames and lists are copied whole, as they are.
void CopyWhole(QTextDocument &source, QTextCursor &caret)
{
    // Selected within an edit block, so that the selection lays nothing out.
    QTextCursor whole(&source);
    whole.beginEditBlock();
    whole.select(QTextCursor::Document);
    const QTextDocumentFragment copy(whole);
    whole.endEditBlock();
    caret.insertFragment(copy);
}

// An empty field holds a zero-width mark in the template; the letter shows nothing.
void RemoveEmptyMarks(QTextDocument &letters, int start, int end)
{
    QTextCursor mark = letters.find(QString(MergeFieldIndex::EmptyMark), start);
    while (!mark.isNull() && mark.selectionStart() < end) {
        mark.removeSelectedText();
        --end;
        mark = letters.find(QString(MergeFieldIndex::EmptyMark), mark.position());
    }
}

} // namespace

const QList<LetterField> &LetterMerge::Fields()
{
    static const QList<LetterField> fields = {
        {QStringLiteral("Titolo"), QStringLiteral("Titolo"), QStringLiteral("MERGE_TITOLO"), QStringLiteral("<<TITOLO>>"), QStringLiteral("title")},
        {QStringLiteral("Nome"), QStringLiteral("Nome"), QStringLiteral("MERGE_NOME"), QStringLiteral("<<NOME>>"), QStringLiteral("firstName")},
        {QStringLiteral("Cognome"), QStringLiteral("Cognome"), QStringLiteral("MERGE_COGNOME"), QStringLiteral("<<COGNOME>>"), QStringLiteral("lastName")},
        {QStringLiteral("Rag. Soc."), QStringLiteral("RagioneSociale"), QStringLiteral("MERGE_RAGSOC"), QStringLiteral("<<RAGIONE SOCIALE>>"), QStringLiteral("company")},
        {QStringLiteral("Indirizzo"), QStringLiteral("Indirizzo"), QStringLiteral("MERGE_INDIRIZZO"), QStringLiteral("<<INDIRIZZO>>"), QStringLiteral("address")},
        {QStringLiteral("CAP"), QStringLiteral("CAP"), QStringLiteral("MERGE_CAP"), QStringLiteral("<<CAP>>"), QStringLiteral("zipCode")},
        {QStringLiteral("Città"), QStringLiteral("Citta"), QStringLiteral("MERGE_CITTA"), QStringLiteral("<<CITTA'>>"), QStringLiteral("city")},
        {QStringLiteral("Provincia"), QStringLiteral("Provincia"), QStringLiteral("MERGE_PROVINCIA"), QStringLiteral("<<PROVINCIA>>"), QStringLiteral("province")},
    };
    return fields;
}

const LetterField *LetterMerge::FieldByKey(const QString &key)
{
    for (const LetterField &field : Fields()) {
        if (field.key == key)
            return &field;
    }
    return nullptr;
}

LetterMerge::LetterMerge(MergeFieldIndex &templateFields, QTextDocument &letters)
    : m_fields(templateFields), m_letters(letters)
{
}

void LetterMerge::Start()
{
    m_letters.setPlainText(QStringLiteral(" "));
    m_caret = QTextCursor(&m_letters);
    m_count = 0;
}

void LetterMerge::Add(const QSqlRecord &row)
{
    bool anyEmpty = false;
    fill(row, anyEmpty);
    append(anyEmpty);
    ++m_count;
}

void LetterMerge::fill(const QSqlRecord &row, bool &anyEmpty)
{
    for (const LetterField &field : Fields()) {
        // QSqlRecord finds columns whatever their case.
        const QString value = row.isNull(field.column) ? QStringLiteral(" ") : row.value(field.column).toString();
        anyEmpty = anyEmpty || value.isEmpty();
        m_fields.setFieldText(field.name, value);
    }
}

void LetterMerge::append(bool stripEmptyMarks)
{
    QTextDocument &source = *m_fields.document();
    // One edit: a cursor moved within one does not lay out its paragraph to learn its column,
    // which on a field of megabytes lays it out whole.
    m_caret.beginEditBlock();
    const int start = m_caret.position();
    if (HasOnlyParagraphs(source)) {
        CopyParagraphs(source, m_caret, stripEmptyMarks);
    } else {
        CopyWhole(source, m_caret);
        if (stripEmptyMarks)
            RemoveEmptyMarks(m_letters, start, m_caret.position());
    }
    // The copy's first paragraph joins the block at the caret, which keeps that block's own
    // format: give it the template's (alignment, indents, spacing).
    QTextCursor first(m_letters.findBlock(start));
    first.setBlockFormat(source.begin().blockFormat());

    // The page break: the letter's last paragraph ends its page; what followed the caret (the
    // blank) moves to a new paragraph without the break.
    QTextBlockFormat last = m_caret.blockFormat();
    last.setPageBreakPolicy(last.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysAfter);
    m_caret.setBlockFormat(last);
    m_caret.insertBlock(QTextBlockFormat(), MergeFieldIndex::WithoutField(m_caret.charFormat()));
    m_caret.endEditBlock();
}
