#include "platform/ui/LongParagraphs.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// What the editors' setPlainText() takes for the end of a paragraph ("\r\n" counting as one).
constexpr char16_t kParagraphEnds[] = {u'\n', u'\r', u'\u2029', u'\uFDD0', u'\uFDD1'};

// The line breaks put between the pieces of a document. Each is held by two cursors, one before
// it and one after it, which the document moves along with every change: they stay one apart
// while the break stands, and once it has been deleted (by the user, or by setting a new text)
// they never are again, whatever is typed there later. So a break the user types, or brings back
// with Undo, is the user's own and stays in the text.
class PieceBreaks : public QObject
{
public:
    static constexpr const char *kName = "qv_pieceBreaks";

    PieceBreaks(QTextDocument *document, const QList<int> &positions) : QObject(document), m_document(document)
    {
        setObjectName(QLatin1String(kName));
        m_breaks.reserve(positions.size());
        // Inside an edit block a cursor put somewhere does not lay out the paragraph there to
        // learn its column, which for every piece would lay out the whole text.
        QTextCursor edit(document);
        edit.beginEditBlock();
        for (const int at : positions) {
            QTextCursor before(document);
            before.setPosition(at);
            QTextCursor after(document);
            after.setPosition(at + 1);
            after.setKeepPositionOnInsert(true);
            m_breaks.push_back({before, after});
        }
        edit.endEditBlock();
    }

    static PieceBreaks *Of(const QTextDocument *document)
    {
        return document->findChild<PieceBreaks *>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
    }

    // The positions of the breaks still standing, in order.
    QList<int> Standing() const
    {
        QList<int> at;
        for (const auto &[before, after] : m_breaks) {
            if (after.position() - before.position() == 1
                && m_document->characterAt(before.position()) == QChar::ParagraphSeparator)
                at.append(before.position());
        }
        std::sort(at.begin(), at.end());
        return at;
    }

private:
    QTextDocument *m_document;
    std::vector<std::pair<QTextCursor, QTextCursor>> m_breaks;
};

// The breaks between pieces still standing in the document, in order; none when it was set
// without pieces.
QList<int> StandingBreaks(const QTextDocument *document)
{
    const PieceBreaks *breaks = PieceBreaks::Of(document);
    return breaks ? breaks->Standing() : QList<int>();
}

void Forget(QTextDocument *document)
{
    delete PieceBreaks::Of(document);
}

// Breaks put in or taken out as the document was set: no step the user can undo, and no change.
class Unrecorded
{
public:
    explicit Unrecorded(QTextDocument *document)
        : m_document(document), m_undo(document->isUndoRedoEnabled()), m_modified(document->isModified())
    {
        m_document->setUndoRedoEnabled(false);
    }
    ~Unrecorded()
    {
        m_document->setUndoRedoEnabled(m_undo);
        m_document->setModified(m_modified);
    }
    Unrecorded(const Unrecorded &) = delete;
    Unrecorded &operator=(const Unrecorded &) = delete;

private:
    QTextDocument *m_document;
    bool m_undo;
    bool m_modified;
};

// Deletes the breaks at these positions, in order, in one edit.
void DeleteBreaks(QTextDocument *document, const QList<int> &at)
{
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (qsizetype i = at.size() - 1; i >= 0; --i) {
        cursor.setPosition(at[i]);
        cursor.deleteChar();
    }
    cursor.endEditBlock();
}

template <typename Editor>
void SetPlain(Editor *editor, const QString &text)
{
    QTextDocument *document = editor->document();
    Forget(document);
    const QList<qsizetype> starts = PieceStarts(text);
    if (starts.isEmpty()) {
        editor->setPlainText(text);
        return;
    }
    // The text with a line break before each piece, and where each break falls in the document,
    // in which "\r\n" takes one position.
    QString shown;
    shown.reserve(text.size() + starts.size());
    QList<int> breaks;
    breaks.reserve(starts.size());
    qsizetype from = 0;
    qsizetype pairs = 0;
    for (const qsizetype start : starts) {
        const QStringView part = QStringView(text).mid(from, start - from);
        pairs += part.count(u"\r\n");
        shown.append(part).append(u'\n');
        breaks.append(int(shown.size() - 1 - pairs));
        from = start;
    }
    shown.append(QStringView(text).mid(from));
    editor->setPlainText(shown);
    new PieceBreaks(document, breaks);
}

} // namespace

