// The folder view's tree: building it, choosing a folder, the mouse release over it, the summary
// panel shown while its root is chosen, and the move of items dropped on a folder.
#include "common/ui/FolderTreeListWindow.h"

#include "common/ui/ListViewItems.h"
#include "common/ui/FolderItemList.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/UiHelpers.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Status text shown while a drag is under way, and again when a drop lands where nothing can move.
const QString kMoving = QStringLiteral("Spostamento elemento in corso ...");

// Folder nodes are told apart from the root by the tag that AddFolderNode sets; the root's tag is
// "root".
bool IsFolderNode(const QTreeWidgetItem *node)
{
    return ItemTag(node).toString() == QLatin1String("folder");
}

} // namespace

QTreeWidgetItem *FolderTreeListWindow::SelectedNode() const
{
    return FirstSelectedItem(tvwFolder);
}

QTreeWidgetItem *FolderTreeListWindow::NodeByKey(const QString &key) const
{
    // The global ItemByKey is named because this class has its own ItemByKey, which searches the
    // list, not the tree.
    return ::ItemByKey(tvwFolder, key);
}

QTreeWidgetItem *FolderTreeListWindow::AddFolderNode(QTreeWidgetItem *parentNode, qint64 folderId, const QString &name)
{
    // Keys have the form id plus " ID", as in "12 ID"; the folder dialog and drops find folders by
    // this key.
    auto *node = new QTreeWidgetItem(parentNode, {name});
    node->setIcon(0, imlSmallIcons(QStringLiteral("folder")));
    SetItemKey(node, QString::number(folderId) + QStringLiteral(" ID"));
    SetItemTag(node, 0, QStringLiteral("folder"));
    return node;
}

// Does nothing here. It runs for each folder node right after AddFolderNode, before that node's
// children are added.
void FolderTreeListWindow::FolderNodeAdded(QTreeWidgetItem *node, qint64 folderId)
{
    Q_UNUSED(node);
    Q_UNUSED(folderId);
}

void FolderTreeListWindow::SortFolders(QTreeWidgetItem *root)
{
    SortChildrenByText(root);
}

void FolderTreeListWindow::LoadTreeView()
{
    try {
        {
            // Signals stay blocked while the tree is rebuilt, so the selection changes made along
            // the way do not refill the list. The blocker ends at the inner brace, before the root
            // is listed explicitly.
            const QSignalBlocker quiet(tvwFolder);
            tvwFolder->clear();
            m_list->clear();
            // clear has deleted the old root node, so the pointer is dropped before the new tree
            // is built.
            m_root = nullptr;
            tvwFolder->update();
            m_root = new QTreeWidgetItem(tvwFolder, {m_look.rootText});
            m_root->setIcon(0, imlSmallIcons(QStringLiteral("root")));
            // The root's key "0 ID" makes 0 its id, the same parent id used to query the top-level
            // folders.
            SetItemKey(m_root, QStringLiteral("0 ID"));
            SetItemTag(m_root, 0, QStringLiteral("root"));
            tvwFolder->setCurrentItem(m_root);
            // One connection serves the whole recursive walk; OutputChildren gets it by reference.
            ArchiveConnection cn;
            for (const FolderItemStore::FolderRow &row : FolderItemStore::ChildFolders(cn, m_look.tables, 0)) {
                QTreeWidgetItem *node = AddFolderNode(m_root, row.id, row.name);
                FolderNodeAdded(node, row.id);
                OutputChildren(cn, row.id, node);
            }
            SortFolders(m_root);
            m_root->setExpanded(true);
        }
        // Lists the root's contents once the tree is complete, outside the blocker.
        tvwFolder_NodeClick(m_root);
        tvwFolder->update();
    } catch (...) {
        // On failure the half-built tree and the list are emptied, so no partial tree stays on
        // screen.
        const QString description = CurrentErrorDescription(std::current_exception());
        const QSignalBlocker quiet(tvwFolder);
        tvwFolder->clear();
        m_list->clear();
        m_root = nullptr;
        MsgBox(QStringLiteral("Errore di caricamento: ") + description, vbCritical);
    }
}

