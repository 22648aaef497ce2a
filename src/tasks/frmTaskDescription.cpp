// The task card's description editor: its tool bar, the font lists, opening a file, printing,
// and the splitter bar under it.
#include "tasks/frmTask.h"

#include "platform/ErrorReport.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/PrintToFile.h"
#include "platform/ui/UiHelpers.h"
#include "tasks/TaskDescription.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QLayout>
#include <QMouseEvent>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>

namespace {

// 13 millimetres in the document's pixels.
qreal IndentStep()
{
    // 13 / 25.4 inches at 96 pixels per inch is about 49.1 pixels. Indent adds this to a
    // paragraph's left margin and Outdent subtracts it.
    return 13.0 / 25.4 * 96.0;
}

// Finds the action by the object name buildDescriptionToolBar gives it, "tbToolBarNote." plus the
// key, so the key must be spelled as in that table. With no matching action the result is null.
QAction *Button(QToolBar *bar, const QString &key)
{
    return bar->findChild<QAction *>(QStringLiteral("tbToolBarNote.") + key);
}

// Whether every character of the selection (the caret's format without one) has the attribute.
template <class Test>
bool WholeSelection(const QTextCursor &cursor, Test test)
{
    if (!cursor.hasSelection())
        return test(cursor.charFormat());
    QTextCursor walk(cursor.document());
    // A cursor's character format is that of the character just before it, so positions start+1
    // through end read each selected character once. For a selection from 3 to 6, positions 4, 5
    // and 6 are checked, meaning characters 3, 4 and 5.
    for (int pos = cursor.selectionStart() + 1; pos <= cursor.selectionEnd(); ++pos) {
        walk.setPosition(pos);
        if (!test(walk.charFormat()))
            return false;
    }
    return true;
}

// The mirror of WholeSelection: true when no selected character, or the caret's format, has the
// attribute. A mixed selection makes both functions return false, and tbToolBarNote_ButtonClick
// reads that as "leave the text alone".
template <class Test>
bool NoneOfSelection(const QTextCursor &cursor, Test test)
{
    if (!cursor.hasSelection())
        return !test(cursor.charFormat());
    QTextCursor walk(cursor.document());
    for (int pos = cursor.selectionStart() + 1; pos <= cursor.selectionEnd(); ++pos) {
        walk.setPosition(pos);
        if (test(walk.charFormat()))
            return false;
    }
    return true;
}

// The alignment of every paragraph the selection touches, or nothing when they differ.
std::optional<Qt::Alignment> SelectionAlignment(const QTextCursor &cursor)
{
    QTextDocument *doc = cursor.document();
    QTextBlock block = doc->findBlock(cursor.selectionStart());
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    // Only the horizontal bits are compared, so vertical flags never make two paragraphs differ.
    // When all paragraphs agree, the first one's value is returned.
    const Qt::Alignment first = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    // Walks from the paragraph holding the selection's start to the one holding its end. Without a
    // selection both are the caret's paragraph and the loop runs once.
    for (; block.isValid(); block = block.next()) {
        if ((block.blockFormat().alignment() & Qt::AlignHorizontal_Mask) != first)
            return std::nullopt;
        if (block == last)
            break;
    }
    return first;
}

} // namespace

void frmTask::setLegacyDescription(const QString &stored)
{
    // The stored text is kept only when IsLegacyRtf accepts it, so descriptionValue can hand it
    // back untouched until the description changes. Clearing the flag restarts that tracking for
    // each loaded task.
    m_legacyDescription = TaskDescription::IsLegacyRtf(stored) ? stored : QString();
    m_descriptionEdited = false;
    TaskDescription::Show(rtfDescription, stored);
}

QString frmTask::descriptionValue() const
{
    // An unedited legacy description is saved back exactly as it came, without conversion. Once
    // m_descriptionEdited is set (OpenFile sets it), the editor's content goes out as LongHtml.
    if (!m_legacyDescription.isEmpty() && !m_descriptionEdited)
        return m_legacyDescription;
    return LongHtml(rtfDescription);
}

QString frmTask::descriptionPlainText() const
{
    return LongPlainText(rtfDescription);
}

