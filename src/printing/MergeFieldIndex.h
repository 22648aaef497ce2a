// Named merge fields in a QTextDocument, for form letters and label sheets. A field is a run of
// text whose character format carries the field's name; the run's text is what the field shows.
// Setting a field's text keeps its name, so a template can be filled again and again:
//
//     MergeFieldIndex fields(&document);
//     QTextCursor caret(&document);
//     fields.insertField(caret, QStringLiteral("MERGE_NOME"), QStringLiteral("<<NOME>>"));
//     fields.setFieldText(QStringLiteral("MERGE_NOME"), QStringLiteral("Mario"));  // every MERGE_NOME
//
// Fields are found through an index by name that holds the blocks each name stands in, so a
// fill touches only those blocks (a sheet of ten thousand labels holds eighty thousand fields).
// The index follows the fields this object inserts and fills; any other change of the document
// (typing, pasting, clearing, insertBlock) makes it rebuild itself once, at the next look-up.
//
// A field whose text is set empty keeps one zero-width space (U+200B) so that it stays in the
// document and can be filled again; plainText() and ShownText() leave it out. Line breaks in a
// value become line separators (U+2028), which keep the value, and the field, in one block.
#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextBlock>
#include <QTextFormat>

class QTextCursor;
class QTextDocument;

class MergeFieldIndex : public QObject
{
    Q_OBJECT

public:
    // Character-format properties of a field: its name (QString), and a small number that keeps
    // two neighbouring fields of one name apart (QTextDocument joins equal neighbouring formats).
    static constexpr int NameProperty = QTextFormat::UserProperty + 0x4d46;
    static constexpr int PartProperty = NameProperty + 1;
    // What an empty field holds.
    static constexpr QChar EmptyMark = QChar(0x200B);

    explicit MergeFieldIndex(QTextDocument *document, QObject *parent = nullptr);

    QTextDocument *document() const { return m_document; }

    // Inserts a field at the cursor (replacing its selection) in the cursor's character format
    // plus the field's name; the cursor ends just after the field, its typing format without
    // the name (text typed next is not part of the field).
    void insertField(QTextCursor &cursor, const QString &name, const QString &text);
    // Inserts plain text at the cursor, line breaks (CR LF, LF, CR) as line separators, in the
    // cursor's format less any field name. Keeps the index valid (no rebuild needed).
    void insertText(QTextCursor &cursor, const QString &text);
    // Sets the text of every field of that name; answers how many there were (0: nothing
    // happens, which is no error).
    int setFieldText(const QString &name, const QString &text);

    // The texts the fields of that name show, in document order.
    QStringList fieldTexts(const QString &name);
    // Every field name in the document, each once.
    QStringList fieldNames();

    // The name a character format gives its text ("" when it is not a field), and the format
    // without it.
    static QString FieldName(const QTextCharFormat &format);
    static QTextCharFormat WithoutField(QTextCharFormat format);
    // For documents built in bulk, whose field names each occur once: the format of the field of
    // that name on top of `format`, the text a field holds for a value, and plain text with its
    // line breaks as line separators. Text inserted with them is what insertField and insertText
    // give; an index made afterwards finds the fields.
    static QTextCharFormat FieldFormat(QTextCharFormat format, const QString &name);
    static QString FieldText(const QString &value);
    static QString OneBlock(QString text);
    // Text as the reader sees it: without the marks of empty fields.
    static QString ShownText(QString text);
    QString plainText() const;
    // True when the characters on both sides of the position belong to one field: text typed
    // there becomes part of the field. Anywhere else an editor types without the field's name.
    bool insideField(int position) const;

private:
    struct Run {
        int start = 0;
        int length = 0;
        QTextCharFormat format;
    };
    // The runs of fields of that name in one block, in order (a field is a stretch of
    // neighbouring fragments with the same name and part).
    static QList<Run> runsIn(const QTextBlock &block, const QString &name);
    // The format of the character at the position; an empty format past a block's end.
    QTextCharFormat charFormatAt(int position) const;
    void note(const QString &name, const QTextBlock &block);
    void rebuild();
    const QList<QTextBlock> *blocksOf(const QString &name);
    void onContentsChange();

    QTextDocument *m_document;
    QHash<QString, QList<QTextBlock>> m_index;
    bool m_stale = true;
    bool m_editing = false;
};
