// The mailbox window's local side: the tree of local mail folders, the list of the messages
// stored in the chosen folder, and the commands that paste downloaded messages into it, delete
// them, move them by dragging them onto the tree, and make, rename or delete folders.
#include "mail/pop3/frmPop3List.h"

#include "common/ui/ListViewItems.h"
#include "mail/pop3/Pop3FolderTree.h"
#include "mail/pop3/Pop3Icons.h"
#include "mail/pop3/Pop3LocalStore.h"
#include "mail/pop3/RemoteRows.h"
#include "mail/pop3/cPop3Folder.h"
#include "mail/pop3/frmPop3Folder.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/UiHelpers.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

const QString kMoving = QStringLiteral("Spostamento elemento in corso ...");
const QString kDragFormat = QStringLiteral("application/x-quorvanta-pop3-ids");
const QString kTitle = QStringLiteral(" Posta in Ingresso");
const QString kTitleOfFolder = QStringLiteral(" Posta in Ingresso - ");

// The mailbox's own status text, shown again when it comes back to the front.
void Status(QWidget *mailbox, const QString &text)
{
    if (MainShell())
        MainShell()->SetSectionStatusText(mailbox, text);
}

CommandBarTool *FolderTool(const char *name)
{
    // Without a main shell there is no command bar, so the lookup gives null and the callers skip
    // the tool.
    return MainShell() ? MainShell()->ActiveBar21()->tool(QStringLiteral("mnuPop3LocalFolder"), QString::fromLatin1(name)) : nullptr;
}

// The New command is always enabled, while Open and Delete follow the flag; a tool the bar lacks
// is skipped.
void EnableFolderTools(bool openAndDelete)
{
    if (CommandBarTool *tool = FolderTool("miPop3LocalFolderNew"))
        tool->setEnabled(true);
    for (const char *name : {"miPop3LocalFolderOpen", "miPop3LocalFolderDelete"}) {
        if (CommandBarTool *tool = FolderTool(name))
            tool->setEnabled(openAndDelete);
    }
}

// The ids of the selected rows, in list order, each after ", ", with the first character cut off.
QString SelectedKeys(const QTreeWidget *list)
{
    // Two selected rows with ids 5 and 9 give ", 5, 9", and after the first character is cut this
    // becomes " 5, 9".
    QString keys;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        if (item->isSelected())
            keys += QStringLiteral(", ") + QString::number(ItemKeyId(item));
    }
    return keys.mid(1);
}

// The drag and drop of local rows onto the folder tree, handed to the window's handlers as the
// controls would raise them (mouse releases and keys reach the window's own event filter).
class LocalEvents : public QObject
{
public:
    // The window is the parent, so the filter lives as long as the window does.
    explicit LocalEvents(frmPop3List *window) : QObject(window), m_window(window) {}

    // One filter serves both viewports and tells them apart by the watched object. An error is
    // reported and the event is passed on to the control.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QTreeWidget *tree = m_window->FolderTree();
        QTreeWidget *list = m_window->LocalList();
        try {
            if (watched == tree->viewport())
                return treeEvent(event);
            if (watched == list->viewport())
                return listEvent(list, event);
        } catch (...) {
            ReportError(QStringLiteral("LocalEvents"), CurrentErrorDescription(std::current_exception()));
        }
        return false;
    }

private:
    bool treeEvent(QEvent *event)
    {
        switch (event->type()) {
        // Accepting both the enter and every move keeps the drop allowed over the tree, while the
        // window moves the highlight to the node under the pointer.
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            m_window->tvwPop3_OLEDragOver(drag->position().toPoint());
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop:
            static_cast<QDropEvent *>(event)->acceptProposedAction();
            m_window->tvwPop3_OLEDragDrop();
            return true;
        default:
            return false;
        }
    }

    bool listEvent(QTreeWidget *list, QEvent *event)
    {
        // The press point is only remembered; returning false lets the list still select rows on
        // that press.
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressAt = static_cast<QMouseEvent *>(event)->position().toPoint();
            return false;
        }
        if (event->type() != QEvent::MouseMove)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A drag begins only when the left button is held, rows are selected, and the pointer has
        // moved at least the platform's start distance from the press.
        if (!(mouse->buttons() & Qt::LeftButton) || list->selectedItems().isEmpty()
            || (mouse->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        // The list starts the drag of its selected rows by itself; the data is never read.
        QPointer<frmPop3List> window(m_window);
        window->lvwLocal_OLEStartDrag();
        auto *drag = new QDrag(list);
        auto *data = new QMimeData;
        data->setData(kDragFormat, SelectedKeys(list).toLatin1());
        drag->setMimeData(data);
        drag->exec(Qt::MoveAction);
        if (window)
            window->lvwLocal_OLECompleteDrag();
        // The move is consumed so the list does not also treat it as a drag of its own.
        return true;
    }

    frmPop3List *m_window;
    QPoint m_pressAt;
};

} // namespace

