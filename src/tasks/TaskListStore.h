// What the task list reads and writes in the archive, kept apart from its window: the tasks of a
// folder and the deletion of tasks (the folders, the summary counts and the move are those of
// FolderItemStore). Every call throws QvError on failure; the window reports it.
#pragma once
#include "platform/Archive.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace TaskListStore {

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

// Deletes the tasks and their links to contacts, all or nothing; answers how many tasks went.
qint64 DeleteTasks(const QList<qint64> &taskIds);

} // namespace TaskListStore
