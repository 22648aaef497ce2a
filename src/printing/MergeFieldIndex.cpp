/*
 * Keeps a map from merge-field names to the blocks that hold runs of that field, so field text can
 * be replaced without scanning the whole document. A field is text whose character format carries
 * a name property and a part number. Edits made through insertField, insertText and setFieldText
 * run under OwnEdit, so the contentsChange slot ignores them; any other edit marks the index
 * stale. blocksOf and fieldNames rebuild the map from scratch first when it is stale. An empty
 * value is stored as EmptyMark so its run keeps a character, and every value is flattened into one
 * block with line separators.
 */
#include "printing/MergeFieldIndex.h"

#include <QSet>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// Marks the index as following our own edits for the time the object lives.
class OwnEdit
{
public:
    // Saving the previous value lets nested OwnEdits restore the outer state instead of clearing
    // the flag.
    explicit OwnEdit(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~OwnEdit() { m_flag = m_was; }

private:
    bool &m_flag;
    bool m_was;
};
} // namespace

// Without a parent, the index is owned by the document and dies with it; the first rebuild indexes
// fields already present.
MergeFieldIndex::MergeFieldIndex(QTextDocument *document, QObject *parent)
    : QObject(parent ? parent : document), m_document(document)
{
    connect(m_document, &QTextDocument::contentsChange, this, &MergeFieldIndex::onContentsChange);
    rebuild();
}

QString MergeFieldIndex::FieldName(const QTextCharFormat &format)
{
    return format.stringProperty(NameProperty);
}

QTextCharFormat MergeFieldIndex::WithoutField(QTextCharFormat format)
{
    format.clearProperty(NameProperty);
    format.clearProperty(PartProperty);
    return format;
}

QString MergeFieldIndex::ShownText(QString text)
{
    return text.remove(EmptyMark);
}

QString MergeFieldIndex::plainText() const
{
    return ShownText(m_document->toPlainText());
}

QString MergeFieldIndex::OneBlock(QString text)
{
    // CRLF is replaced before the lone characters, so it becomes one separator rather than two.
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    for (QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::ParagraphSeparator)})
        text.replace(c, QChar::LineSeparator);
    return text;
}

QString MergeFieldIndex::FieldText(const QString &value)
{
    // An empty value becomes a zero-width mark, so the field's run still exists and can be found
    // and refilled later.
    return value.isEmpty() ? QString(EmptyMark) : OneBlock(value);
}

QTextCharFormat MergeFieldIndex::FieldFormat(QTextCharFormat format, const QString &name)
{
    format.setProperty(NameProperty, name);
    format.setProperty(PartProperty, 0);
    return format;
}

QTextCharFormat MergeFieldIndex::charFormatAt(int position) const
{
    const QTextBlock block = m_document->findBlock(position);
    // The block's last position is its separator, which lies in no fragment; it and any position
    // outside the document give an empty format.
    if (position < 0 || !block.isValid() || position >= block.position() + block.length() - 1)
        return {};
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().contains(position))
            return it.fragment().charFormat();
    }
    return {};
}

bool MergeFieldIndex::insideField(int position) const
{
    const QTextCharFormat left = charFormatAt(position - 1);
    const QTextCharFormat right = charFormatAt(position);
    const QString name = FieldName(left);
    // This is true only with the same name and part on both sides, so a position at a field's
    // edge, or between two touching fields of one name, is outside.
    return !name.isEmpty() && name == FieldName(right)
           && left.intProperty(PartProperty) == right.intProperty(PartProperty);
}

void MergeFieldIndex::insertField(QTextCursor &cursor, const QString &name, const QString &text)
{
    const OwnEdit own(m_editing);
    const bool acrossBlocks = cursor.hasSelection()
                              && m_document->findBlock(cursor.selectionStart()) != m_document->findBlock(cursor.selectionEnd());
    // Neighbouring fields of the same name need different parts, or the document would join
    // them into one run.
    const QTextCharFormat left = charFormatAt(cursor.selectionStart() - 1);
    const QTextCharFormat right = charFormatAt(cursor.selectionEnd());
    int part = 0;
    // Example: a left neighbour of this name with part 0 and a right one with part 1 raise part to
    // 1, then to 2, where neither matches.
    while ((FieldName(left) == name && left.intProperty(PartProperty) == part)
           || (FieldName(right) == name && right.intProperty(PartProperty) == part))
        ++part;

    const QTextCharFormat plain = WithoutField(cursor.charFormat());
    QTextCharFormat format = plain;
    format.setProperty(NameProperty, name);
    format.setProperty(PartProperty, part);
    cursor.insertText(FieldText(text), format);
    // Resetting the cursor's format keeps text typed next from extending the field.
    cursor.setCharFormat(plain);
    // A selection across blocks may merge or remove indexed blocks, so the whole index is rebuilt
    // later instead of noting one block.
    if (acrossBlocks)
        m_stale = true;
    else
        note(name, cursor.block());
}

