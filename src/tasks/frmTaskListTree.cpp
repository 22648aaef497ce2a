// The task list's folder tree: building it, choosing a folder, the mouse release over it and the
// summary panel shown while its root is chosen.
#include "tasks/frmTaskList.h"

#include "common/ListViewItems.h"
#include "contacts/store/TaskFolderTree.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"
#include "tasks/cTaskFolder.h"
#include "platform/ArchiveQuery.h"
#include "platform/CommandBar.h"
#include "platform/CommandBarBand.h"
#include "platform/CommandBarTool.h"
#include "platform/ErrorReport.h"
#include "platform/MsgBox.h"
#include "platform/UiHelpers.h"
#include "common/ui/FolderIcons.h"
#include "tasks/TaskListStore.h"
#include "tasks/TaskListView.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

QTreeWidgetItem *frmTaskList::SelectedNode() const
{
    return FirstSelectedItem(tvwFolder);
}

QTreeWidgetItem *frmTaskList::NodeByKey(const QString &key) const
{
    return ::ItemByKey(tvwFolder, key);
}

// The key has the form "<id> ID", so folder 7 gets "7 ID". The "folder" tag is what
// tvwFolder_MouseUp tests for.
QTreeWidgetItem *frmTaskList::AddFolderNode(QTreeWidgetItem *parentNode, qint64 folderId, const QString &name)
{
    auto *node = new QTreeWidgetItem(parentNode, {name});
    node->setIcon(0, FolderIcons::SmallIcon(QStringLiteral("folder")));
    SetItemKey(node, QString::number(folderId) + QStringLiteral(" ID"));
    SetItemTag(node, 0, QStringLiteral("folder"));
    return node;
}

void frmTaskList::LoadTreeView()
{
    try {
        {
            // Signals are blocked while the tree is emptied and refilled, so no handler runs on a
            // half-built tree.
            const QSignalBlocker quiet(tvwFolder);
            tvwFolder->clear();
            lvwItem->clear();
            // m_root is cleared together with the items that clear() removes, so it never points
            // at a deleted node.
            m_root = nullptr;
            tvwFolder->update();
            m_root = new QTreeWidgetItem(tvwFolder, {QStringLiteral(" Attività")});
            m_root->setIcon(0, FolderIcons::SmallIcon(QStringLiteral("root")));
            SetItemKey(m_root, QStringLiteral("0 ID"));
            SetItemTag(m_root, 0, QStringLiteral("root"));
            tvwFolder->setCurrentItem(m_root);
            // One connection serves the whole recursive walk through the folders.
            ArchiveConnection cn;
            for (const TaskListStore::FolderRow &row : TaskListStore::ChildFolders(cn, 0)) {
                QTreeWidgetItem *node = AddFolderNode(m_root, row.id, row.name);
                // A folder that directly holds no task is drawn greyed.
                node->setForeground(0, TaskFolderTree::NodeColour(tvwFolder, TaskFolderTree::TaskCount(row.id) >= 1));
                OutputChildren(cn, row.id, node);
            }
            TaskFolderTree::SortChildren(m_root);
            m_root->setExpanded(true);
        }
        // Called directly after the blocker's scope ends, since the blocked tree emitted nothing.
        // It fills the list for the root.
        tvwFolder_NodeClick(m_root);
        tvwFolder->update();
    } catch (...) {
        // The description is read first. The tree, the list and m_root are then emptied so that no
        // partial tree remains.
        const QString description = CurrentErrorDescription(std::current_exception());
        const QSignalBlocker quiet(tvwFolder);
        tvwFolder->clear();
        lvwItem->clear();
        m_root = nullptr;
        MsgBox(QStringLiteral("Errore di caricamento: ") + description, vbCritical);
    }
}

// Adds the folders below idParent and recurses into each one, so the depth of the recursion
// follows the depth of the folders. A failure ends only this level's loop. The caller then goes on
// with its next sibling.
void frmTaskList::OutputChildren(const ArchiveConnection &cn, qint64 idParent, QTreeWidgetItem *node)
{
    // A failure keeps the nodes added so far and goes on with the next branch.
    try {
        for (const TaskListStore::FolderRow &row : TaskListStore::ChildFolders(cn, idParent)) {
            QTreeWidgetItem *child = AddFolderNode(node, row.id, row.name);
            child->setForeground(0, TaskFolderTree::NodeColour(tvwFolder, TaskFolderTree::TaskCount(row.id) >= 1));
            OutputChildren(cn, row.id, child);
        }
    } catch (...) {
        ReportError(QStringLiteral("OutputChildren"), CurrentErrorDescription(std::current_exception()));
    }
}

