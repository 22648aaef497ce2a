/*
 * Lists the send-history rows that SendHistory::Rows gives for the address in strEmail, each with
 * its message's subject, folder and three dates. The user can open a row's message in the composer
 * or delete rows. ShowFor is the way in: it gets the window from Forms and reloads it when the
 * address differs. Form_Load builds the columns and does the first load. Mouse-up, double-click,
 * Enter and Delete arrive through ListViewEvents, and the mnuMailingListMemberHistory band of the
 * main shell's bar serves as the pop-up menu.
 */
#include "mail/outbox/frmMailingListMemberHistory.h"

#include "common/DateText.h"
#include "common/ui/ListViewItems.h"
#include "common/modCommon.h"
#include "mail/compose/ComposerOpener.h"
#include "common/ui/ListDeletion.h"
#include "common/ui/ListViewEvents.h"
#include "mail/compose/SendHistory.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QPushButton>
#include <QTreeWidget>

frmMailingListMemberHistory::frmMailingListMemberHistory()
    : Form(QStringLiteral("frmMailingListMemberHistory"))
{
    lvwItem = new QTreeWidget(this);
    lvwItem->setObjectName(QStringLiteral("lvwItem"));
    lvwItem->setRootIsDecorated(false);
    lvwItem->setAllColumnsShowFocus(true);
    lvwItem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ShownStartDelegate::Install(lvwItem);
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    // Chiudi is also the cancel button, so Esc unloads the window as a click on it does.
    setCancelButton(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });

    m_events = new ListViewEvents(lvwItem);
    connect(m_events, &ListViewEvents::mouseUp, this,
            [this](Qt::MouseButton button, const QModelIndex &item) { lvwItem_MouseUp(button, lvwItem->itemFromIndex(item)); });
    connect(m_events, &ListViewEvents::doubleClicked, this, [this](const QModelIndex &item) {
        // A double-click on empty space does nothing here, unlike in the lists window.
        if (item.isValid())
            PropertyItem();
    });
    connect(m_events, &ListViewEvents::enterPressed, this, [this] { PropertyItem(); });
    connect(m_events, &ListViewEvents::deletePressed, this, [this] { DeleteItem(); });
    // The starting size is 14500 by 6000 twips, though Form_Load then maximises the window.
    resize(TwipsToPixels(14500), TwipsToPixels(6000));
}

frmMailingListMemberHistory *frmMailingListMemberHistory::ShowFor(const QString &address)
{
    // When this lambda has already set the address, the comparison below finds it equal and skips
    // a second load.
    auto *window = Forms::get<frmMailingListMemberHistory>([&](frmMailingListMemberHistory &opened) {
        opened.strEmail = address;
    });
    // An open window follows the address its opener asks for now.
    if (window->strEmail != address) {
        window->strEmail = address;
        window->LoadAddress();
    }
    // Show comes after any reload, so the window appears with the rows of the address just asked
    // for.
    window->Show();
    return window;
}

void frmMailingListMemberHistory::Form_Load()
{
    lvwItem->setColumnCount(5);
    lvwItem->setHeaderLabels({QStringLiteral("Oggetto"), QStringLiteral("Cartella"), QStringLiteral("Data creazione"),
                              QStringLiteral("Ultima modifica"), QStringLiteral("Data invio")});
    // Widths are in twips: 4500 for the subject and 2500 for each other column.
    const int widths[] = {4500, 2500, 2500, 2500, 2500};
    const char *tags[] = {"STRING", "STRING", "DATE", "DATE", "DATE"};
    for (int c = 0; c < 5; ++c) {
        lvwItem->setColumnWidth(c, TwipsToPixels(widths[c]));
        lvwItem->headerItem()->setData(c, SortTagRole, QString::fromLatin1(tags[c]));
    }
    // The rows are loaded before the window is maximised; the resize that follows lays out the
    // list and the button.
    LoadAddress();
    setWindowState(Qt::WindowMaximized);
}

void frmMailingListMemberHistory::LoadAddress()
{
    // The caption and the rows both follow strEmail. The selection the fill leaves is then
    // cleared, so Property and Delete act only on rows the user picks.
    setWindowTitle(QStringLiteral("Email spedite all'indirizzo '") + ShownStart(strEmail) + QStringLiteral("'"));
    MakeLvwContents();
    if (QTreeWidgetItem *current = lvwItem->currentItem())
        current->setSelected(false);
}

