// Form letters without their window: the eight merge fields of a letter template and the
// filling of the letters from contact rows. For each contact every field of the template shows
// the contact's value (a Null value as one blank, an empty one as nothing), and a copy of the
// whole template, followed by a page break, goes into the letters at their caret:
//
//     LetterMerge merge(templateFields, letters);
//     merge.Start();
//     while (rows.next())
//         merge.Add(rows.query().record());
//
// The letters are rebuilt from one blank; the copies go in before it, so it ends up alone in
// the last block, after the last page break.
#pragma once
#include <QList>
#include <QString>
#include <QTextCursor>

class MergeFieldIndex;
class QSqlRecord;
class QTextDocument;

struct LetterField {
    QString caption;   // field button
    QString key;       // field button's key
    QString name;      // merge field
    QString shown;     // text shown when inserted
    QString column;    // column of tab_contact merged into it
};

class LetterMerge
{
public:
    // The fields in the order of the field buttons, which is also the order of filling.
    static const QList<LetterField> &Fields();
    // The field of a button key (compared exactly); nullptr for any other key.
    static const LetterField *FieldByKey(const QString &key);

    LetterMerge(MergeFieldIndex &templateFields, QTextDocument &letters);

    // The letters' whole text becomes one blank; the caret stands before it.
    void Start();
    // Fills the template with the row's values and appends a copy of it and a page break.
    void Add(const QSqlRecord &row);
    int count() const { return m_count; }

private:
    void fill(const QSqlRecord &row, bool &anyEmpty);
    void append(bool stripEmptyMarks);

    MergeFieldIndex &m_fields;
    QTextDocument &m_letters;
    QTextCursor m_caret;
    int m_count = 0;
};