QList<qsizetype> PieceStarts(QStringView text, qsizetype pieceLength)
{
    QList<qsizetype> starts;
    // The paragraph ends are found by Qt's searches, one per kind of end: a loop of our own over
    // every character of megabytes takes seconds in a build without optimisation.
    qsizetype next[std::size(kParagraphEnds)];
    for (size_t k = 0; k < std::size(kParagraphEnds); ++k)
        next[k] = text.indexOf(QChar(kParagraphEnds[k]));
    qsizetype paragraph = 0;
    for (;;) {
        qsizetype end = text.size();
        for (const qsizetype at : next) {
            if (at >= 0)
                end = std::min(end, at);
        }
        qsizetype at = paragraph;
        while (end - paragraph > kLongParagraphLength && end - at > pieceLength) {
            qsizetype cut = at + pieceLength;
            const qsizetype reach = pieceLength / 8;
            const QStringView tail = text.mid(cut - reach, reach);
            const qsizetype blank = std::max(tail.lastIndexOf(u' '), tail.lastIndexOf(u'\t'));
            if (blank >= 0) {
                cut = cut - reach + blank + 1;
            } else {
                while (cut > at + 1 && (text[cut].isLowSurrogate() || text[cut].isMark()))
                    --cut;
            }
            starts.append(cut);
            at = cut;
        }
        if (end == text.size())
            break;
        paragraph = end + 1;
        for (size_t k = 0; k < std::size(kParagraphEnds); ++k) {
            if (next[k] == end)
                next[k] = text.indexOf(QChar(kParagraphEnds[k]), paragraph);
        }
    }
    return starts;
}

void SetLongPlainText(QPlainTextEdit *editor, const QString &text)
{
    SetPlain(editor, text);
}

void SetLongPlainText(QTextEdit *editor, const QString &text)
{
    SetPlain(editor, text);
}

void SetLongHtml(QTextEdit *editor, const QString &html)
{
    Forget(editor->document());
    editor->setHtml(html);
    BreakLongParagraphs(editor->document());
}

void BreakLongParagraphs(QTextDocument *document)
{
    JoinLongParagraphs(document);
    QList<int> positions;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        if (block.length() - 1 <= kLongParagraphLength)
            continue;
        for (const qsizetype start : PieceStarts(block.text()))
            positions.append(block.position() + int(start));
    }
    if (positions.isEmpty())
        return;
    {
        const Unrecorded quiet(document);
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        for (qsizetype i = positions.size() - 1; i >= 0; --i) {
            cursor.setPosition(positions[i]);
            cursor.insertBlock();
        }
        cursor.endEditBlock();
    }
    for (qsizetype i = 0; i < positions.size(); ++i)
        positions[i] += int(i);
    new PieceBreaks(document, positions);
}

void JoinLongParagraphs(QTextDocument *document)
{
    const QList<int> at = StandingBreaks(document);
    Forget(document);
    if (at.isEmpty())
        return;
    const Unrecorded quiet(document);
    DeleteBreaks(document, at);
}

std::unique_ptr<QTextDocument> JoinedCopy(const QTextDocument *document)
{
    std::unique_ptr<QTextDocument> copy(document->clone());
    const QList<int> at = StandingBreaks(document);
    // A copy whose positions differ from the document (they never should) keeps its breaks
    // rather than join the wrong paragraphs.
    for (const int position : at) {
        if (copy->characterAt(position) != QChar::ParagraphSeparator)
            return copy;
    }
    DeleteBreaks(copy.get(), at);
    return copy;
}

QString JoinedPlainText(const QTextDocument *document)
{
    const QString all = document->toPlainText();
    const QList<int> at = StandingBreaks(document);
    if (at.isEmpty())
        return all;
    // A position of the document is the same offset into its plain text.
    QString joined;
    joined.reserve(all.size());
    qsizetype from = 0;
    for (const int position : at) {
        joined.append(QStringView(all).mid(from, position - from));
        from = position + 1;
    }
    joined.append(QStringView(all).mid(from));
    return joined;
}

QString LongPlainText(const QPlainTextEdit *editor)
{
    return JoinedPlainText(editor->document());
}

QString LongPlainText(const QTextEdit *editor)
{
    return JoinedPlainText(editor->document());
}

QString LongHtml(const QTextEdit *editor)
{
    const QTextDocument *document = editor->document();
    if (StandingBreaks(document).isEmpty())
        return document->toHtml();
    // Joined in a copy: joining in the editor's own document would lay the whole paragraph out.
    return JoinedCopy(document)->toHtml();
}
