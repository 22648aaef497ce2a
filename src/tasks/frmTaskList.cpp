// The task list window: its tables and texts, layout, the task folder the tree's choice edits,
// and help.
#include "tasks/frmTaskList.h"

#include "common/ui/ListViewItems.h"
#include "common/ui/modCommonWindows.h"
#include "contacts/ui/TaskFolderTree.h"
#include "platform/ErrorReport.h"
#include "platform/ui/HelpFiles.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/UiHelpers.h"
#include "tasks/cTaskFolder.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QTreeWidget>

namespace {

FolderTreeListLook TaskListLook()
{
    FolderTreeListLook look;
    look.rootText = QStringLiteral(" Attività");
    look.listName = QStringLiteral("lvwItem");
    look.dragMimeType = frmTaskList::DragMimeType();
    look.tables = {QStringLiteral("tab_taskFolder"), QStringLiteral("taskFolderID"), QStringLiteral("tab_task"),
                   QStringLiteral("taskID"), QStringLiteral("taskFolderID")};
    look.heading = QStringLiteral("Quorvanta - Gestione attività");
    look.hint = QStringLiteral("- Selezionare una cartella per visualizzare le attività in essa contenute");
    look.summaryItems = QStringLiteral("Attività presenti: ");
    look.summaryFolders = QStringLiteral(" categorie");
    look.bandFont = QStringLiteral("Verdana");
    look.splitterLeft = 2895;
    look.folderBand = QStringLiteral("mnuTaskFolder");
    look.folderTools = {QStringLiteral("miTaskFolderNew"), QStringLiteral("miTaskFolderOpen"),
                        QStringLiteral("miTaskFolderDelete"), QStringLiteral("miTaskNew")};
    // The click on the node first, then the release: so the root ends with its list empty under
    // the summary, and a folder with its headers shown.
    look.nodeClickFirst = true;
    // Over empty space the last node passed stays chosen, so the tree keeps a selected node.
    look.keepNodeOffTree = true;
    return look;
}

} // namespace

QString frmTaskList::DragMimeType()
{
    return QStringLiteral("application/x-quorvanta-task-ids");
}

frmTaskList::frmTaskList()
    : FolderTreeListWindow(QStringLiteral("frmTaskList"), TaskListLook())
{
    lvwItem = List();
}

void frmTaskList::WelcomeShown(bool show)
{
    // The second display option: the focus frame around the whole row, only where tasks show.
    lvwItem->setAllColumnsShowFocus(!show);
}

void frmTaskList::NodeListed(QTreeWidgetItem *Node)
{
    QTreeWidgetItem *selected = SelectedNode();
    if (!selected)
        selected = Node;
    lblFolderName->setText(QStringLiteral(" ") + ShownStart(ItemPath(selected)));
    selected->setForeground(0, TaskFolderTree::NodeColour(tvwFolder, lvwItem->topLevelItemCount() >= 1));
}

void frmTaskList::FolderNodeAdded(QTreeWidgetItem *node, qint64 folderId)
{
    // A folder that directly holds no task is drawn greyed.
    node->setForeground(0, TaskFolderTree::NodeColour(tvwFolder, TaskFolderTree::TaskCount(folderId) >= 1));
}

void frmTaskList::SortFolders(QTreeWidgetItem *root)
{
    TaskFolderTree::SortChildren(root);
}

void frmTaskList::FolderChosen(QTreeWidgetItem *node)
{
    // The folder dialog edits the chosen folder, or makes one below it; 0 for the root.
    gobjTaskFolder->EditingID = ItemKeyId(node);
    gobjTaskFolder->FolderParentID = ItemKeyId(node->parent());
}

void frmTaskList::Form_Resize()
{
    // Pure geometry: each step stands alone and none is worth a box.
    if (isMinimized())
        return;
    const int minWidth = TwipsToPixels(3000);
    const int minHeight = TwipsToPixels(5000);
    if (width() < minWidth || height() < minHeight) {
        const QSize wanted(qMax(width(), minWidth), height() < minHeight ? TwipsToPixels(6000) : height());
        QWidget *frame = mdiSubWindow() ? static_cast<QWidget *>(mdiSubWindow()) : this;
        if (!frame->isMaximized()) {
            frame->resize(frame->size() + (wanted - size()));
            return;   // the resize comes back here with the new size
        }
    }
    const int top = LayOutBand();
    const int right = LayOutTree(top);
    lvwItem->setGeometry(right, top, qMax(0, width() - right), qMax(0, height() - top));
    lblFolderName->setText(QStringLiteral(" Attività"));
    LayOutWelcome();
    MakeLvwColumns();
}

void frmTaskList::Help()
{
    try {
        ShowHelp(QStringLiteral("QVGuidedTour.chm"), 13);
    } catch (...) {
        MsgBox(QStringLiteral("Errore nella visualizzazione del file di Help: ")
                   + CurrentErrorDescription(std::current_exception()),
               vbCritical);
    }
}

void frmTaskList::lvwItem_ColumnClick(int column)
{
    modCommon::ListViewSorting(lvwItem, column);
}
