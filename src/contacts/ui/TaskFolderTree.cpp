/*
 * Drives a folder tree and a task list side by side. LoadTreeViewTask rebuilds the tree from
 * tab_taskFolder under one root, OutputChildren recurses through sub-folders, and a change of
 * current node loads that folder's tasks. Each folder's colour shows whether it holds tasks; it is
 * counted when the node is made and counted again when the node is clicked. The filter callback
 * names the task ids to mark.
 */
#include "contacts/ui/TaskFolderTree.h"

#include "common/ui/FolderIcons.h"
#include "common/ui/ListViewItems.h"
#include "contacts/ui/IdCheckList.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"

#include <QApplication>
#include <QCollator>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

TaskFolderTree::TaskFolderTree(QTreeWidget *tree, QTreeWidget *tasks, ListKind kind, std::function<QString()> tasksFilter)
    : QObject(tree), m_tree(tree), m_tasks(tasks), m_kind(kind), m_tasksFilter(std::move(tasksFilter))
{
    m_tree->setColumnCount(1);
    m_tree->setHeaderHidden(true);
    ShownStartDelegate::Install(m_tree);
    // The current item can become null, for example when the tree is cleared; then no tasks are
    // loaded.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current)
            NodeClick(current);
    });
}

QColor TaskFolderTree::NodeColour(const QWidget *tree, bool holdsTasks)
{
    return holdsTasks ? tree->palette().color(QPalette::ButtonText)
                      : tree->palette().color(QPalette::Disabled, QPalette::WindowText);
}

qint32 TaskFolderTree::TaskCount(qint64 folderId)
{
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(taskID) AS totalTask FROM tab_task WHERE taskFolderID = ?"), {folderId});
        // A folder with no row back counts 0. An archive error is reported and also counts 0, so
        // the node is drawn as empty.
        return q.next() ? q.value(0).toInt() : 0;
    } catch (...) {
        ReportError(QStringLiteral("TaskCount"), CurrentErrorDescription(std::current_exception()));
        return 0;
    }
}

void TaskFolderTree::SortChildren(QTreeWidgetItem *node)
{
    // Only the top level is sorted by the tree, by name in any letter case; deeper levels keep
    // the query's order.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<QTreeWidgetItem *> children = node->takeChildren();
    std::stable_sort(children.begin(), children.end(), [&collator](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return collator.compare(a->text(0), b->text(0)) < 0;
    });
    node->addChildren(children);
}

void TaskFolderTree::LoadTreeViewTask()
{
    // Signals stay blocked for the whole rebuild, so setCurrentItem on the root loads no tasks
    // yet; NodeClick is called directly once the tree is complete.
    const QSignalBlocker quiet(m_tree);
    try {
        m_tree->clear();
        m_tasks->clear();
        m_root = nullptr;
        m_tree->update();
        m_root = new QTreeWidgetItem(m_tree, {QStringLiteral(" Attività")});
        m_root->setIcon(0, FolderIcons::SmallIcon(QStringLiteral("root")));
        // The key follows the "<id> ID" form of the folder keys, with id 0, the parentID that the
        // top level asks for.
        SetItemKey(m_root, QStringLiteral("0 ID"));
        SetItemTag(m_root, 0, QStringLiteral("root"));
        m_tree->setCurrentItem(m_root);
        OutputChildren(0, m_root);
        SortChildren(m_root);
        m_root->setExpanded(true);
    } catch (...) {
        const QString description = CurrentErrorDescription(std::current_exception());
        // A failure drops the partial tree and clears m_root, so no half-built tree remains and no
        // node is clicked.
        m_tree->clear();
        m_tasks->clear();
        m_root = nullptr;
        MsgBox(QStringLiteral("Errore in LoadTreeViewTask: ") + description, vbCritical);
        return;
    }
    NodeClick(m_root);
    m_tree->update();
}

QTreeWidgetItem *TaskFolderTree::AddFolderNode(QTreeWidgetItem *parentNode, qint64 folderId, const QString &name)
{
    auto *node = new QTreeWidgetItem(parentNode, {name});
    node->setIcon(0, FolderIcons::SmallIcon(QStringLiteral("folder")));
    SetItemKey(node, QString::number(folderId) + QStringLiteral(" ID"));
    SetItemTag(node, 0, QStringLiteral("folder"));
    // One count query runs per folder as it is added.
    node->setForeground(0, NodeColour(m_tree, TaskCount(ItemKeyId(node)) > 0));
    return node;
}

void TaskFolderTree::OutputChildren(qint64 parentId, QTreeWidgetItem *parentNode)
{
    // The top level fails the whole tree; a sub-folder's failure only stops its own branch.
    const bool topLevel = parentNode == m_root;
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT taskFolderID, name FROM tab_taskFolder WHERE parentID = ? ORDER BY name"),
                       {parentId});
        while (q.next()) {
            const qint64 folderId = q.value(0).toLongLong();
            QTreeWidgetItem *node = AddFolderNode(parentNode, folderId, q.value(1).toString());
            OutputChildren(folderId, node);
        }
    } catch (...) {
        // The error is rethrown to LoadTreeViewTask, which drops the whole tree. A deeper failure
        // is reported instead, and the folders read so far stay.
        if (topLevel)
            throw;
        ReportError(QStringLiteral("OutputChildren"), CurrentErrorDescription(std::current_exception()));
    }
}

void TaskFolderTree::NodeClick(QTreeWidgetItem *node)
{
    WaitCursor wait;
    DrawingLock lock(m_tasks);
    try {
        LoadTasks(ItemKeyId(node));
        // The colour is refreshed from the list just filled, so a folder whose tasks changed since
        // the tree was built shows it once clicked.
        node->setForeground(0, NodeColour(m_tree, m_tasks->topLevelItemCount() > 0));
    } catch (...) {
        const QString description = CurrentErrorDescription(std::current_exception());
        lock.release();
        wait.release();
        MsgBox(description);
    }
}

void TaskFolderTree::LoadTasks(qint64 folderId)
{
    DrawingLock lock(m_tasks);
    try {
        IdCheckList::Prepare(m_tasks, QStringLiteral("Nome"));
        const QList<qint64> marked = ParseIdList(m_tasksFilter ? m_tasksFilter() : QString());
        ArchiveConnection cn;
        // No order of its own: the tasks come as the archive gives them.
        const bool oneFolder = folderId > 0;
        ArchiveQuery q(cn,
                       oneFolder ? QStringLiteral("SELECT taskID, name FROM tab_task WHERE taskFolderID = ?")
                                 : QStringLiteral("SELECT taskID, name FROM tab_task"),
                       oneFolder ? QVariantList{folderId} : QVariantList{});
        while (q.next()) {
            const qint64 taskId = q.value(0).toLongLong();
            // Check boxes are shown only when the tree was made with the CheckBoxes kind.
            IdCheckList::AddItem(m_tasks, taskId, q.value(1).toString(), marked.contains(taskId), m_kind == CheckBoxes);
        }
    } catch (...) {
        lock.release();
        ReportError(QStringLiteral("LoadTasks"), CurrentErrorDescription(std::current_exception()));
    }
}