void frmPop3List::LocalInit()
{
    // Sorting is turned off, so rows keep the order Pop3LocalStore::Rows returns them in.
    lvwLocal->setSortingEnabled(false);
    tvwPop3->setAcceptDrops(true);
    tvwPop3->setDragDropMode(QAbstractItemView::DropOnly);
    auto *events = new LocalEvents(this);
    tvwPop3->viewport()->installEventFilter(events);
    lvwLocal->viewport()->installEventFilter(events);
}

void frmPop3List::MakeLvwLocalColumns()
{
    try {
        const int width = lvwLocal->width();
        QTreeWidgetItem *header = lvwLocal->headerItem();
        lvwLocal->setColumnCount(4);
        const QStringList captions{QStringLiteral("Da"), QStringLiteral("Oggetto"), QStringLiteral("Ricevuto"), QStringLiteral(" ")};
        // Every header column loses its sort tag and icon before the attachment icon is put on the
        // last one, so nothing is left from an earlier build.
        for (int c = 0; c < captions.size(); ++c) {
            header->setText(c, captions.at(c));
            header->setData(c, SortTagRole, QVariant());
            header->setIcon(c, QIcon());
        }
        header->setIcon(3, Pop3Icons::imgSmallIcons(QStringLiteral("attach")));
        // The widths are shares of the list's width; a 400-pixel list gives 100, 200 and 80
        // pixels, and the attachment column is a fixed 500 twips.
        lvwLocal->setColumnWidth(0, width * 25 / 100);
        lvwLocal->setColumnWidth(1, width * 50 / 100);
        lvwLocal->setColumnWidth(2, width * 20 / 100);
        lvwLocal->setColumnWidth(3, TwipsToPixels(500));
    } catch (...) {
        // A failure here is shown straight to the user in a message box instead of going to the
        // error report.
        MsgBox(QStringLiteral("error in MakeLvwLocalColumns: ") + CurrentErrorDescription(std::current_exception()), vbCritical);
    }
}

