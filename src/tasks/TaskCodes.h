// The two code lists of a task, status and priority, with the words every window of the tasks
// shows for them. A stored code outside its list (or no code at all) falls back to the list's
// default, so an odd row still shows and saves as a valid task.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace TaskCodes {

enum Status { NotStarted = 1, InProgress = 2, Completed = 3, Waiting = 4, Deferred = 5 };
enum Priority { Low = 1, Normal = 2, High = 3 };

constexpr int FirstStatus = NotStarted, LastStatus = Deferred, DefaultStatus = NotStarted;
constexpr int FirstPriority = Low, LastPriority = High, DefaultPriority = Normal;

// The words in code order: entry i carries the code i + 1.
const QStringList &StatusNames();
const QStringList &PriorityNames();

// A stored value (a null or non-numeric value counts as out of range) brought into its list.
int StatusCode(const QVariant &stored);
int PriorityCode(const QVariant &stored);

QString StatusName(const QVariant &stored);
QString PriorityName(const QVariant &stored);

} // namespace TaskCodes
