// What the task list reads and writes in the archive, kept apart from its window: the folders
// below a folder, the tasks of a folder, the summary counts, and the deletion and move of tasks.
// Every call throws QvError on failure; the window reports it.
#pragma once
#include "platform/Archive.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace TaskListStore {

struct FolderRow {
    qint64 id = 0;
    QString name;
};

// The folders whose parent is parentId, by name.
QList<FolderRow> ChildFolders(const ArchiveConnection &cn, qint64 parentId);

// One task as the list shows it: its cells as stored (Null stays an invalid QVariant).
struct TaskRow {
    qint64 id = 0;
    QVariant name;
    QVariant startDate;
    QVariant endDate;
    QVariant priority;
    QVariant percentComplete;
    bool alarmOn = false;
    QVariant alarmDate;
};

// The tasks of a folder, those without an end date first, then by end date; each handed to
// `row` as it is read.
void FolderTasks(qint64 folderId, const std::function<void(const TaskRow &)> &row);

struct Summary {
    qint64 tasks = 0;     // every task of the archive, whatever its folder
    qint64 folders = 0;
};
Summary Count();

// Deletes the tasks and their links to contacts, all or nothing; answers how many tasks went.
qint64 DeleteTasks(const QList<qint64> &taskIds);
// Files the tasks in a folder; nothing else of them changes.
void MoveTasks(const QList<qint64> &taskIds, qint64 folderId);

} // namespace TaskListStore
