/*
 * Builds the notes section: a blue title strip with an icon, over an icon-mode list that
 * MakeLvwContents refills from tab_note after every change. Each item carries its note id in
 * KeyRole, read back from its index with ItemKeyId. The commands copy that id and the mode into
 * the shared gobjNote before opening frmNote modally or calling its Delete and SetColor. Mouse
 * releases over the list switch the note commands of the main window's command bar on or off, and
 * a right release pops up the note menu.
 */
#include "notes/frmNoteList.h"

#include "common/ui/ListViewItems.h"
#include "notes/NoteColors.h"
#include "notes/cNote.h"
#include "notes/frmNote.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PlainToolTip.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/UiHelpers.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <functional>

namespace {

// Band names looked up in the main window's command bar, so they must match the names that bar
// uses.
const QString kNoteMenu = QStringLiteral("mnuNote");
const QString kColourMenu = QStringLiteral("mnuNoteColor");
// The five colour commands, switched on and off together in setPopUpTools.
const char *const kColourTools[] = {"miNoteColorYellow", "miNoteColorRed", "miNoteColorGreen", "miNoteColorBlue",
                                    "miNoteColorWhite"};

// The icon list, telling its window of each mouse release after it has chosen its item, and of
// each double click.
class NoteListWidget : public QListWidget
{
public:
    using QListWidget::QListWidget;
    std::function<void(Qt::MouseButton, const QPoint &)> mouseUp;
    std::function<void()> doubleClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The base handler runs first so that the window's handler already sees the selection this
        // click made.
        QListWidget::mouseReleaseEvent(event);
        if (mouseUp)
            mouseUp(event->button(), event->position().toPoint());
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // The callback gets no position; lvwNote_DblClick uses the point of the last release
        // before it instead.
        QListWidget::mouseDoubleClickEvent(event);
        if (doubleClick)
            doubleClick();
    }
};

} // namespace

frmNoteList::frmNoteList()
    : Form(QStringLiteral("frmNoteList"))
{
    setWindowTitle(QStringLiteral("Note"));

    imgFolderName = new QLabel(this);
    imgFolderName->setObjectName(QStringLiteral("imgFolderName"));
    imgFolderName->setStyleSheet(QStringLiteral(
        "#imgFolderName { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4a6fa5, stop:1 #8fb0d8); }"));
    lblFolderName = new QLabel(QStringLiteral(" Note"), this);
    lblFolderName->setObjectName(QStringLiteral("lblFolderName"));
    QFont title(QStringLiteral("Tahoma"));
    title.setPointSize(12);
    title.setBold(true);
    lblFolderName->setFont(title);
    lblFolderName->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblFolderName->setGeometry(TwipsRect(20, 20, 6000, 340));
    // The gradient label lies exactly under the title as its background; Form_Resize keeps both
    // the same width.
    imgFolderName->setGeometry(lblFolderName->geometry());
    picFolder = new QLabel(this);
    picFolder->setObjectName(QStringLiteral("picFolder"));
    picFolder->setFixedSize(TwipsToPixels(255), TwipsToPixels(255));
    picFolder->setPixmap(IconTheme::Icon("accessories-text-editor", QStyle::SP_FileIcon, this)
                             .pixmap(TwipsToPixels(255), TwipsToPixels(255)));
    picFolder->setStyleSheet(QStringLiteral("background: transparent;"));

    // Keyed by the five names, the only ones Shown returns, so every stored colour finds an icon.
    for (const QString &name : NoteColors::Names()) {
        imlLargeIcons.insert(name, NoteColors::Picture(name, 32));
        imlSmallIcons.insert(name, NoteColors::Picture(name, 16));
    }

    auto *list = new NoteListWidget(this);
    // The widget calls back into the window through these lambdas; they capture this, which is the
    // list's parent and so outlives it.
    list->mouseUp = [this](Qt::MouseButton button, const QPoint &pos) { lvwNote_MouseUp(button, pos); };
    list->doubleClick = [this] { lvwNote_DblClick(); };
    lvwNote = list;
    lvwNote->setObjectName(QStringLiteral("lvwNote"));
    lvwNote->setViewMode(QListView::IconMode);
    lvwNote->setIconSize(QSize(32, 32));
    lvwNote->setMovement(QListView::Static);
    lvwNote->setResizeMode(QListView::Adjust);
    lvwNote->setFlow(QListView::LeftToRight);
    lvwNote->setWrapping(true);
    lvwNote->setWordWrap(true);
    lvwNote->setTextElideMode(Qt::ElideRight);
    // A fixed cell of 1500 by 1100 twips per note; word wrap and right elision keep long labels
    // inside it.
    lvwNote->setGridSize(QSize(TwipsToPixels(1500), TwipsToPixels(1100)));
    // Extended selection lets Delete remove several notes at once, while modify and recolour take
    // one, picked by selectedItem.
    lvwNote->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwNote->setGeometry(TwipsRect(20, 380, 6000, 4000));
    // Lets eventFilter take Enter and Delete before the list handles them.
    lvwNote->installEventFilter(this);
}

