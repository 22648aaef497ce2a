/*
 * The note window edits the shared gobjNote. Form_Load reads the row and shows its text, colour
 * and date only in editing mode; a new note starts empty on the yellow background. Closing goes
 * through Form_QueryUnload, which writes with Update or Save and then refills frmNoteList. m_saved
 * lets Form_Unload skip a second write after a close that already saved.
 */
#include "notes/frmNote.h"

#include "common/DateText.h"
#include "notes/NoteColors.h"
#include "notes/cNote.h"
#include "notes/frmNoteList.h"
#include "platform/Clock.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>

frmNote::frmNote()
    : Form(QStringLiteral("frmNote"))
{
    setWindowTitle(QStringLiteral("Note"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(TwipsToPixels(4680), TwipsToPixels(3195));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    txtContent = new QPlainTextEdit(this);
    WrapLongRunsAnywhere(txtContent);
    txtContent->setObjectName(QStringLiteral("txtContent"));
    txtContent->setFrameShape(QFrame::NoFrame);
    QPalette designed = txtContent->palette();
    // The new-note background; LoadNoteFields replaces it for a stored note.
    designed.setColor(QPalette::Base, NoteColors::Background(QStringLiteral("yellow")));
    txtContent->setPalette(designed);
    // Needed for the Esc handling in eventFilter.
    txtContent->installEventFilter(this);
    layout->addWidget(txtContent, 1);
    sbNote = new QStatusBar(this);
    sbNote->setObjectName(QStringLiteral("sbNote"));
    sbNote->setSizeGripEnabled(true);
    m_datePanel = new QLabel(sbNote);
    m_datePanel->setObjectName(QStringLiteral("sbNotePanel1"));
    sbNote->addWidget(m_datePanel, 1);
    layout->addWidget(sbNote);
}

void frmNote::Form_Load()
{
    DialogPlacement::CentreOnMainWindow(this);
    // A new note skips Load, so the fields of the last note stay in gobjNote until Validate
    // overwrites text and date.
    if (gobjNote && gobjNote->EditingMode) {
        gobjNote->Load();
        LoadNoteFields();
    }
}

void frmNote::LoadNoteFields()
{
    QPalette colours = txtContent->palette();
    colours.setColor(QPalette::Base, NoteColors::Background(gobjNote->color));
    // Only blue sets a text colour; the other colours keep the palette's own text colour.
    if (const std::optional<QColor> text = NoteColors::Text(gobjNote->color))
        colours.setColor(QPalette::Text, *text);
    txtContent->setPalette(colours);
    SetLongPlainText(txtContent, gobjNote->Content);
    m_datePanel->setText(gobjNote->NoteDate ? DateText::General(*gobjNote->NoteDate) : QString());
    // The title is the start of the text as ShownStart cuts it, the same label the notes list
    // shows.
    setWindowTitle(ShownStart(gobjNote->Content));
}

bool frmNote::Validate()
{
    try {
        gobjNote->Content = LongPlainText(txtContent);
        // The date is the moment of each save, not of creation, so every save moves it.
        gobjNote->NoteDate = Clock::Now();
        return true;
    } catch (...) {
        ReportError(QStringLiteral("Validate"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

bool frmNote::SaveNote()
{
    // An empty note is no note: nothing is created, and a stored note keeps its text.
    if (!gobjNote || LongPlainText(txtContent).trimmed().isEmpty()) {
        // Marked saved so that Form_Unload does not try again.
        m_saved = true;
        return true;
    }
    if (!Validate())
        return false;
    // EditingMode picks a rewrite of EditingID or the insert of a new row.
    const qint32 result = gobjNote->EditingMode ? gobjNote->Update() : gobjNote->Save();
    if (result != 0)
        return false;
    m_saved = true;
    // The list is refilled only after a successful write.
    Forms::get<frmNoteList>()->MakeLvwContents();
    return true;
}

bool frmNote::Form_QueryUnload()
{
    // SaveNote's result as is: false cancels the close.
    return SaveNote();
}

void frmNote::Form_Unload()
{
    // Unloaded by code, without the user's close: saved all the same, as far as the archive allows.
    if (!m_saved)
        SaveNote();
}

bool frmNote::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees Esc before the text box does.
    if (watched == txtContent && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Closing by Esc takes the same path, and the same save, as the close box.
        close();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmNote::keyPressEvent(QKeyEvent *event)
{
    // Esc while the focus is outside the text box.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    Form::keyPressEvent(event);
}
