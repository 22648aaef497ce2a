/*
 * The mailing-lists section window shows a gradient title band over a three-column list that
 * MailingListStore fills. Mouse-up, double-click, Enter and Delete arrive through ListViewEvents.
 * They lead to the New, Modify and Delete commands and to the mnuMailingList pop-up of the main
 * shell's command bar. Modify sets gobjViewFilter->EditingMode and leaves the chosen list as this
 * window's current item; the member editor reads both when it loads. After a save, the editor
 * calls MakeLvwContents to refill this list.
 */
#include "mail/outbox/frmMailingList.h"

#include "common/modCommon.h"
#include "common/ui/ListDeletion.h"
#include "common/ui/ListViewEvents.h"
#include "common/ui/ListViewItems.h"
#include "contacts/store/cViewFilter.h"
#include "mail/outbox/MailingListStore.h"
#include "mail/outbox/frmMailingListMembers.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QMdiSubWindow>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

frmMailingList::frmMailingList()
    : Form(QStringLiteral("frmMailingList"))
{
    setWindowTitle(QStringLiteral("Mailing List"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(TwipsToPixels(20), TwipsToPixels(20), TwipsToPixels(20), TwipsToPixels(20));
    layout->setSpacing(0);

    imgFolderName = new QLabel(this);
    imgFolderName->setObjectName(QStringLiteral("imgFolderName"));
    imgFolderName->setStyleSheet(QStringLiteral(
        "#imgFolderName { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4a6fa5, stop:1 #8fb0d8); }"));
    // The band is 340 twips high, and its label and icon are laid out inside it by the band
    // layout.
    imgFolderName->setFixedHeight(TwipsToPixels(340));
    auto *band = new QHBoxLayout(imgFolderName);
    // The 240-twip right margin keeps the icon off the band's right edge.
    band->setContentsMargins(0, 0, TwipsToPixels(240), 0);
    lblFolderName = new QLabel(QStringLiteral(" Mailing List"), imgFolderName);
    lblFolderName->setObjectName(QStringLiteral("lblFolderName"));
    QFont title(QStringLiteral("Tahoma"));
    title.setPointSize(12);
    title.setBold(true);
    lblFolderName->setFont(title);
    lblFolderName->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    band->addWidget(lblFolderName, 1);
    picFolder = new QLabel(imgFolderName);
    picFolder->setObjectName(QStringLiteral("picFolder"));
    picFolder->setFixedSize(TwipsToPixels(255), TwipsToPixels(255));
    picFolder->setPixmap(IconTheme::Icon("mail-message-new", QStyle::SP_DirIcon, this)
                             .pixmap(TwipsToPixels(255), TwipsToPixels(255)));
    band->addWidget(picFolder);
    layout->addWidget(imgFolderName);

    lvwItem = new QTreeWidget(this);
    ShownStartDelegate::Install(lvwItem);
    lvwItem->setObjectName(QStringLiteral("lvwItem"));
    lvwItem->setRootIsDecorated(false);
    lvwItem->setAllColumnsShowFocus(true);
    lvwItem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The columns take their shares of the width; the last one does not grab the rest.
    lvwItem->header()->setStretchLastSection(false);
    layout->addWidget(lvwItem, 1);

    m_events = new ListViewEvents(lvwItem);
    // itemFromIndex gives null for a release on empty space; lvwItem_MouseUp uses that to tell a
    // row click from a click beside the rows.
    connect(m_events, &ListViewEvents::mouseUp, this,
            [this](Qt::MouseButton button, const QModelIndex &item) { lvwItem_MouseUp(button, lvwItem->itemFromIndex(item)); });
    connect(m_events, &ListViewEvents::doubleClicked, this, [this](const QModelIndex &item) {
        // A double-click on a row opens that list, while one on empty space starts a new list.
        if (item.isValid())
            ModifyMailingList();
        else
            NewMailingList();
    });
    connect(m_events, &ListViewEvents::enterPressed, this, [this] { lvwItem_KeyDown(Qt::Key_Return); });
    connect(m_events, &ListViewEvents::deletePressed, this, [this] { lvwItem_KeyDown(Qt::Key_Delete); });
}

void frmMailingList::Form_Load()
{
    // A section view that fills the main window, without control box.
    if (QMdiSubWindow *sub = mdiSubWindow()) {
        // Keeps only the title bar, with no minimise, maximise or close buttons, and fills the MDI
        // area.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setWindowState(Qt::WindowMaximized);
    }
    // The columns are made before the rows, and MakeColumns sizes them against the viewport width
    // at this moment.
    MakeColumns();
    MakeLvwContents();
}

void frmMailingList::MakeColumns()
{
    // Shares of the list's width at this moment; the items keep their cells.
    const int width = lvwItem->viewport()->width();
    lvwItem->setColumnCount(3);
    lvwItem->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Descrizione"), QStringLiteral("Elementi")});
    // The shares add up to 99 percent, and integer division rounds each one down. A 1000-pixel
    // viewport gives 300, 590 and 100 pixels, which leaves 10 pixels free.
    const int shares[] = {30, 59, 10};
    const char *tags[] = {"STRING", "STRING", "NUMBER"};
    for (int c = 0; c < 3; ++c) {
        lvwItem->setColumnWidth(c, width * shares[c] / 100);
        // The Elementi column is tagged NUMBER and the text columns STRING, under SortTagRole on
        // the header.
        lvwItem->headerItem()->setData(c, SortTagRole, QString::fromLatin1(tags[c]));
    }
}

void frmMailingList::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // The size rules apply to the MDI frame when there is one, otherwise to this widget.
    QWidget *shown = mdiSubWindow() ? static_cast<QWidget *>(mdiSubWindow()) : this;
    // A minimised window is left untouched, and its columns are not reshared.
    if (shown->isMinimized())
        return;
    // Too narrow: 3000 twips wide; too low: 6000 twips high. A maximised window has the frame's size.
    const int minWidth = TwipsToPixels(3000);
    // A height under 5000 twips jumps to 6000, while a width under 3000 grows only to 3000. A 2500
    // by 4000 twip window becomes 3000 by 6000; a 2500 by 5500 one only widens.
    if (!shown->isMaximized() && (shown->width() < minWidth || shown->height() < TwipsToPixels(5000))) {
        shown->resize(qMax(shown->width(), minWidth),
                      shown->height() < TwipsToPixels(5000) ? TwipsToPixels(6000) : shown->height());
    }
    lblFolderName->setText(QStringLiteral(" Mailing List"));
    // The columns are reshared against the new width on every resize, so widths the user dragged
    // do not survive one.
    MakeColumns();
}

void frmMailingList::MakeLvwContents()
{
    // The list is emptied before the store is read, so a read that fails leaves it empty rather
    // than showing the old rows.
    lvwItem->clear();
    Guarded(QStringLiteral("MakeLvwContents"), [this] {
        for (const MailingListStore::ListRow &row : MailingListStore::Lists()) {
            auto *item = new ListViewItem(lvwItem);
            item->setText(0, row.name);
            item->setText(1, ShownStart(row.description));
            // A Null stored count shows as an empty cell, not as 0.
            item->setText(2, row.elementCount.isNull() ? QString() : QString::number(row.elementCount.toLongLong()));
            // The key "<id> ItemID" is what the member editor reads back with ItemKeyId when it
            // opens this row; for example, "42 ItemID" gives 42.
            SetItemKey(item, QString::number(row.id) + QStringLiteral(" ItemID"));
            SetItemTag(item, 0, QStringLiteral("mailingList"));
        }
    });
}

QTreeWidgetItem *frmMailingList::currentItem() const
{
    return lvwItem->currentItem();
}

void frmMailingList::NewMailingList()
{
    WaitCursor wait;
    // The flag is cleared even when an open editor is only raised. That editor keeps the list it
    // loaded; the flag matters to the next editor that loads.
    gobjViewFilter->EditingMode = false;
    // An open editor keeps the list it holds and only comes to the front.
    if (Form *open = Forms::find(QStringLiteral("frmMailingListMembers"))) {
        open->Show();
        return;
    }
    Forms::get<frmMailingListMembers>()->Show();
}

void frmMailingList::ModifyMailingList()
{
    // Without a current list there is nothing to open.
    if (!currentItem())
        return;
    WaitCursor wait;
    // An open editor is unloaded first so that the editor shown next loads the current item.
    // Changes left unsaved in the old one are dropped.
    if (Form *open = Forms::find(QStringLiteral("frmMailingListMembers")))
        open->Unload();
    // The flag is set before Show so the editor's Form_Load takes the current item as the list to
    // open.
    gobjViewFilter->EditingMode = true;
    Forms::get<frmMailingListMembers>()->Show();
}

void frmMailingList::DeleteMailingList()
{
    // ListDeletion gets the store call for the selected ids and the refill to run after it.
    ListDeletion::DeleteSelected(
        lvwItem, [this](const QList<qint64> &ids) { return DeleteSelectedItems(ids); }, [this] { MakeLvwContents(); });
}

bool frmMailingList::DeleteSelectedItems(const QList<qint64> &ids)
{
    // The lists go with their member rows, or nothing goes.
    return Guarded(QStringLiteral("DeleteSelectedItems"), [&ids] { MailingListStore::DeleteLists(ids); });
}

void frmMailingList::lvwItem_KeyDown(int key)
{
    // Return opens the current list and Delete removes the selection; other keys are ignored.
    if (key == Qt::Key_Return)
        ModifyMailingList();
    else if (key == Qt::Key_Delete)
        DeleteMailingList();
}

void frmMailingList::lvwItem_MouseUp(Qt::MouseButton button, QTreeWidgetItem *item)
{
    // On a row, a left or right release enables all three commands, and a right release also pops
    // the menu. A middle release on a row does neither.
    if (item) {
        if (button == Qt::LeftButton || button == Qt::RightButton)
            setPopUpTools(true, true, true);
        if (button == Qt::RightButton)
            popUp();
        return;
    }
    // A release on empty space deselects the current row. A right release there offers only New.
    if (QTreeWidgetItem *current = lvwItem->currentItem())
        current->setSelected(false);
    if (button == Qt::RightButton) {
        setPopUpTools(true, false, false);
        popUp();
    }
}

void frmMailingList::setPopUpTools(bool newOn, bool modifyOn, bool deleteOn)
{
    // Without the main shell there is no command bar to update; popUp makes the same check.
    if (!MainShell())
        return;
    CommandBar *bar = MainShell()->ActiveBar21();
    // Each tool is found by its band, mnuMailingList, and its own name.
    bar->tool(QStringLiteral("mnuMailingList"), QStringLiteral("miMailingListNew"))->setEnabled(newOn);
    bar->tool(QStringLiteral("mnuMailingList"), QStringLiteral("miMailingListModify"))->setEnabled(modifyOn);
    bar->tool(QStringLiteral("mnuMailingList"), QStringLiteral("miMailingListDelete"))->setEnabled(deleteOn);
}

void frmMailingList::popUp()
{
    if (MainShell())
        MainShell()->ActiveBar21()->band(QStringLiteral("mnuMailingList"))->popUp();
}