void FolderTreeListWindow::OutputChildren(const ArchiveConnection &cn, qint64 idParent, QTreeWidgetItem *node)
{
    // A failure keeps the nodes added so far and goes on with the next branch.
    try {
        for (const FolderItemStore::FolderRow &row : FolderItemStore::ChildFolders(cn, m_look.tables, idParent)) {
            QTreeWidgetItem *child = AddFolderNode(node, row.id, row.name);
            FolderNodeAdded(child, row.id);
            OutputChildren(cn, row.id, child);
        }
    } catch (...) {
        ReportError(QStringLiteral("OutputChildren"), CurrentErrorDescription(std::current_exception()));
    }
}

void FolderTreeListWindow::tvwFolder_NodeClick(QTreeWidgetItem *Node)
{
    if (!Node)
        return;
    // The wait cursor and the drawing lock are released before the message box, so the cursor is
    // normal and the list can repaint while the box is up.
    WaitCursor wait;
    DrawingLock lock(m_list);
    try {
        // Columns are remade on each click before the rows are filled. NodeListed runs only when
        // both succeed.
        MakeLvwColumns();
        MakeLvwContents(ItemKeyId(Node));
        NodeListed(Node);
    } catch (...) {
        const QString description = CurrentErrorDescription(std::current_exception());
        lock.release();
        wait.release();
        MsgBox(description);
    }
}

void FolderTreeListWindow::tvwFolder_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    // The position is kept even when the release falls outside any node.
    m_lastMouse = pos;
    try {
        // A release over empty space changes neither the label nor the tools.
        if (!tvwFolder->itemAt(pos))
            return;
        QTreeWidgetItem *node = SelectedNode();
        if (!node)
            return;
        const bool onRoot = ItemTag(node).toString() == QLatin1String("root");
        const bool onFolder = IsFolderNode(node);
        if (onRoot) {
            // For the root, the summary panel takes the list's place and the list's rows are
            // cleared.
            lblFolderName->setText(m_look.rootText);
            ShowWelcome(true);
            m_list->clear();
        } else if (onFolder) {
            ShowWelcome(false);
            // A folder's label is a space followed by its node's path, passed through ShownStart.
            lblFolderName->setText(QStringLiteral(" ") + ShownStart(ItemPath(node)));
        }
        if (onRoot || onFolder) {
            FolderChosen(node);
            // New folder always; the rest only for a folder.
            EnableTools(m_look.folderBand, m_look.folderTools.mid(0, 1), true);
            EnableTools(m_look.folderBand, m_look.folderTools.mid(1), onFolder);
        }
        // The context menu is the folder band's popup, opened after the tools are set. It also
        // opens for a right click on a node that is neither root nor folder.
        if (button == Qt::RightButton)
            PopUp(m_look.folderBand);
    } catch (...) {
        ReportError(QStringLiteral("tvwFolder_MouseUp"), CurrentErrorDescription(std::current_exception()));
    }
}

void FolderTreeListWindow::EnableTools(const QString &band, const QStringList &tools, bool enabled)
{
    // With no main shell there is no command bar, and the call does nothing.
    if (!MainShell())
        return;
    CommandBar *bar = MainShell()->ActiveBar21();
    for (const QString &tool : tools)
        bar->tool(band, tool)->setEnabled(enabled);
}

void FolderTreeListWindow::PopUp(const QString &band)
{
    if (MainShell())
        MainShell()->ActiveBar21()->band(band)->popUp();
}

void FolderTreeListWindow::SetStatus(const QString &text)
{
    if (MainShell())
        MainShell()->SetSectionStatusText(this, text);
}

void FolderTreeListWindow::ShowWelcome(bool show)
{
    picWelcome->setVisible(show);
    if (show)
        picWelcome->raise();
    // The list header hides while the welcome panel covers the list.
    m_list->header()->setVisible(!show);
    WelcomeShown(show);
    if (!show)
        return;
    try {
        // The counts are read only when the panel is shown. A failure is reported and leaves the
        // previous summary text.
        const FolderItemStore::Summary summary = FolderItemStore::Count(m_look.tables);
        lblSummary->setText(m_look.summaryItems + QString::number(summary.items) + QStringLiteral(" in ")
                            + QString::number(summary.folders) + m_look.summaryFolders);
        lblSummary->adjustSize();
    } catch (...) {
        ReportError(QStringLiteral("ShowWelcome"), CurrentErrorDescription(std::current_exception()));
    }
}

