// The tasks section: on the left the folder tree tvwFolder (root " Attività", key "0 ID"), on
// the right the tasks of the selected folder in lvwItem (keys "<id> ItemID"), a title band with
// the folder's path, and while the root is selected a summary panel over the list.
//
// tvwFolder_NodeClick is the one refresh entry: the task card and the folder dialog call it with
// the selected node after a save. The main window's commands reach the task and folder commands;
// tasks move to another folder by dragging them onto the tree (the drag calls the lvwItem_OLE*
// and tvwFolder_OLE* handlers, which tests call as the drag would). The tree, the summary
// panel, the drag and the splitter are those of every folder view.
#pragma once
#include "common/ui/FolderTreeListWindow.h"

#include <QList>
#include <QPoint>
#include <memory>

class frmTaskList : public FolderTreeListWindow
{
    Q_OBJECT

public:
    frmTaskList();

    // The format of the task ids that the list's drag carries.
    static QString DragMimeType();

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

    // The list. A task's item has the key "<id> ItemID".
    void MakeLvwColumns() override;
    void MakeLvwContents(qint64 folderId) override;
    void lvwItem_MouseUp(Qt::MouseButton button, const QPoint &pos);
    void lvwItem_DblClick();
    void lvwItem_ColumnClick(int column);

    // The drag of tasks from the list onto the tree.
    void lvwItem_OLEStartDrag() { ListStartDrag(); }
    void lvwItem_OLECompleteDrag() { ListCompleteDrag(); }

protected:
    void Form_Resize() override;
    void WelcomeShown(bool show) override;
    void NodeListed(QTreeWidgetItem *Node) override;
    void FolderNodeAdded(QTreeWidgetItem *node, qint64 folderId) override;
    void SortFolders(QTreeWidgetItem *root) override;
    void FolderChosen(QTreeWidgetItem *node) override;
    void OpenFolderCommand() override { ModifyFolder(); }
    void DeleteFolderCommand() override { DeleteFolder(); }
    void OpenItemCommand() override { ModifyTask(); }
    void DeleteItemCommand() override { DeleteTask(); }
    void ListMouseUp(Qt::MouseButton button, const QPoint &pos) override { lvwItem_MouseUp(button, pos); }
    void ListDblClick() override { lvwItem_DblClick(); }

private:
    bool DeleteSelectedItems(const QString &ids);
    void ShowTaskCard();
    qint32 XMLExport();
    bool XMLfileSaveAs();
    bool PrepareTaskReport();

    QTreeWidget *lvwItem = nullptr;
    QString m_deleteKeys;              // the id list of the last deletion
    QString m_idList;                  // the tasks of the last export or report (" 12, 15")
    std::shared_ptr<class rptTasks> m_report;   // the report last prepared
};