void frmNoteList::Form_Load()
{
    // A section view that fills the main window, without control box.
    if (QMdiSubWindow *sub = mdiSubWindow()) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setWindowState(Qt::WindowMaximized);
    }
    MakeLvwContents();
    Form_Resize();
}

void frmNoteList::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmNoteList::Form_Resize()
{
    Guarded(QStringLiteral("Resize"), [this] {
        // Each width leaves a 40-twip gap on the right, and qMax keeps a window narrower than that
        // gap from giving negative sizes.
        const int gap = TwipsToPixels(40);
        const int w = width();
        const int h = height();
        lblFolderName->resize(qMax(0, w - gap), lblFolderName->height());
        imgFolderName->setGeometry(imgFolderName->x(), imgFolderName->y(), qMax(0, w - gap), lblFolderName->height());
        // The list runs from its own x to the gap; its height is the window's less the title
        // height and the gap.
        lvwNote->resize(qMax(0, w - lvwNote->x() - gap), qMax(0, h - lblFolderName->height() - gap));
        // The icon sits 240 twips in from the title's right end and one gap below its top; raise
        // puts it above its sibling widgets.
        picFolder->move(lblFolderName->width() - picFolder->width() - TwipsToPixels(240), lblFolderName->y() + gap);
        picFolder->raise();
    });
}

