// The task list's folder commands (new, modify, delete) and the move of tasks by dragging them
// from the list onto a folder of the tree.
#include "tasks/frmTaskList.h"

#include "common/ListViewItems.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"
#include "tasks/TaskListStore.h"
#include "tasks/TaskListView.h"
#include "tasks/cTaskFolder.h"
#include "tasks/frmTaskFolder.h"

#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

const QString kMoving = QStringLiteral("Spostamento elemento in corso ...");

void Status(const QString &text)
{
    if (MainShell())
        MainShell()->SetStatusText(text);
}

} // namespace

void frmTaskList::NewFolder()
{
    try {
        setCursor(Qt::WaitCursor);
        const auto normal = qScopeGuard([this] { unsetCursor(); });
        gobjTaskFolder->EditingMode = false;
        gobjTaskFolder->EditingID = 0;
        Forms::get<frmTaskFolder>()->ShowModal();
    } catch (...) {
        ReportError(QStringLiteral("NewFolder"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmTaskList::ModifyFolder()
{
    try {
        QTreeWidgetItem *node = SelectedNode();
        if (!node) {
            MsgBox(QStringLiteral("Attenzione: selezionare una cartella da modificare!"), vbInformation);
            return;
        }
        // The root is no folder row: there is nothing to change.
        if (ItemKeyId(node) == 0)
            return;
        setCursor(Qt::WaitCursor);
        const auto normal = qScopeGuard([this] { unsetCursor(); });
        gobjTaskFolder->EditingMode = true;
        gobjTaskFolder->EditingID = ItemKeyId(node);
        Forms::get<frmTaskFolder>()->ShowModal();
    } catch (...) {
        ReportError(QStringLiteral("ModifyFolder"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmTaskList::DeleteFolder()
{
    try {
        QTreeWidgetItem *node = SelectedNode();
        if (!node)
            return;
        const qint64 folderId = ItemKeyId(node);
        if (folderId == 0) {
            MsgBox(QStringLiteral("Non è possibile cancellare la radice"), vbExclamation);
            return;
        }
        if (MsgBox(QStringLiteral("Sei dsicuro di voler cancellare le cartelle selezionate? ") + QStringLiteral("\r\n")
                       + QStringLiteral(
                           "ATTENZIONE: ciò comporterà la cancellazione di tutte le attività presenti nelle cartelle selezionate!"),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma cancellazione "))
            != vbYes)
            return;
        gobjTaskFolder->FolderIDsPath.clear();
        gobjTaskFolder->TraverseTree(tvwFolder, ItemKey(node));
        // The folders, their tasks and those tasks' contact links go together.
        gobjTaskFolder->Delete(QString::number(folderId) + gobjTaskFolder->FolderIDsPath);
        LoadTreeView();
    } catch (...) {
        ReportError(QStringLiteral("DeleteFolder"), CurrentErrorDescription(std::current_exception()));
    }
}

qint32 frmTaskList::ChangeCategory(const QString &strKeys, qint64 FolderID)
{
    try {
        TaskListStore::MoveTasks(ParseIdList(strKeys), FolderID);
    } catch (...) {
        ReportError(QStringLiteral("ChangeCategory"), CurrentErrorDescription(std::current_exception()));
    }
    return 0;
}

void frmTaskList::lvwItem_OLEStartDrag()
{
    m_dragFlag = true;
    Status(kMoving);
}

void frmTaskList::tvwFolder_OLEDragOver(const QPoint &pos)
{
    if (!m_dragFlag)
        return;
    // The node under the pointer is chosen without refilling the list: the dragged rows stay.
    // Over empty space the last node passed stays chosen, so the tree keeps a selected node.
    const QSignalBlocker quiet(tvwFolder);
    QTreeWidgetItem *node = tvwFolder->itemAt(pos);
    if (!node)
        return;
    tvwFolder->setCurrentItem(node);
    if (!node->isExpanded())
        node->setExpanded(true);
}

void frmTaskList::tvwFolder_OLEDragDrop()
{
    m_dragFlag = false;
    QTreeWidgetItem *node = SelectedNode();
    if (!node) {
        Status(kMoving);
        return;
    }
    const QString keys = SelectedTaskKeys();
    // No task chosen in the list: nothing moves.
    if (keys.isEmpty())
        return;
    if (ItemKeyId(node) == 0) {
        Status(kMoving);
        return;
    }
    ChangeCategory(keys, ItemKeyId(node));
    tvwFolder_NodeClick(node);
}

void frmTaskList::lvwItem_OLECompleteDrag()
{
    if (!SelectedNode())
        Status(QStringLiteral("Quorvanta"));
    else
        Status(QStringLiteral("Quorvanta -  items: ") + QString::number(lvwItem->topLevelItemCount()));
}
