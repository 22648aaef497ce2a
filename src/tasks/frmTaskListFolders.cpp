// The task list's folder commands: new, modify, delete.
#include "tasks/frmTaskList.h"

#include "common/ui/ListViewItems.h"
#include "tasks/cTaskFolder.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "tasks/frmTaskFolder.h"

#include <QScopeGuard>
#include <QTreeWidget>

// Sets EditingMode to false and EditingID to 0 before the modal dialog opens. FolderParentID is
// left as the last folder choice set it.
void frmTaskList::NewFolder()
{
    try {
        setCursor(Qt::WaitCursor);
        // The guard restores the cursor when the function leaves, after the modal dialog closes or
        // on an exception.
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
        // Editing mode with the node's id, where NewFolder uses creation mode with id 0.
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
        // The default button is No, so a plain Enter keeps the folders.
        if (MsgBox(QStringLiteral("Sei dsicuro di voler cancellare le cartelle selezionate? ") + QStringLiteral("\r\n")
                       + QStringLiteral(
                           "ATTENZIONE: ciò comporterà la cancellazione di tutte le attività presenti nelle cartelle selezionate!"),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma cancellazione "))
            != vbYes)
            return;
        // Cleared first so that ids collected by an earlier deletion are not deleted again.
        gobjTaskFolder->FolderIDsPath.clear();
        // TraverseTree gathers the ids of the subtree under this node into FolderIDsPath. That
        // text is appended straight after the folder's own id to form the list passed to Delete.
        gobjTaskFolder->TraverseTree(tvwFolder, ItemKey(node));
        // The folders, their tasks and those tasks' contact links go together.
        gobjTaskFolder->Delete(QString::number(folderId) + gobjTaskFolder->FolderIDsPath);
        // The whole tree is rebuilt, which selects the root and reloads the list for it.
        LoadTreeView();
    } catch (...) {
        ReportError(QStringLiteral("DeleteFolder"), CurrentErrorDescription(std::current_exception()));
    }
}
