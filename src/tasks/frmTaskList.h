// The tasks section: on the left the folder tree tvwFolder (root " Attività", key "0 ID"), on
// the right the tasks of the selected folder in lvwItem (keys "<id> ItemID"), a title band with
// the folder's path, and while the root is selected a summary panel over the list.
//
// tvwFolder_NodeClick is the one refresh entry: the task card and the folder dialog call it with
// the selected node after a save. The main window's commands reach the task and folder commands;
// tasks move to another folder by dragging them onto the tree (the drag calls the lvwItem_OLE*
// and tvwFolder_OLE* handlers, which tests call as the drag would).
#pragma once
#include "platform/ui/Form.h"

#include <QList>
#include <QPoint>
#include <memory>

class ArchiveConnection;
class QFrame;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TaskListView;

class frmTaskList : public Form
{
    Q_OBJECT

public:
    frmTaskList();

    bool isMdiChild() const override { return true; }

    // Task commands.
    void NewTask();
    void ModifyTask();
    void DeleteTask();
    void Help();
    // The selected tasks to an XML file with its style sheet, and to the printed report.
    void ExportTask();
    void PrintTasks();

    // Folder commands.
    void NewFolder();
    void ModifyFolder();
    void DeleteFolder();
    // Files the tasks of an id list (" 12, 15") in a folder; always 0.
    qint32 ChangeCategory(const QString &strKeys, qint64 FolderID);

    // The tree: rebuilt whole with the root selected; a node's selection refills the list.
    void LoadTreeView();
    void tvwFolder_NodeClick(QTreeWidgetItem *Node);
    void tvwFolder_MouseUp(Qt::MouseButton button, const QPoint &pos);
    QTreeWidgetItem *SelectedNode() const;
    QTreeWidgetItem *NodeByKey(const QString &key) const;
    QTreeWidgetItem *AddFolderNode(QTreeWidgetItem *parentNode, qint64 folderId, const QString &name);

    // The list. A task's item has the key "<id> ItemID"; nullptr when the list does not show it.
    void MakeLvwContents(qint64 folderId);
    QTreeWidgetItem *ItemByKey(const QString &key) const;
    void lvwItem_MouseUp(Qt::MouseButton button, const QPoint &pos);
    void lvwItem_DblClick();
    void lvwItem_ColumnClick(int column);

    // The drag of tasks from the list onto the tree; positions in the tree's viewport.
    void lvwItem_OLEStartDrag();
    void tvwFolder_OLEDragOver(const QPoint &pos);
    void tvwFolder_OLEDragDrop();
    void lvwItem_OLECompleteDrag();
    bool isDragging() const { return m_dragFlag; }

    // The splitter's mouse handling; positions within the bar.
    void vSplitter_MouseDown();
    void vSplitter_MouseMove(const QPoint &pos);
    void vSplitter_MouseUp();

    QTreeWidget *Tree() const { return tvwFolder; }
    QTreeWidget *List() const;

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void Form_Resize();
    // The keys of the tree and of the list; true when the key was theirs.
    bool tvwFolder_KeyDown(int key);
    bool lvwItem_KeyDown(int key);
    void ShowWelcome(bool show);
    void ShowListHeaders(bool show);
    void MakeLvwColumns();
    void OutputChildren(const ArchiveConnection &cn, qint64 idParent, QTreeWidgetItem *node);
    bool DeleteSelectedItems(const QString &ids);
    QString SelectedTaskKeys() const;
    QTreeWidgetItem *SelectedItem() const;
    void EnableTools(const char *band, const QList<const char *> &tools, bool enabled);
    void PopUp(const char *band);
    void ShowTaskCard();
    qint32 XMLExport();
    bool XMLfileSaveAs();
    bool PrepareTaskReport();

    QLabel *imgFolderName = nullptr;
    QLabel *lblFolderName = nullptr;
    QLabel *picFolder = nullptr;
    QTreeWidget *tvwFolder = nullptr;
    QFrame *vSplitter = nullptr;
    TaskListView *lvwItem = nullptr;
    QWidget *picWelcome = nullptr;
    QLabel *lblSummary = nullptr;
    QTreeWidgetItem *m_root = nullptr;

    bool m_splitterDragging = false;
    bool m_dragFlag = false;           // tasks are being dragged from the list
    bool m_treeMousePressed = false;   // a mouse button went down on the tree
    QPoint m_lastMouse;                // the last release over the list or the tree
    QString m_deleteKeys;              // the id list of the last deletion
    QString m_idList;                  // the tasks of the last export or report (" 12, 15")
    std::shared_ptr<class rptTasks> m_report;   // the report last prepared
};