void frmTask::fillFontLists()
{
    cmbFontName->clear();
    cmbFontName->addItems(QFontDatabase::families());
    cmbFontSize->clear();
    // Adds sizes 5 to 72, each shown with a leading space and carrying the plain number as item
    // data, which cmbFontSize_Click reads.
    for (int size = 5; size <= 72; ++size)
        cmbFontSize->addItem(QStringLiteral(" ") + QString::number(size), size);
    const QFont font = rtfDescription->currentFont();
    const int name = cmbFontName->findText(font.family());
    if (name >= 0)
        cmbFontName->setCurrentIndex(name);
    // Index 5 is size 10 (5, 6, 7, 8, 9, 10). It stays chosen when the font's size isn't in the
    // list, for example a negative point size or one below 5.
    cmbFontSize->setCurrentIndex(5);   // " 10"
    // The point size is truncated to match the integer data, so 10.5 points finds the item for 10.
    const int size = cmbFontSize->findData(static_cast<int>(font.pointSizeF()));
    if (size >= 0)
        cmbFontSize->setCurrentIndex(size);
}

void frmTask::rtfDescription_SelChange()
{
    const QTextCursor cursor = rtfDescription->textCursor();
    // While a new text is being set the editor has no cursor yet; it reports the new one after.
    if (cursor.isNull())
        return;
    // Each style button shows checked only when the whole selection, or the caret's format, has
    // that attribute. A partly bold selection shows Bold unchecked.
    Button(tbToolBarNote, QStringLiteral("Bold"))
        ->setChecked(WholeSelection(cursor, [](const QTextCharFormat &f) { return f.fontWeight() >= QFont::Bold; }));
    Button(tbToolBarNote, QStringLiteral("Italic"))
        ->setChecked(WholeSelection(cursor, [](const QTextCharFormat &f) { return f.fontItalic(); }));
    Button(tbToolBarNote, QStringLiteral("Underline"))
        ->setChecked(WholeSelection(cursor, [](const QTextCharFormat &f) { return f.fontUnderline(); }));
    const std::optional<Qt::Alignment> align = SelectionAlignment(cursor);
    // An alignment of 0, meaning none was set on the paragraph, counts as left.
    const bool left = align && (*align == Qt::AlignLeft || *align == Qt::AlignLeading || *align == 0);
    Button(tbToolBarNote, QStringLiteral("Align Left"))->setChecked(left);
    Button(tbToolBarNote, QStringLiteral("Center"))->setChecked(align && *align == Qt::AlignHCenter);
    Button(tbToolBarNote, QStringLiteral("Align Right"))
        ->setChecked(align && (*align == Qt::AlignRight || *align == Qt::AlignTrailing));
    const QString family = cursor.charFormat().font().family();
    // The font boxes change only when every selected character shares the caret's family or size.
    // On a mixed selection they keep what they showed before.
    if (WholeSelection(cursor, [&](const QTextCharFormat &f) { return f.font().family() == family; }))
        cmbFontName->setEditText(family);
    const qreal size = cursor.charFormat().font().pointSizeF();
    if (WholeSelection(cursor, [&](const QTextCharFormat &f) { return f.font().pointSizeF() == size; }))
        cmbFontSize->setEditText(QStringLiteral(" ") + QString::number(size));
}

