/*
 * Writes a task card's fields to tab_task and reads them back. Dates go out as SQL date-time text
 * through DateValue and come back through StoredDate. load brings status, priority and percentage
 * into their valid ranges, so a card opened on an odd row saves valid values.
 */
#include "tasks/TaskRecord.h"

#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"
#include "tasks/TaskCodes.h"

namespace {

QVariant DateValue(const std::optional<QDateTime> &date)
{
    // No date is written as a database null.
    return date ? QVariant(modCommon::FormatSqlDateTime(*date)) : QVariant();
}

std::optional<QDateTime> StoredDate(const QVariant &stored)
{
    if (stored.isNull())
        return std::nullopt;
    // Tries the SQL form first, then ISO; text in neither form reads as no date rather than
    // failing.
    QDateTime moment = QDateTime::fromString(stored.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        moment = QDateTime::fromString(stored.toString(), Qt::ISODate);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

int StoredPercent(const QVariant &stored)
{
    if (stored.isNull())
        return 0;
    bool ok = false;
    const double value = stored.toDouble(&ok);
    // A value outside 0 to 100, or a non-numeric one, gives 0, and fractions are truncated: 42.7
    // gives 42, and 150 gives 0.
    return ok && value >= 0 && value <= 100 ? static_cast<int>(value) : 0;
}

} // namespace

qint64 TaskRecord::add(const ArchiveConnection &cn) const
{
    // With the reminder off, add stores no alarm date at all.
    return ArchiveInsert(cn,
                         QStringLiteral("INSERT INTO tab_task (name, startDate, endDate, estimatedStartDate, "
                                        "estimatedEndDate, status, priority, percentComplete, alarmOn, alarmDate, "
                                        "description, descriptionPlainText, taskFolderID) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {name, DateValue(startDate), DateValue(endDate), DateValue(estimatedStartDate),
                          DateValue(estimatedEndDate), status, priority, percentComplete, alarmOn ? 1 : 0,
                          alarmOn ? DateValue(alarmDate) : QVariant(), description, descriptionPlainText,
                          taskFolderID});
}

void TaskRecord::update(const ArchiveConnection &cn, qint64 taskId) const
{
    QString sql = QStringLiteral("UPDATE tab_task SET name = ?, startDate = ?, endDate = ?, estimatedStartDate = ?, "
                                 "estimatedEndDate = ?, status = ?, priority = ?, percentComplete = ?, alarmOn = ?, ");
    QVariantList values{name, DateValue(startDate), DateValue(endDate), DateValue(estimatedStartDate),
                        DateValue(estimatedEndDate), status, priority, percentComplete, alarmOn ? 1 : 0};
    // A reminder switched off keeps its date, so switching it on again offers the same moment.
    if (alarmOn) {
        sql += QStringLiteral("alarmDate = ?, ");
        values << DateValue(alarmDate);
    }
    // The placeholders follow the order of values, so a column added to the text must be added to
    // values at the same position.
    sql += QStringLiteral("description = ?, descriptionPlainText = ? WHERE taskID = ?");
    values << description << descriptionPlainText << taskId;
    ArchiveExec(cn, sql, values);
}

std::optional<TaskRecord> TaskRecord::load(const ArchiveConnection &cn, qint64 taskId)
{
    ArchiveQuery q(cn, QStringLiteral("SELECT name, startDate, endDate, estimatedStartDate, estimatedEndDate, status, "
                                      "priority, percentComplete, alarmOn, alarmDate, description "
                                      "FROM tab_task WHERE taskID = ?"),
                   {taskId});
    // When no row exists for the id, the result is empty.
    if (!q.next())
        return std::nullopt;
    TaskRecord task;
    // A null name loads as an empty string.
    task.name = q.value(0).toString();
    task.startDate = StoredDate(q.value(1));
    task.endDate = StoredDate(q.value(2));
    task.estimatedStartDate = StoredDate(q.value(3));
    task.estimatedEndDate = StoredDate(q.value(4));
    task.status = TaskCodes::StatusCode(q.value(5));
    task.priority = TaskCodes::PriorityCode(q.value(6));
    task.percentComplete = StoredPercent(q.value(7));
    // A null alarmOn reads as off.
    task.alarmOn = !q.isNull(8) && q.value(8).toLongLong() != 0;
    task.alarmDate = StoredDate(q.value(9));
    // hasDescription tells a null description from an empty one, since both load as an empty
    // string.
    task.hasDescription = !q.isNull(10);
    task.description = q.value(10).toString();
    return task;
}
