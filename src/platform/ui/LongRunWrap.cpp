#include "platform/ui/LongRunWrap.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

bool HasLongRun(QStringView text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (++run > kLongRunLength) {
            return true;
        }
    }
    return false;
}

namespace {

// Watches one editor's document and sets the editor's wrap mode before the document is laid
// out anew: Qt tells the document's own listeners of a change before its layout.
template <typename Editor>
class LongRunWatcher : public QObject
{
public:
    explicit LongRunWatcher(Editor *editor) : QObject(editor), m_editor(editor), m_ownMode(editor->wordWrapMode())
    {
        // A new document (QTextEdit::setDocument) is noticed by the first change it reports.
        connect(editor, &Editor::textChanged, this, [this] { follow(m_editor->document()); });
        follow(editor->document());
    }

private:
    void follow(QTextDocument *document)
    {
        if (document == m_document)
            return;
        if (m_document)
            disconnect(m_document, nullptr, this, nullptr);
        m_document = document;
        connect(document, &QTextDocument::contentsChange, this, &LongRunWatcher::changed);
        apply(longRunIn(document->firstBlock(), document->lastBlock()));
    }

    void changed(int from, int, int added)
    {
        QTextDocument *document = m_document;
        if (!document)
            return;
        const QTextBlock first = document->findBlock(from);
        QTextBlock last = document->findBlock(from + added);
        if (!last.isValid())
            last = document->lastBlock();
        const bool found = longRunIn(first, last);
        // Going back to word wrapping needs the whole text free of long runs: known when the
        // change replaced all of it (a text set anew), otherwise the mode stays until then.
        const bool wholeText = from == 0 && added >= document->characterCount() - 1;
        if (found || wholeText)
            apply(found);
    }

    static bool longRunIn(QTextBlock block, const QTextBlock &last)
    {
        for (; block.isValid(); block = block.next()) {
            if (block.length() > kLongRunLength && HasLongRun(block.text()))
                return true;
            if (block == last)
                break;
        }
        return false;
    }

    void apply(bool longRun)
    {
        const QTextOption::WrapMode mode = longRun ? QTextOption::WrapAnywhere : m_ownMode;
        if (m_editor->wordWrapMode() != mode)
            m_editor->setWordWrapMode(mode);
    }

    Editor *m_editor;
    QPointer<QTextDocument> m_document;
    QTextOption::WrapMode m_ownMode;
};

} // namespace

void WrapLongRunsAnywhere(QPlainTextEdit *editor)
{
    new LongRunWatcher<QPlainTextEdit>(editor);
}

void WrapLongRunsAnywhere(QTextEdit *editor)
{
    new LongRunWatcher<QTextEdit>(editor);
}