void MergeFieldIndex::insertText(QTextCursor &cursor, const QString &text)
{
    const OwnEdit own(m_editing);
    const bool acrossBlocks = cursor.hasSelection()
                              && m_document->findBlock(cursor.selectionStart()) != m_document->findBlock(cursor.selectionEnd());
    const QTextCharFormat plain = WithoutField(cursor.charFormat());
    cursor.insertText(OneBlock(text), plain);
    cursor.setCharFormat(plain);
    if (acrossBlocks)
        m_stale = true;
}

int MergeFieldIndex::setFieldText(const QString &name, const QString &text)
{
    const QString shown = FieldText(text);
    // At most two passes: the second runs on an index rebuilt from scratch after the first found a
    // mismatch.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QList<QTextBlock> *blocks = blocksOf(name);
        if (!blocks)
            return 0;
        const OwnEdit own(m_editing);
        QTextCursor cursor(m_document);
        cursor.beginEditBlock();
        int count = 0;
        bool lost = false;
        QSet<int> done;
        for (const QTextBlock &block : *blocks) {
            if (!block.isValid()) {
                lost = true;
                continue;
            }
            // fragmentIndex identifies a block, so a block listed twice is filled only once.
            if (done.contains(block.fragmentIndex()))
                continue;
            done.insert(block.fragmentIndex());
            const QList<Run> runs = runsIn(block, name);
            // A listed block that is gone or has no run of this name means the index no longer
            // matches the document.
            lost = lost || runs.isEmpty();
            // From the last run back, so the earlier runs keep their places.
            for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
                cursor.setPosition(block.position() + run->start);
                cursor.setPosition(block.position() + run->start + run->length, QTextCursor::KeepAnchor);
                // Each run is replaced in its own format, so the name, the part and any styling
                // stay with the new text.
                cursor.insertText(shown, run->format);
                ++count;
            }
        }
        cursor.endEditBlock();
        if (!lost)
            return count;
        // The index no longer matched the document: look again once, from scratch.
        m_stale = true;
    }
    // When both passes found a mismatch, the result is 0.
    return 0;
}

QStringList MergeFieldIndex::fieldTexts(const QString &name)
{
    QStringList texts;
    const QList<QTextBlock> *blocks = blocksOf(name);
    if (!blocks)
        return texts;
    QSet<int> done;
    for (const QTextBlock &block : *blocks) {
        if (!block.isValid() || done.contains(block.fragmentIndex()))
            continue;
        done.insert(block.fragmentIndex());
        for (const Run &run : runsIn(block, name))
            texts << ShownText(block.text().mid(run.start, run.length));
    }
    return texts;
}

QStringList MergeFieldIndex::fieldNames()
{
    if (m_stale)
        rebuild();
    return m_index.keys();
}

QList<MergeFieldIndex::Run> MergeFieldIndex::runsIn(const QTextBlock &block, const QString &name)
{
    QList<Run> runs;
    const int base = block.position();
    int lastEnd = -1;
    int lastPart = -1;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (FieldName(format) != name) {
            lastEnd = -1;
            continue;
        }
        const int part = format.intProperty(PartProperty);
        // Fragments that touch and share the name and part form one run; a different part starts a
        // new run even when it touches.
        if (lastEnd == fragment.position() && part == lastPart) {
            runs.last().length += fragment.length();
        } else {
            // Run starts are stored relative to the block, so they stay valid while the text
            // before the block changes.
            runs.append({fragment.position() - base, fragment.length(), format});
        }
        lastEnd = fragment.position() + fragment.length();
        lastPart = part;
    }
    return runs;
}

void MergeFieldIndex::note(const QString &name, const QTextBlock &block)
{
    // A stale index is rebuilt in full on the next look-up, so noting would be wasted.
    if (m_stale)
        return;   // the next look-up walks the document anyway
    QList<QTextBlock> &blocks = m_index[name];
    if (blocks.isEmpty() || blocks.last() != block)
        blocks.append(block);
}

void MergeFieldIndex::rebuild()
{
    m_index.clear();
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QString name = FieldName(it.fragment().charFormat());
            if (name.isEmpty())
                continue;
            QList<QTextBlock> &blocks = m_index[name];
            if (blocks.isEmpty() || blocks.last() != block)
                blocks.append(block);
        }
    }
    m_stale = false;
}

const QList<QTextBlock> *MergeFieldIndex::blocksOf(const QString &name)
{
    if (m_stale)
        rebuild();
    const auto found = m_index.constFind(name);
    return found == m_index.constEnd() ? nullptr : &found.value();
}

void MergeFieldIndex::onContentsChange()
{
    // Only changes made outside this class's own edits make the index stale.
    if (!m_editing)
        m_stale = true;
}
