// One row of tab_task as the task card writes and reads it. Dates are bound as ISO text; a date
// that is not set is stored as NULL. The statements run on the caller's connection, so that the
// card's save can put the task and its contact links into one transaction.
#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

class ArchiveConnection;

struct TaskRecord
{
    QString name;
    std::optional<QDateTime> startDate, endDate, estimatedStartDate, estimatedEndDate;
    int status = 1;            // TaskCodes::Status
    int priority = 2;          // TaskCodes::Priority
    int percentComplete = 0;   // 0 to 100
    bool alarmOn = false;
    std::optional<QDateTime> alarmDate;
    QString description;            // the editor's document (HTML); a legacy row may hold RTF
    QString descriptionPlainText;   // never read back
    qint64 taskFolderID = 0;        // 0 = the root of the folder tree

    // A loaded description may be null (the card then keeps its empty editor).
    bool hasDescription = true;

    // Inserts the row (taskFolderID included, alarmDate NULL when the reminder is off) and
    // answers the new taskID. Throws QvError.
    qint64 add(const ArchiveConnection &cn) const;
    // Rewrites the row of this id, except its folder; with the reminder off the stored alarmDate
    // stays. An id without a row changes nothing. Throws QvError.
    void update(const ArchiveConnection &cn, qint64 taskId) const;
    // The row of this id with out-of-range codes and percents brought to their defaults, or
    // nothing when the id has no row. Throws QvError.
    static std::optional<TaskRecord> load(const ArchiveConnection &cn, qint64 taskId);
};