void frmNoteList::MakeLvwContents()
{
    try {
        lvwNote->clear();
        lvwNote->setViewMode(QListView::IconMode);
        // Every note in the archive's order; ShowNotes reads the columns by name, so this select
        // must bring color, content and noteID.
        ShowNotes(QStringLiteral("SELECT tab_note.* FROM tab_note  "));
        // Lays the icons out now rather than at the next layout pass.
        lvwNote->doItemsLayout();
    } catch (...) {
        ReportError(QStringLiteral("MakeLvwContents"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmNoteList::ShowNotes(const QString &sql)
{
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn, sql);
        while (q.next()) {
            // An unknown or empty colour shows the yellow icon, the same fallback the note window
            // uses.
            const QString colour = NoteColors::Shown(q.value(QStringLiteral("color")).toString());
            auto *item = new QListWidgetItem(imlLargeIcons.value(colour), ShownStart(q.value(QStringLiteral("content")).toString()), lvwNote);
            // The key is the id followed by " ItemID", for example "12 ItemID".
            item->setData(KeyRole, QString(QString::number(q.value(QStringLiteral("noteID")).toLongLong()) + QStringLiteral(" ItemID")));
            item->setData(TagRole, QStringLiteral("Note"));
            // The tooltip repeats the full label, which the grid cell may cut with an ellipsis.
            item->setToolTip(PlainToolTip(item->text()));
        }
    } catch (...) {
        ReportError(QStringLiteral("ShowNotes"), CurrentErrorDescription(std::current_exception()));
    }
}

QListWidgetItem *frmNoteList::selectedItem() const
{
    // The current item counts only while it is selected; otherwise the first selected item, or
    // none. After a release over empty space both are cleared, so nothing is found.
    QListWidgetItem *current = lvwNote->currentItem();
    if (current && current->isSelected())
        return current;
    const QList<QListWidgetItem *> selected = lvwNote->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void frmNoteList::NewNote()
{
    // Released before ShowModal so the busy cursor does not stay up while the note is edited.
    WaitCursor wait;
    // Only the mode changes; EditingID and the other fields keep the values of the last use.
    gobjNote->EditingMode = false;
    frmNote *note = Forms::createNew<frmNote>();
    wait.release();
    note->ShowModal();
}

void frmNoteList::ModifyNote()
{
    WaitCursor wait;
    QListWidgetItem *item = selectedItem();
    if (!item) {
        wait.release();
        // The cursor is restored before the box so it does not look busy.
        MsgBox(QStringLiteral("Attenzione: selezionare una nota da modificare!"), vbInformation);
        return;
    }
    gobjNote->EditingMode = true;
    // Form_Load of the new window reads the row through this id.
    gobjNote->EditingID = qint32(ItemKeyId(lvwNote->indexFromItem(item)));
    frmNote *note = Forms::createNew<frmNote>();
    wait.release();
    note->ShowModal();
}

void frmNoteList::DeleteNote()
{
    const QList<QListWidgetItem *> selected = lvwNote->selectedItems();
    if (selected.isEmpty())
        return;
    // No is the default button, so pressing Enter in the box keeps the notes.
    if (MsgBox(QStringLiteral("Vuoi cancellare dal sistema le note selezionate ? "), vbYesNo | vbQuestion | vbDefaultButton2,
               QStringLiteral("Conferma eliminazione "))
        != vbYes)
        return;
    QStringList ids;
    // Builds "12, 5, 7", the form cNote::Delete parses.
    for (QListWidgetItem *item : selected)
        ids << QString::number(ItemKeyId(lvwNote->indexFromItem(item)));
    gobjNote->Delete(ids.join(QStringLiteral(", ")));
    // Rebuilt even when Delete reported a failure.
    MakeLvwContents();
}

void frmNoteList::SetColor(const QString &strColor)
{
    QListWidgetItem *item = selectedItem();
    if (!item) {
        // With nothing selected the failure is reported and nothing is written.
        ReportError(QStringLiteral("SetColor"), QStringLiteral("nessuna nota selezionata"));
        return;
    }
    // Overwrites EditingID and color in the shared gobjNote, so the next new note takes this
    // colour.
    gobjNote->EditingID = qint32(ItemKeyId(lvwNote->indexFromItem(item)));
    gobjNote->color = strColor;
    // strColor is written as given; a name outside the five is later shown as yellow.
    gobjNote->SetColor();
    MakeLvwContents();
}

bool frmNoteList::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses on the list go to lvwNote_KeyDown first; keys it does not take reach the list as
    // usual.
    if (watched == lvwNote && event->type() == QEvent::KeyPress && lvwNote_KeyDown(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return Form::eventFilter(watched, event);
}

bool frmNoteList::lvwNote_KeyDown(int key)
{
    // Both Return and the keypad Enter open the note.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ModifyNote();
        return true;
    }
    if (key == Qt::Key_Delete) {
        DeleteNote();
        return true;
    }
    return false;
}

void frmNoteList::lvwNote_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    // Kept for lvwNote_DblClick, which has no position of its own.
    m_release = pos;
    const bool itemThere = lvwNote->itemAt(pos) != nullptr;
    // A release over empty space drops the selection and disables the item commands, so the menu
    // then offers only New.
    if (!itemThere) {
        setPopUpTools(false);
        lvwNote->clearSelection();
        lvwNote->setCurrentItem(nullptr);
        if (button == Qt::RightButton && MainShell())
            MainShell()->ActiveBar21()->band(kNoteMenu)->popUp();
        return;
    }
    // A middle or other button over an item changes no command state and pops up nothing.
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    setPopUpTools(true);
    if (button == Qt::RightButton && MainShell())
        MainShell()->ActiveBar21()->band(kNoteMenu)->popUp();
}

void frmNoteList::lvwNote_DblClick()
{
    // A double click on an item opens it; on empty space it starts a new note.
    if (lvwNote->itemAt(m_release))
        ModifyNote();
    else
        NewNote();
}

void frmNoteList::setPopUpTools(bool itemThere)
{
    // Without a main shell there is no command bar to change.
    if (!MainShell())
        return;
    CommandBar *bar = MainShell()->ActiveBar21();
    // New stays enabled whatever lies under the mouse; modify, delete and the colour submenu
    // follow itemThere.
    bar->tool(kNoteMenu, QStringLiteral("miNoteNew"))->setEnabled(true);
    for (const char *name : {"miNoteModify", "miNoteDelete", "mnuNoteColor"})
        bar->tool(kNoteMenu, QString::fromLatin1(name))->setEnabled(itemThere);
    for (const char *name : kColourTools)
        bar->tool(kColourMenu, QString::fromLatin1(name))->setEnabled(itemThere);
}