// Rebuilds the columns and the rows for the node's id; the root has id 0. The title band shows the
// selected node's path, or the given node's path when nothing is selected. The node turns grey
// when the list ends up empty. A null node does nothing.
void frmTaskList::tvwFolder_NodeClick(QTreeWidgetItem *Node)
{
    if (!Node)
        return;
    WaitCursor wait;
    DrawingLock lock(lvwItem);
    try {
        MakeLvwColumns();
        MakeLvwContents(ItemKeyId(Node));
        QTreeWidgetItem *selected = SelectedNode();
        if (!selected)
            selected = Node;
        lblFolderName->setText(QStringLiteral(" ") + ItemPath(selected));
        selected->setForeground(0, TaskFolderTree::NodeColour(tvwFolder, lvwItem->topLevelItemCount() >= 1));
    } catch (...) {
        const QString description = CurrentErrorDescription(std::current_exception());
        lock.release();
        // Both the drawing lock and the wait cursor are released before the message box appears.
        wait.release();
        MsgBox(description);
    }
}

void frmTaskList::tvwFolder_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    m_lastMouse = pos;
    try {
        // A release over empty space changes nothing, so the tree keeps its selection.
        if (!tvwFolder->itemAt(pos))
            return;
        QTreeWidgetItem *node = SelectedNode();
        if (!node)
            return;
        const QString tag = ItemTag(node).toString();
        // On the root the summary is shown and the list is cleared. Both folder ids are set to 0,
        // and only the new-folder command stays enabled.
        if (tag == QLatin1String("root")) {
            lblFolderName->setText(QStringLiteral(" Attività"));
            ShowWelcome(true);
            ShowListHeaders(false);
            lvwItem->clear();
            gobjTaskFolder->EditingID = 0;
            gobjTaskFolder->FolderParentID = 0;
            EnableTools("mnuTaskFolder", {"miTaskFolderNew"}, true);
            EnableTools("mnuTaskFolder", {"miTaskFolderOpen", "miTaskFolderDelete", "miTaskNew"}, false);
        } else if (tag == QLatin1String("folder")) {
            ShowWelcome(false);
            ShowListHeaders(true);
            // The folder dialog receives this folder and its parent, the same values that
            // FolderChosen sets.
            gobjTaskFolder->EditingID = ItemKeyId(node);
            gobjTaskFolder->FolderParentID = ItemKeyId(node->parent());
            lblFolderName->setText(QStringLiteral(" ") + ItemPath(node));
            EnableTools("mnuTaskFolder", {"miTaskFolderNew", "miTaskFolderOpen", "miTaskFolderDelete", "miTaskNew"}, true);
        }
        // The menu pops up on a right click whatever the tag.
        if (button == Qt::RightButton)
            PopUp("mnuTaskFolder");
    } catch (...) {
        ReportError(QStringLiteral("tvwFolder_MouseUp"), CurrentErrorDescription(std::current_exception()));
    }
}

// Does nothing when there is no main shell. Otherwise it sets the enabled state of each named tool
// in the band on the shell's active bar.
void frmTaskList::EnableTools(const char *band, const QList<const char *> &tools, bool enabled)
{
    if (!MainShell())
        return;
    CommandBar *bar = MainShell()->ActiveBar21();
    for (const char *tool : tools)
        bar->tool(QLatin1String(band), QLatin1String(tool))->setEnabled(enabled);
}

void frmTaskList::PopUp(const char *band)
{
    if (MainShell())
        MainShell()->ActiveBar21()->band(QLatin1String(band))->popUp();
}

void frmTaskList::ShowWelcome(bool show)
{
    picWelcome->setVisible(show);
    // Hiding needs no count. Showing raises the panel over the list and recounts the tasks and
    // folders.
    if (!show)
        return;
    picWelcome->raise();
    try {
        const TaskListStore::Summary summary = TaskListStore::Count();
        // For example, 12 tasks in 3 folders read "Attività presenti: 12 in 3 categorie".
        lblSummary->setText(QStringLiteral("Attività presenti: ") + QString::number(summary.tasks) + QStringLiteral(" in ")
                            + QString::number(summary.folders) + QStringLiteral(" categorie"));
        lblSummary->adjustSize();
    } catch (...) {
        ReportError(QStringLiteral("ShowWelcome"), CurrentErrorDescription(std::current_exception()));
    }
}
