// The task list's rows: its columns and cells, the mouse over it, and the task commands new,
// open and delete.
#include "tasks/frmTaskList.h"

#include "common/ui/ListViewItems.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/TaskFolderTree.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/IdList.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "tasks/TaskListStore.h"
#include "tasks/TaskListText.h"
#include "tasks/frmTask.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QTreeWidget>

namespace {

// Sets the length of the three column tables in MakeLvwColumns and the loops that colour a
// finished row.
constexpr int kColumns = 6;

// A picture as a ghosted row shows it.
QIcon Ghosted(const QString &key)
{
    // Static, so each picture is turned into its disabled form once for the life of the program
    // and then reused for every finished row.
    static QHash<QString, QIcon> icons;
    auto it = icons.find(key);
    if (it == icons.end())
        it = icons.insert(key, QIcon(frmTaskList::imlSmallIcons(key).pixmap(16, 16, QIcon::Disabled)));
    return *it;
}

} // namespace

// Widths are whole percentages of the list's current width, and the shares add up to 99. For a
// width of 600 this gives 330 for the subject, 60 for each of the start, due and priority columns,
// 30 for the percentage and 54 for the alarm column. The division rounds down.
void frmTaskList::MakeLvwColumns()
{
    static const char *const headers[kColumns] = {"Oggetto", "Inizio", "Scadenza", "Priorità", "%", " "};
    static const int shares[kColumns] = {55, 10, 10, 10, 5, 9};
    static const char *const tags[kColumns] = {"STRING", "STRING", "DATE", "STRING", "NUMBER", ""};
    const int width = lvwItem->width();
    lvwItem->setColumnCount(kColumns);
    QTreeWidgetItem *header = lvwItem->headerItem();
    for (int c = 0; c < kColumns; ++c) {
        header->setText(c, QString::fromUtf8(headers[c]));
        // Each header column carries a sort tag under SortTagRole: "DATE" only for the due date
        // and "NUMBER" for the percentage.
        header->setData(c, SortTagRole, QString::fromLatin1(tags[c]));
        lvwItem->setColumnWidth(c, width * shares[c] / 100);
    }
    // The last column's header has a blank text and the alarm picture.
    header->setIcon(5, imlSmallIcons(QStringLiteral("alarm")));
}

void frmTaskList::MakeLvwContents(qint64 folderId)
{
    lvwItem->clear();
    DrawingLock lock(lvwItem);
    try {
        // Added in one go at the end, so the list lays itself out once; a failure midway still
        // leaves the rows read so far.
        QList<QTreeWidgetItem *> items;
        auto addItems = qScopeGuard([&] { lvwItem->addTopLevelItems(items); });
        TaskListText text;
        // The brush and both priority icons are fetched once, before the rows are read, rather
        // than once per row.
        const QBrush greyed = TaskFolderTree::NodeColour(lvwItem, false);
        const QIcon low = imlSmallIcons(QStringLiteral("priority_low"));
        const QIcon high = imlSmallIcons(QStringLiteral("priority_high"));
        // Filled by TaskListText::priority for each row. Its value chooses the row's picture.
        QString imageKey;
        TaskListStore::FolderTasks(folderId, [&](const TaskListStore::TaskRow &row) {
            auto *item = new ListViewItem;
            items << item;
            item->setText(0, row.name.toString());
            SetItemKey(item, QString::number(row.id) + QStringLiteral(" ItemID"));
            item->setText(1, text.date(row.startDate));
            item->setText(2, text.date(row.endDate));
            item->setText(3, TaskListText::priority(row.priority, &imageKey));
            if (!imageKey.isEmpty())
                item->setIcon(0, imageKey == QLatin1String("priority_low") ? low : high);
            item->setText(4, TaskListText::percent(row.percentComplete));
            item->setText(5, text.daysLeft(row.alarmOn, row.alarmDate));
            // Only a valid value of exactly 100 counts as done, so a null percentage or 99.5 keeps
            // the row normal.
            if (row.percentComplete.isValid() && row.percentComplete.toDouble() == 100) {
                // Done: ghosted and greyed through.
                if (!imageKey.isEmpty())
                    item->setIcon(0, Ghosted(imageKey));
                for (int c = 0; c < kColumns; ++c)
                    item->setForeground(c, greyed);
            }
        });
        // The guard is dismissed and the items are added here, so they are added only once on the
        // normal path.
        addItems.dismiss();
        lvwItem->addTopLevelItems(items);
        lvwItem->clearSelection();
        // After a reload no row is selected or current.
        lvwItem->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    } catch (...) {
        lock.release();
        ReportError(QStringLiteral("MakeLvwContents"), CurrentErrorDescription(std::current_exception()));
    }
}

