#include "printing/LetterMerge.h"

#include "printing/MergeFieldIndex.h"

#include <QSqlRecord>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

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
    const QTextDocument &source = *m_fields.document();
    const int start = m_caret.position();
    m_caret.insertFragment(QTextDocumentFragment(&source));
    // The copy's first paragraph joins the block at the caret, which keeps that block's own
    // format: give it the template's (alignment, indents, spacing).
    QTextCursor first(m_letters.findBlock(start));
    first.setBlockFormat(source.begin().blockFormat());

    if (stripEmptyMarks) {
        // An empty field holds a zero-width mark in the template; the letter shows nothing.
        int end = m_caret.position();
        QTextCursor mark = m_letters.find(QString(MergeFieldIndex::EmptyMark), start);
        while (!mark.isNull() && mark.selectionStart() < end) {
            mark.removeSelectedText();
            --end;
            mark = m_letters.find(QString(MergeFieldIndex::EmptyMark), mark.position());
        }
    }

    // The page break: the letter's last paragraph ends its page; what followed the caret (the
    // blank) moves to a new paragraph without the break.
    QTextBlockFormat last = m_caret.blockFormat();
    last.setPageBreakPolicy(last.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysAfter);
    m_caret.setBlockFormat(last);
    m_caret.insertBlock(QTextBlockFormat(), MergeFieldIndex::WithoutField(m_caret.charFormat()));
}