// Searches only the list's top-level rows, not the tree, and gives null when no key matches.
QTreeWidgetItem *FolderTreeListWindow::ItemByKey(const QString &key) const
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (ItemKey(m_list->topLevelItem(i)) == key)
            return m_list->topLevelItem(i);
    }
    return nullptr;
}

QList<qint64> FolderTreeListWindow::SelectedItemIds() const
{
    QList<qint64> ids;
    // Walks the rows in list order rather than the order of selection, so ids come out as
    // displayed.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        if (item->isSelected())
            ids << ItemKeyId(item);
    }
    return ids;
}

QString FolderTreeListWindow::SelectedItemKeys() const
{
    // " 12, 15": each id after ", ", the first character dropped.
    QString keys;
    for (qint64 id : SelectedItemIds())
        keys += QStringLiteral(", ") + QString::number(id);
    // For ids 12 and 15 the loop builds ", 12, 15", and mid(1) leaves " 12, 15". With no selection
    // the result is empty.
    return keys.mid(1);
}

QTreeWidgetItem *FolderTreeListWindow::SelectedItem() const
{
    // The current row is preferred when it is selected; otherwise the first of the selected items
    // is used.
    QTreeWidgetItem *current = m_list->currentItem();
    if (current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

qint32 FolderTreeListWindow::ChangeCategory(const QString &strKeys, qint64 FolderID)
{
    try {
        // A failed move is reported and ends here, and the return is 0 either way.
        FolderItemStore::MoveItems(m_look.tables, ParseIdList(strKeys), FolderID);
    } catch (...) {
        ReportError(QStringLiteral("ChangeCategory"), CurrentErrorDescription(std::current_exception()));
    }
    return 0;
}

void FolderTreeListWindow::ListStartDrag()
{
    // Drag-over follows the pointer only while this flag is set by a drag that started in the
    // list.
    m_dragFlag = true;
    SetStatus(kMoving);
}

void FolderTreeListWindow::tvwFolder_OLEDragOver(const QPoint &pos)
{
    if (!m_dragFlag)
        return;
    // The node under the pointer is chosen without refilling the list: the dragged rows stay.
    const QSignalBlocker quiet(tvwFolder);
    QTreeWidgetItem *node = tvwFolder->itemAt(pos);
    if (!node) {
        // Off the tree the selection is cleared, unless the window's look asks to keep the last
        // node.
        if (!m_look.keepNodeOffTree) {
            tvwFolder->clearSelection();
            tvwFolder->setCurrentItem(nullptr);
        }
        return;
    }
    tvwFolder->setCurrentItem(node);
    if (!node->isExpanded())
        node->setExpanded(true);
}

void FolderTreeListWindow::tvwFolder_OLEDragDrop()
{
    // The flag is cleared first, so later drag-over events are ignored even when the drop moves
    // nothing.
    m_dragFlag = false;
    QTreeWidgetItem *node = SelectedNode();
    // With no node under the drop, the status keeps the moving text.
    if (!node) {
        SetStatus(kMoving);
        return;
    }
    const QString keys = SelectedItemKeys();
    // No item chosen in the list: nothing moves.
    if (keys.isEmpty())
        return;
    // A drop on the root moves nothing: only folder nodes take items.
    if (!IsFolderNode(node)) {
        SetStatus(kMoving);
        return;
    }
    ChangeCategory(keys, ItemKeyId(node));
    // Lists the target folder again, so the moved rows show in it.
    tvwFolder_NodeClick(node);
}

void FolderTreeListWindow::ListCompleteDrag()
{
    // With a node chosen, the status adds the list's row count after the drag ends.
    if (!SelectedNode())
        SetStatus(QStringLiteral("Quorvanta"));
    else
        SetStatus(QStringLiteral("Quorvanta -  items: ") + QString::number(m_list->topLevelItemCount()));
}