// Stores the release position for lvwItem_DblClick. Over empty space, a right click enables only
// the new-task command and shows the menu only when the selected folder's id is not 0, which
// excludes the root "0 ID". A release on a row enables all three task commands after a left or
// right click. Any other button leaves the commands unchanged.
void frmTaskList::lvwItem_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    m_lastMouse = pos;
    try {
        QTreeWidgetItem *item = lvwItem->itemAt(pos);
        if (!item) {
            if (button == Qt::RightButton) {
                EnableTools("mnuTask", {"miTaskNew"}, true);
                EnableTools("mnuTask", {"miTaskModify", "miTaskDelete"}, false);
                if (ItemKeyId(SelectedNode()) != 0)
                    PopUp("mnuTask");
            }
            // A click on empty space drops the selection, so no row stays chosen.
            lvwItem->clearSelection();
            lvwItem->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
            return;
        }
        if (button == Qt::LeftButton || button == Qt::RightButton)
            EnableTools("mnuTask", {"miTaskNew", "miTaskModify", "miTaskDelete"}, true);
        if (button == Qt::RightButton)
            PopUp("mnuTask");
    } catch (...) {
        ReportError(QStringLiteral("lvwItem_MouseUp"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmTaskList::lvwItem_DblClick()
{
    try {
        // Uses the position from the last mouse release. A double click on empty space starts a
        // new task.
        if (!lvwItem->itemAt(m_lastMouse)) {
            NewTask();
            return;
        }
        QTreeWidgetItem *item = SelectedItem();
        if (!item)
            return;
        // The card shows one task: the one it holds goes without saving.
        frmTask::OpenTask(qint32(ItemKeyId(item)));
    } catch (...) {
        ReportError(QStringLiteral("lvwItem_DblClick"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmTaskList::NewTask()
{
    try {
        gobjViewFilter->EditingModeTask = false;
        WaitCursor wait;
        ShowTaskCard();
    } catch (...) {
        ReportError(QStringLiteral("NewTask"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmTaskList::ModifyTask()
{
    try {
        QTreeWidgetItem *item = SelectedItem();
        // Enter on a list without a chosen task: there is no task to open.
        if (!item)
            return;
        gobjViewFilter->EditingModeTask = true;
        // The id is narrowed to 32 bits for the card.
        gobjViewFilter->EditingTaskID = qint32(ItemKeyId(item));
        WaitCursor wait;
        ShowTaskCard();
    } catch (...) {
        ReportError(QStringLiteral("ModifyTask"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmTaskList::ShowTaskCard()
{
    // An open card is only brought forward, unchanged.
    Forms::get<frmTask>()->Show();
}

void frmTaskList::DeleteTask()
{
    try {
        // Kept in m_deleteKeys, and also passed directly to DeleteSelectedItems below.
        m_deleteKeys = SelectedItemKeys();
        // Nothing selected: nothing to ask about and nothing to delete.
        if (m_deleteKeys.isEmpty())
            return;
        // The default button is No.
        if (MsgBox(QStringLiteral("Vuoi cancellare dal sistema le attività selezionate ? "),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma eliminazione "))
            != vbYes)
            return;
        // On success the list is rebuilt through tvwFolder_NodeClick, which also greys the folder
        // if it is now empty. With no selected node that call returns without doing anything.
        if (DeleteSelectedItems(m_deleteKeys))
            tvwFolder_NodeClick(SelectedNode());
        else
            MsgBox(QStringLiteral("Impossibile eliminare gli elementi selezionati!"), vbCritical);
    } catch (...) {
        ReportError(QStringLiteral("DeleteTask"), CurrentErrorDescription(std::current_exception()));
    }
}

bool frmTaskList::DeleteSelectedItems(const QString &ids)
{
    try {
        // Returns false after reporting the error, so DeleteTask shows its own failure message as
        // well.
        TaskListStore::DeleteTasks(ParseIdList(ids));
        return true;
    } catch (...) {
        ReportError(QStringLiteral("DeleteSelectedItems"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}
