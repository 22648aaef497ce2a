/*
 * Reads contact alarms together with their contacts and hands each joined row to a callback while
 * the query is still open. Two helpers build the list's name text and its days-left text from
 * those rows.
 */
#include "tasks/ContactAlarmRows.h"

#include "platform/ArchiveQuery.h"
#include "tasks/TaskListText.h"

namespace ContactAlarmRows {

void Read(const std::function<void(const Row &)> &row)
{
    ArchiveConnection cn;
    // The inner join skips alarms whose contact is gone and contacts without alarms; with no ORDER
    // BY, rows come in the database's order.
    ArchiveQuery q(cn, QStringLiteral("SELECT tab_contact.contactID, tab_contact.lastName, tab_contact.firstName, contactAlarmID, "
                                      "tab_contactAlarm.subject, tab_contactAlarm.alarmDate, tab_contactAlarm.alarmOn "
                                      "FROM tab_contact INNER JOIN tab_contactAlarm ON tab_contact.contactID = tab_contactAlarm.contactID"));
    while (q.next()) {
        Row r;
        r.contactID = q.value(0).toLongLong();
        // Names, subject and date stay QVariant so that a Null value reaches the caller as Null.
        r.lastName = q.value(1);
        r.firstName = q.value(2);
        r.contactAlarmID = q.value(3).toLongLong();
        r.subject = q.value(4);
        r.alarmDate = q.value(5);
        // Any nonzero alarmOn counts as switched on.
        r.alarmOn = q.value(6).toLongLong() != 0;
        row(r);
    }
}

QString ContactName(const QVariant &lastName, const QVariant &firstName)
{
    // Last name, a space and the first name: "Lastname" and "Firstname" give "Lastname Firstname",
    // and a Null last name leaves a leading space.
    QString name = lastName.isNull() ? QString() : lastName.toString();
    if (!firstName.isNull())
        name += u' ' + firstName.toString();
    return name;
}

QString DaysLeft(const TaskListText &days, bool alarmOn, const QVariant &alarmDate)
{
    // An alarm that is off shows a single space rather than a count of days.
    if (!alarmOn)
        return QStringLiteral(" ");
    return days.daysLeft(true, alarmDate);
}

} // namespace ContactAlarmRows