void frmMailingListMemberHistory::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    if (isMinimized())
        return;
    // Only the width has a floor of 3000 twips; the height is not checked.
    if (width() < TwipsToPixels(3000))
        resize(TwipsToPixels(3000), height());
    const int margin = TwipsToPixels(40);
    // The list fills the window except for a 40-twip right margin and a 400-twip strip at the
    // bottom for the button.
    lvwItem->setGeometry(0, 0, width() - margin, height() - TwipsToPixels(400));
    const QSize button = cmdClose->sizeHint();
    // The button's left is the list's right() minus its width plus 1, which lines its right edge
    // up with the list's. It sits 2 pixels below the list, and its height is capped 4 pixels short
    // of the strip.
    cmdClose->setGeometry(lvwItem->geometry().right() - button.width() + 1, lvwItem->geometry().bottom() + 2,
                          button.width(), qMin(button.height(), TwipsToPixels(400) - 4));
}

void frmMailingListMemberHistory::MakeLvwContents()
{
    // The list is emptied before the read, so a failed read leaves it empty.
    lvwItem->clear();
    Guarded(QStringLiteral("MakeLvwContents"), [this] {
        for (const SendHistory::Row &row : SendHistory::Rows(strEmail)) {
            // All three dates go through DateText::GeneralFromStored, so stored Nulls show as
            // empty cells.
            auto *item = new ListViewItem(lvwItem, {row.subject, row.folderName, DateText::GeneralFromStored(row.creationDate),
                                                    DateText::GeneralFromStored(row.lastModified),
                                                    DateText::GeneralFromStored(row.dateSend)});
            // The key carries the send-history row id, and the tag carries the message id that
            // PropertyItem opens.
            SetItemKey(item, QString::number(row.eMailContactID) + QStringLiteral(" emailContactID"));
            SetItemTag(item, 0, row.eMailID);
        }
    });
}

void frmMailingListMemberHistory::PropertyItem()
{
    Guarded(QStringLiteral("PropertyItem"), [this] {
        const QTreeWidgetItem *row = lvwItem->currentItem();
        // Only a current row that is also selected opens; a current row left unselected by a click
        // on empty space does nothing.
        if (!row || !row->isSelected())
            return;
        // Nothing opens when the composer opener refuses while a composer is open.
        if (ComposerOpener::RefuseWhileOpen(true))
            return;
        // The message id is kept for lngEmailID before the composer is asked to open it.
        m_emailToOpen = ItemTag(row).toLongLong();
        ComposerOpener::OpenStored(row->text(1).toLongLong(), m_emailToOpen);
    });
}

void frmMailingListMemberHistory::DeleteItem()
{
    ListDeletion::DeleteSelected(
        lvwItem, [this](const QList<qint64> &ids) { return DeleteSelectedItems(ids); }, [this] { MakeLvwContents(); });
    // After the delete and refill, no row stays selected.
    lvwItem->clearSelection();
}

bool frmMailingListMemberHistory::DeleteSelectedItems(const QList<qint64> &ids)
{
    // Only the history rows go; the messages they point to stay.
    return Guarded(QStringLiteral("DeleteSelectedItems"), [&ids] { SendHistory::Delete(ids); });
}

void frmMailingListMemberHistory::lvwItem_MouseUp(Qt::MouseButton button, QTreeWidgetItem *item)
{
    // A release on empty space deselects the current row; a right release disables both row tools
    // before popping the menu.
    if (!item) {
        if (QTreeWidgetItem *current = lvwItem->currentItem())
            current->setSelected(false);
        if (button == Qt::RightButton) {
            setPopUpTools(false);
            if (MainShell())
                MainShell()->ActiveBar21()->band(QStringLiteral("mnuMailingListMemberHistory"))->popUp();
        }
        return;
    }
    // On a row, a left or right release enables both tools, and only a right release shows the
    // menu.
    if (button == Qt::LeftButton || button == Qt::RightButton)
        setPopUpTools(true);
    if (button == Qt::RightButton && MainShell())
        MainShell()->ActiveBar21()->band(QStringLiteral("mnuMailingListMemberHistory"))->popUp();
}

void frmMailingListMemberHistory::setPopUpTools(bool on)
{
    if (!MainShell())
        return;
    CommandBar *bar = MainShell()->ActiveBar21();
    // Property and Delete are always switched on or off together.
    for (const char *tool : {"miMailingListMemberHistoryProperty", "miMailingListMemberHistoryDelete"})
        bar->tool(QStringLiteral("mnuMailingListMemberHistory"), QLatin1String(tool))->setEnabled(on);
}
