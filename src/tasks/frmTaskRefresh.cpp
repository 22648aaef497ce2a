// Where the task card meets the task list window: the folder a new task goes into and the
// list's refresh after a save. Reading the list loads it when it is not open.
#include "tasks/frmTask.h"

#include "common/ListViewItems.h"
#include "platform/CommandBar.h"
#include "platform/CommandBarTool.h"
#include "platform/Forms.h"
#include "tasks/frmTaskList.h"

#include <QApplication>
#include <QPalette>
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
    const QPalette palette = QApplication::palette();
    node->setForeground(0, list->topLevelItemCount() > 0 ? palette.color(QPalette::ButtonText)
                                                         : palette.color(QPalette::Inactive, QPalette::WindowText));
}

void frmTask::printTaskList()
{
    // The printed task report is not part of the program yet; its command stays disabled.
}