void frmTask::tbToolBarNote_ButtonClick(const QString &key)
{
    // Tool bar actions show nothing on an error; only opening a file reports one.
    try {
        QTextCursor cursor = rtfDescription->textCursor();
        // Applies an attribute only when the selection is uniform. If no character has it, apply
        // gets true and turns it on; if every character has it, apply gets false and turns it off;
        // a mixed selection is left unchanged. Without a selection exactly one test holds, so the
        // caret's format always flips.
        auto toggle = [&](auto has, auto apply) {
            const bool all = WholeSelection(cursor, has);
            const bool none = NoneOfSelection(cursor, has);
            if (all || none) {
                QTextCharFormat format;
                apply(format, none);
                rtfDescription->mergeCurrentCharFormat(format);
            }
        };
        if (key == QLatin1String("Color")) {
            if (const std::optional<QColor> color = CommonDialog::ShowColor(QString(), rtfDescription->textColor(), this))
                rtfDescription->setTextColor(*color);
        } else if (key == QLatin1String("Open")) {
            OpenFile();
        } else if (key == QLatin1String("Cut") || key == QLatin1String("Copy")) {
            // Only plain text reaches the clipboard, so Cut and Copy drop formatting. Paste
            // inserts the clipboard's plain text in the caret's format.
            QApplication::clipboard()->setText(cursor.selection().toPlainText());
            if (key == QLatin1String("Cut"))
                rtfDescription->textCursor().removeSelectedText();
        } else if (key == QLatin1String("Paste")) {
            rtfDescription->textCursor().insertText(QApplication::clipboard()->text());
        } else if (key == QLatin1String("Bold")) {
            toggle([](const QTextCharFormat &f) { return f.fontWeight() >= QFont::Bold; },
                   [](QTextCharFormat &f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
        } else if (key == QLatin1String("Italic")) {
            toggle([](const QTextCharFormat &f) { return f.fontItalic(); },
                   [](QTextCharFormat &f, bool on) { f.setFontItalic(on); });
        } else if (key == QLatin1String("Underline")) {
            toggle([](const QTextCharFormat &f) { return f.fontUnderline(); },
                   [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); });
        } else if (key == QLatin1String("Align Left")) {
            // AlignAbsolute keeps left meaning the left edge even in right-to-left text, where
            // plain AlignLeft would mean the right edge.
            rtfDescription->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        } else if (key == QLatin1String("Center")) {
            rtfDescription->setAlignment(Qt::AlignHCenter);
        } else if (key == QLatin1String("Align Right")) {
            rtfDescription->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        } else if (key == QLatin1String("Bullets")) {
            QTextList *list = cursor.currentList();
            // The selection counts as bulleted only when the caret's list is a disc list and both
            // the first and last selected paragraphs belong to that same list. Anything else,
            // including a numbered list, gets a new disc list.
            const bool allBulleted = list && list->format().style() == QTextListFormat::ListDisc
                                     && rtfDescription->document()->findBlock(cursor.selectionEnd()).textList() == list
                                     && rtfDescription->document()->findBlock(cursor.selectionStart()).textList() == list;
            if (allBulleted) {
                QTextDocument *doc = rtfDescription->document();
                QTextBlock block = doc->findBlock(cursor.selectionStart());
                const QTextBlock last = doc->findBlock(cursor.selectionEnd());
                for (; block.isValid(); block = block.next()) {
                    // Each paragraph from the first to the last selected one leaves the list, and
                    // its list indent and hanging indent are cleared so the text returns to the
                    // margin.
                    list->remove(block);
                    QTextCursor at(block);
                    QTextBlockFormat format = block.blockFormat();
                    format.setIndent(0);
                    format.setTextIndent(0);   // the hanging indent of the bullets
                    at.setBlockFormat(format);
                    if (block == last)
                        break;
                }
                // The check is set here by hand, and the re-sync below skips Bullets so this state
                // stands.
                Button(tbToolBarNote, key)->setChecked(false);
            } else {
                cursor.createList(QTextListFormat::ListDisc);
                Button(tbToolBarNote, key)->setChecked(true);
            }
        } else if (key == QLatin1String("Outdent") || key == QLatin1String("Indent")) {
            // Every paragraph the selection touches moves by one IndentStep. For example,
            // outdenting a 30-pixel margin gives max(0, 30 - 49.1) = 0.
            const qreal step = key == QLatin1String("Indent") ? IndentStep() : -IndentStep();
            QTextDocument *doc = rtfDescription->document();
            QTextBlock block = doc->findBlock(cursor.selectionStart());
            const QTextBlock last = doc->findBlock(cursor.selectionEnd());
            for (; block.isValid(); block = block.next()) {
                QTextCursor at(block);
                QTextBlockFormat format = block.blockFormat();
                // Outdenting stops at the margin.
                format.setLeftMargin(std::max<qreal>(0, format.leftMargin() + step));
                at.setBlockFormat(format);
                if (block == last)
                    break;
            }
        } else if (key == QLatin1String("Print")) {
            printDescription();
        }
        // A checkable action flips its own check when triggered, so for style and alignment keys
        // the checks are read again from the text. After Bold on a mixed selection, which changes
        // nothing, Bold returns to unchecked.
        if (key == QLatin1String("Bold") || key == QLatin1String("Italic") || key == QLatin1String("Underline")
            || key.startsWith(QLatin1String("Align")) || key == QLatin1String("Center"))
            rtfDescription_SelChange();
        else if (QAction *button = Button(tbToolBarNote, key); button && button->isCheckable() && key != QLatin1String("Bullets"))
            button->setChecked(false);
    } catch (...) {
    }
}

// Merges only the family, so other attributes stay. With a selection it applies to the selected
// text; otherwise it applies to the caret's format for what is typed next.
void frmTask::cmbFontName_Click()
{
    QTextCharFormat format;
    format.setFontFamilies({cmbFontName->currentText()});
    rtfDescription->mergeCurrentCharFormat(format);
}

void frmTask::cmbFontSize_Click()
{
    // Reads the item's data rather than its text, which carries a leading space. When the current
    // entry has no number, toInt gives 0 and nothing changes.
    const int size = cmbFontSize->currentData().toInt();
    if (size <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(size);
    rtfDescription->mergeCurrentCharFormat(format);
}

void frmTask::OpenFile()
{
    try {
        const std::optional<QString> path =
            CommonDialog::ShowOpen(QStringLiteral("Apri "), QStringLiteral("All Files (*.*) |*.*"), QString(), QString(), this);
        // A cancelled dialog or an empty path leaves both the description and the edited flag as
        // they were.
        if (!path || path->isEmpty())
            return;
        // The whole file is read before the description is touched, so a failed read leaves it
        // alone.
        TaskDescription::OpenInto(rtfDescription, *path);
        // Marking the description edited makes descriptionValue return the new HTML instead of any
        // kept legacy text, and enableOK lets the card be saved.
        m_descriptionEdited = true;
        enableOK();
    } catch (...) {
        ReportError(QStringLiteral("OpenFile"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmTask::printDescription()
{
    QPrinter printer;
    const QTextCursor cursor = rtfDescription->textCursor();
    // With text selected, the print dialog opens with Selection as its range.
    if (cursor.hasSelection())
        printer.setPrintRange(QPrinter::Selection);
    if (!CommonDialog::ShowPrinter(printer, QStringLiteral("Stampa"), this))
        return;
    PrintToFile::RunReporting(printer, [&] {
        // The selection is copied into a temporary document so only that fragment is printed. The
        // choice rests on the cursor taken before the dialog opened.
        if (cursor.hasSelection()) {
            QTextDocument selection;
            QTextCursor(&selection).insertFragment(cursor.selection());
            selection.print(&printer);
        } else {
            rtfDescription->document()->print(&printer);
        }
        return true;
    }, this);
}

bool frmTask::hSplitter_Event(QEvent *event)
{
    // Handles the splitter bar's events. A press records where in the bar the pointer grabbed it
    // and darkens the bar, a move resizes the description live without limits, and the release
    // settles the bar within limits through placeSplitter. Mouse events are consumed; any other
    // event returns false and goes on.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_splitterDragging = true;
        m_splitterGrab = static_cast<QMouseEvent *>(event)->position().toPoint().y();
        hSplitter->setBackgroundRole(QPalette::Dark);
        return true;
    case QEvent::MouseMove:
        if (m_splitterDragging)
            setDescriptionBottom(splitterTopAt(static_cast<QMouseEvent *>(event)));
        return true;
    case QEvent::MouseButtonRelease: {
        m_splitterDragging = false;
        hSplitter->setBackgroundRole(QPalette::Button);
        placeSplitter(splitterTopAt(static_cast<QMouseEvent *>(event)));
        return true;
    }
    default:
        return false;
    }
}

// The lower limits are applied before the upper one, so on a card too short for both, the bottom
// limit wins. With the panel at y 150 and a 30-pixel tool bar, a drop at 100 rises to 180 unless
// the twips floor is higher.
void frmTask::placeSplitter(int top)
{
    // The bar stays 1000 twips from the card's top and bottom edges, and under the description's
    // tool bar, which the fields above leave lower than that.
    top = std::max({top, TwipsToPixels(1000), m_descriptionPanel->y() + tbToolBarNote->sizeHint().height()});
    top = std::min(top, height() - TwipsToPixels(1000));
    setDescriptionBottom(top);
}

// Maps the global pointer position into the card, so the result doesn't depend on which widget
// reported the event. Grabbed 3 pixels into the bar with the pointer at card y 400, the bar's top
// becomes 397.
int frmTask::splitterTopAt(const QMouseEvent *event) const
{
    // The bar follows the pointer where it was grabbed.
    return mapFromGlobal(event->globalPosition().toPoint()).y() - m_splitterGrab;
}

void frmTask::setDescriptionBottom(int splitterTop)
{
    const int gap = layout() ? layout()->spacing() : 0;
    // The panel ends one layout spacing above the bar. For a bar top of 397, spacing 6 and the
    // panel at y 150, the height is 241, and it is never below 0. Because the height is fixed, the
    // contacts list takes the remaining stretch.
    m_descriptionPanel->setFixedHeight(std::max(0, splitterTop - gap - m_descriptionPanel->y()));
}