void frmPop3List::MakeLvwLocalContents(qint64 folder)
{
    DrawingLock lock(lvwLocal);
    try {
        lvwLocal->clear();
        // Only what the list shows is read: the bodies stay in the archive.
        const QList<Pop3LocalRow> rows = Pop3LocalStore::Rows(folder);
        QList<QTreeWidgetItem *> items;
        items.reserve(rows.size());
        for (const Pop3LocalRow &row : rows) {
            // The attachment column is blank when a message has no attachments, and shows the
            // count otherwise.
            auto *item = new QTreeWidgetItem({row.from, row.subject, row.date,
                                              row.attachments > 0 ? QString::number(row.attachments) : QString()});
            // The key is the message id followed by " ID", so id 42 gives "42 ID"; ItemKeyId is
            // what reads the number back for the deletes and moves.
            SetItemKey(item, QString::number(row.pop3ID) + QStringLiteral(" ID"));
            items.append(item);
        }
        // All rows are added in one call once they have been built.
        lvwLocal->addTopLevelItems(items);
    } catch (...) {
        ReportError(QStringLiteral("MakeLvwLocalContents"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmPop3List::LoadTreeView()
{
    try {
        lvwLocal->clear();
        // A rebuild replaces every node, so the remembered highlight key would point at nothing.
        m_dropHighlightKey.clear();
        QTreeWidgetItem *root = Pop3FolderTree::Build(tvwPop3);
        // Clicking the new root fills the local list and sets the folder title just as a click by
        // the user would.
        tvwPop3_NodeClick(root);
        tvwPop3->update();
    } catch (...) {
        // The description is taken first, and the tree is then cleared with its signals blocked so
        // no selection handler runs over a half-built tree.
        const QString description = CurrentErrorDescription(std::current_exception());
        {
            const QSignalBlocker quiet(tvwPop3);
            tvwPop3->clear();
        }
        lvwLocal->clear();
        ReportError(QStringLiteral("LoadTreeView"), description);
    }
}

void frmPop3List::OutputChildren(qint64 idParent, QTreeWidgetItem *intIndex)
{
    Pop3FolderTree::OutputChildren(idParent, intIndex);
}

void frmPop3List::tvwPop3_NodeClick(QTreeWidgetItem *Node)
{
    // A null node, such as a tree with nothing selected, leaves the list as it is.
    if (!Node)
        return;
    WaitCursor wait;
    DrawingLock lock(lvwLocal);
    try {
        MakeLvwLocalContents(ItemKeyId(Node));
        QTreeWidgetItem *selected = Pop3FolderTree::SelectedNode(tvwPop3);
        // The title follows the tree's selected node when there is one, and falls back to the
        // clicked node otherwise.
        lblFolderName2->setText(kTitleOfFolder + Pop3FolderTree::FullPath(selected ? selected : Node));
    } catch (...) {
        // The wait cursor is dropped before the report, so the error dialog does not appear under
        // it.
        wait.release();
        ReportError(QStringLiteral("tvwPop3_NodeClick"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmPop3List::tvwPop3_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    // The release point is kept even when it lands on no node.
    sngMouseX = pos.x();
    sngMouseY = pos.y();
    if (!tvwPop3->itemAt(pos))
        return;
    QTreeWidgetItem *selected = Pop3FolderTree::SelectedNode(tvwPop3);
    if (!selected)
        return;
    // The node's tag decides what happens. The root hides the list and clears the folder ids, a
    // category sets them from the node and its parent, and any other tag changes neither, although
    // a right click still opens the menu.
    const QString tag = ItemTag(selected).toString();
    if (tag == QLatin1String("root")) {
        lblFolderName2->setText(kTitle);
        lvwLocal->setHeaderHidden(true);
        lvwLocal->clear();
        // The display option switched with the root: striped rows only inside a folder.
        lvwLocal->setAlternatingRowColors(false);
        gobjPop3Folder->EditingID = 0;
        gobjPop3Folder->FolderParentID = 0;
        EnableFolderTools(false);
    } else if (tag == QLatin1String("category")) {
        lvwLocal->setHeaderHidden(false);
        lvwLocal->setAlternatingRowColors(true);
        gobjPop3Folder->EditingID = ItemKeyId(selected);
        gobjPop3Folder->FolderParentID = ItemKeyId(selected->parent());
        lblFolderName2->setText(kTitleOfFolder + Pop3FolderTree::FullPath(selected));
        EnableFolderTools(true);
    }
    if (button == Qt::RightButton && MainShell())
        MainShell()->ActiveBar21()->band(QStringLiteral("mnuPop3LocalFolder"))->popUp();
}

void frmPop3List::tvwPop3_KeyDown(int KeyCode)
{
    // Key code 46 calls DeleteFolder, which still asks the user to confirm.
    if (KeyCode == 46)
        DeleteFolder();
}

void frmPop3List::NewFolder()
{
    WaitCursor wait;
    // With EditingMode false and EditingID 0 the dialog makes a new folder; FolderParentID is left
    // as tvwPop3_MouseUp last set it.
    gobjPop3Folder->EditingMode = false;
    gobjPop3Folder->EditingID = 0;
    // The wait cursor is released before the dialog opens, so the dialog is not shown under it.
    wait.release();
    Forms::get<frmPop3Folder>()->ShowModal();
}

void frmPop3List::ModifyFolder()
{
    QTreeWidgetItem *selected = Pop3FolderTree::SelectedNode(tvwPop3);
    // The root is no folder: it has neither name nor description to change.
    if (!selected || ItemKeyId(selected) == 0) {
        MsgBox(QStringLiteral("Attenzione: selezionare una cartella da modificare!"), vbInformation);
        return;
    }
    gobjPop3Folder->EditingMode = true;
    gobjPop3Folder->EditingID = ItemKeyId(selected);
    Forms::get<frmPop3Folder>()->ShowModal();
}

void frmPop3List::DeleteFolder()
{
    // With no selected node the key does nothing and shows no message.
    QTreeWidgetItem *selected = Pop3FolderTree::SelectedNode(tvwPop3);
    if (!selected)
        return;
    const qint64 id = ItemKeyId(selected);
    if (id == 0) {
        MsgBox(QStringLiteral("Non è possibile cancellare la radice"), vbExclamation | vbOKOnly);
        return;
    }
    // No is the default button, so pressing Enter keeps the folders.
    if (MsgBox(QStringLiteral("Sei dsicuro di voler cancellare le cartelle selezionate? ") + QStringLiteral("\r\n")
                   + QStringLiteral("ATTENZIONE: ciò comporterà la cancellazione di tutti i messaggi presenti nelle cartelle selezionate!"),
               vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma cancellazione "))
        != vbYes)
        return;
    // FolderIDsPath is cleared because TraverseTree adds the ids of the folder's descendants to
    // it, and anything left from an earlier delete would be deleted too.
    gobjPop3Folder->FolderIDsPath.clear();
    gobjPop3Folder->TraverseTree(tvwPop3, ItemKey(selected));
    // The folders and their messages go in one transaction: a failure removes nothing.
    gobjPop3Folder->Delete(QString::number(id) + gobjPop3Folder->FolderIDsPath);
    // The tree is rebuilt from the store, which also empties the local list and selects the root.
    LoadTreeView();
}

void frmPop3List::LocalEmailDelete()
{
    try {
        // Nothing selected means nothing is asked and nothing is done.
        if (lvwLocal->selectedItems().isEmpty())
            return;
        if (MsgBox(QStringLiteral("Vuoi cancellare gli elementi selezionati? "), vbYesNo | vbQuestion | vbDefaultButton2,
                   QStringLiteral("Cancellazione email locali"))
            != vbYes)
            return;
        DeleteFromDisk(SelectedKeys(lvwLocal));
        // The list is refilled from the selected folder, so the deleted rows disappear.
        tvwPop3_NodeClick(Pop3FolderTree::SelectedNode(tvwPop3));
    } catch (...) {
        ReportError(QStringLiteral("LocalEmailDelete"), CurrentErrorDescription(std::current_exception()));
    }
}

// A failure is reported here and never thrown, and 0 is returned either way, so the result does
// not say whether the delete worked. ChangeCategory below works the same way.
qint32 frmPop3List::DeleteFromDisk(const QString &strKeys)
{
    try {
        Pop3LocalStore::Delete(ParseIdList(strKeys));
    } catch (...) {
        ReportError(QStringLiteral("DeleteFromDisk"), CurrentErrorDescription(std::current_exception()));
    }
    return 0;
}

qint32 frmPop3List::ChangeCategory(const QString &strKeys, qint64 FolderID)
{
    try {
        Pop3LocalStore::Move(ParseIdList(strKeys), FolderID);
    } catch (...) {
        ReportError(QStringLiteral("ChangeCategory"), CurrentErrorDescription(std::current_exception()));
    }
    return 0;
}

// Returns what Pop3LocalStore::Store gives back, or 0 on failure; LocalEmailPaste counts a message
// as stored only when the result is not zero.
qint64 frmPop3List::SaveToDisk(qint64 FolderID, const QString &strId)
{
    try {
        return Pop3LocalStore::Store(FolderID, *m_colMessages.Item(strId));
    } catch (...) {
        ReportError(QStringLiteral("SaveToDisk"), CurrentErrorDescription(std::current_exception()));
        return 0;
    }
}

void frmPop3List::LocalEmailPaste()
{
    ProgressBar *progress = MainShell() ? MainShell()->ProgressMain() : nullptr;
    try {
        if (strCopiedMessageIDs.isEmpty())
            return;
        // The copied text " <a>, <b>" splits into " <a>" and " <b>", and both become "<a>" and
        // "<b>" after trimming.
        const QStringList entries = strCopiedMessageIDs.split(QLatin1Char(','));
        if (progress) {
            progress->setVisible(true);
            progress->setValue(0);
            // The maximum is the number of entries, including any that are skipped later, so the
            // bar may stop short of full.
            progress->setMax(entries.size());
        }
        QPointer<frmPop3List> self(this);
        // Each copied entry takes the next remote row with its Message-ID, so copied rows that
        // share one, or have none, each store their own message.
        QHash<QString, int> taken;
        qint32 n = 0;
        for (const QString &entry : entries) {
            const QString id = entry.trimmed();
            // The count for each tag grows with each entry, so two entries for "<a>" take the
            // first and then the second row that carries it.
            QTreeWidgetItem *row = NextRowWithTag(id, taken[id]++);
            // A row that is missing or not yet downloaded has no message to store, and is neither
            // stored nor counted.
            if (!row || !RemoteRows::IsDownloaded(row))
                continue;
            // The target folder is read on each pass because the processing of events below can
            // change the tree's selection.
            const qint64 folder = ItemKeyId(Pop3FolderTree::SelectedNode(tvwPop3));
            WaitCursor wait;
            QCoreApplication::processEvents();
            // Processing events can close the window, and the loop stops then rather than touch a
            // destroyed form.
            if (!self)
                return;
            // Only what was stored is counted.
            if (SaveToDisk(folder, RemoteRows::MessageKey(row)) != 0) {
                ++n;
                if (progress)
                    progress->setValue(n);
            }
        }
        if (progress) {
            progress->setVisible(false);
            progress->setValue(0);
        }
        tvwPop3_NodeClick(Pop3FolderTree::SelectedNode(tvwPop3));
        MsgBox(QStringLiteral("Email incollate in locale: ") + QString::number(n) + QStringLiteral("\r\n"), vbInformation | vbOKOnly);
    } catch (...) {
        ReportError(QStringLiteral("LocalEmailPaste"), CurrentErrorDescription(std::current_exception()));
    }
}

QTreeWidgetItem *frmPop3List::NextRowWithTag(const QString &tag, int skip) const
{
    for (int i = 0; i < lvwRemote->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvwRemote->topLevelItem(i);
        // The decrement comes after the comparison, so skip 0 returns the first match and skip 1
        // returns the second.
        if (RemoteRows::Tag(row) == tag && skip-- == 0)
            return row;
    }
    return nullptr;
}

void frmPop3List::SetDropHighlight(QTreeWidgetItem *node)
{
    // The old node is found again by its key, since a rebuild may have replaced the item that was
    // highlighted.
    if (QTreeWidgetItem *old = Pop3FolderTree::NodeByKey(tvwPop3, m_dropHighlightKey))
        old->setData(0, Qt::BackgroundRole, QVariant());
    // A null node only removes the current highlight and forgets its key.
    m_dropHighlightKey = node ? ItemKey(node) : QString();
    if (node)
        node->setData(0, Qt::BackgroundRole, tvwPop3->palette().brush(QPalette::Highlight));
}

void frmPop3List::lvwLocal_OLEStartDrag()
{
    // Set so that tvwPop3_OLEDragOver reacts only to drags of local rows.
    blnLocalDrag = true;
    Status(this, kMoving);
}

void frmPop3List::tvwPop3_OLEDragOver(const QPoint &pos)
{
    if (!blnLocalDrag)
        return;
    // The node under the pointer is chosen without refilling the list: the dragged rows stay.
    const QSignalBlocker quiet(tvwPop3);
    QTreeWidgetItem *node = tvwPop3->itemAt(pos);
    SetDropHighlight(node);
    // Over empty space the selection is cleared, so a drop there has no target folder.
    if (!node) {
        tvwPop3->clearSelection();
        return;
    }
    tvwPop3->setCurrentItem(node);
    // Hovering over a folder opens it, so its subfolders can be reached during the same drag.
    if (!node->isExpanded())
        node->setExpanded(true);
}

void frmPop3List::tvwPop3_OLEDragDrop()
{
    blnLocalDrag = false;
    SetDropHighlight(nullptr);
    // The target is the node that tvwPop3_OLEDragOver last made current.
    QTreeWidgetItem *node = Pop3FolderTree::SelectedNode(tvwPop3);
    if (node && lvwLocal->selectedItems().isEmpty())
        return;
    // Folder 0 is the root, which holds no messages, so a drop there or on no node only sets the
    // moving status.
    if (node && ItemKeyId(node) != 0) {
        ChangeCategory(SelectedKeys(lvwLocal), ItemKeyId(node));
        // After the move the list shows the target folder, with the moved rows in it.
        tvwPop3_NodeClick(node);
        return;
    }
    Status(this, kMoving);
}

void frmPop3List::lvwLocal_OLECompleteDrag()
{
    // Runs whether or not the drop happened. The status shows the list's row count when a folder
    // is selected, and the highlight is cleared in case the drag was cancelled.
    if (!Pop3FolderTree::SelectedNode(tvwPop3))
        Status(this, QStringLiteral("Quorvanta"));
    else
        Status(this, QStringLiteral("Quorvanta -  items: ") + QString::number(lvwLocal->topLevelItemCount()));
    SetDropHighlight(nullptr);
}
