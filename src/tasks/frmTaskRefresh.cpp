// Where the task card meets the task list window: the folder a new task goes into and the
// list's refresh after a save. Reading the list loads it when it is not open.
#include "tasks/frmTask.h"

#include "common/ui/ListViewItems.h"
#include "contacts/ui/TaskFolderTree.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "tasks/frmTaskList.h"

#include <QTreeWidget>

qint64 frmTask::selectedFolderId() const
{
    // The root's key is "0 ID": a task saved there has no folder.
    return ItemKeyId(Forms::get<frmTaskList>()->SelectedNode());
}

void frmTask::refreshTaskList(bool afterSave, bool atLoad)
{
    frmTaskList *tasks = Forms::get<frmTaskList>();
    if (atLoad) {
        tasks->unsetCursor();
        return;
    }
    QTreeWidgetItem *node = tasks->SelectedNode();
    if (!node)
        return;
    QTreeWidget *list = tasks->List();
    if (afterSave) {
        tasks->tvwFolder_NodeClick(node);
        // The saved task is selected only when the folder shown holds it.
        const QString key = QString::number(lngTaskID) + QStringLiteral(" ItemID");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            if (ItemKey(item) == key) {
                list->clearSelection();
                list->setCurrentItem(item);
                item->setSelected(true);
                break;
            }
        }
    }
    // The same colour rule as the list's own tree.
    node->setForeground(0, TaskFolderTree::NodeColour(tasks->Tree(), list->topLevelItemCount() > 0));
}

void frmTask::printTaskList()
{
    // The tasks chosen in the task list, not this card's own.
    Forms::get<frmTaskList>()->PrintTasks();
}
