// The task-folder tree with task counts and the list of the tasks of the chosen folder, as the
// filter window and the contact card show them. The tree's root " Attività" (key "0 ID") holds
// the folders whose parentID is 0, each holding its sub-folders depth first; a folder that
// directly holds no task is drawn greyed. Choosing a node lists its tasks (the root: every task
// of the archive); tasks named in the stored task filter are marked.
//
//     auto *tree = new TaskFolderTree(tvwTask, lvwTask, TaskFolderTree::CheckBoxes,
//                                     [] { return gobjViewFilter->TasksFilter; });
//     tree->LoadTreeViewTask();
#pragma once
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class TaskFolderTree : public QObject
{
    Q_OBJECT

public:
    enum ListKind { CheckBoxes, PlainList };

    // Works on the two lists from now on: a node chosen in the tree lists its tasks. The
    // helper belongs to the tree. tasksFilter gives the stored task ids ("3,7" or " 3, 7").
    TaskFolderTree(QTreeWidget *tree, QTreeWidget *tasks, ListKind kind, std::function<QString()> tasksFilter);

    // Builds the tree anew from the archive, selects the root and lists every task.
    void LoadTreeViewTask();
    // Lists the tasks lying directly in a folder; 0 or less: every task of the archive.
    void LoadTasks(qint64 folderId);
    // Lists the node's tasks and colours the node by whether it has any.
    void NodeClick(QTreeWidgetItem *node);

    QTreeWidgetItem *root() const { return m_root; }

    // Tasks lying directly in a folder, those of its sub-folders not counted; 0 on failure.
    static qint32 TaskCount(qint64 folderId);
    // A node's text colour: the button text colour when it holds tasks, greyed otherwise.
    static QColor NodeColour(const QWidget *tree, bool holdsTasks);
    // Puts a node's children in order of their names in any letter case, as the user's language
    // sorts them; equal names keep their order.
    static void SortChildren(QTreeWidgetItem *node);

private:
    void OutputChildren(qint64 parentId, QTreeWidgetItem *parentNode);
    QTreeWidgetItem *AddFolderNode(QTreeWidgetItem *parentNode, qint64 folderId, const QString &name);

    QPointer<QTreeWidget> m_tree;
    QPointer<QTreeWidget> m_tasks;
    ListKind m_kind;
    std::function<QString()> m_tasksFilter;
    QTreeWidgetItem *m_root = nullptr;
};
