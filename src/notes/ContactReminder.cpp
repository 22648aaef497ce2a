/*
 * Reads and updates tab_contactAlarm on a connection the caller holds. Due returns only the ids of
 * the reminders now due, and each id is then passed to Load for the full row and the contact's
 * names. Postpone changes the date of every reminder row of one contact.
 */
#include "notes/ContactReminder.h"

#include "common/DateText.h"
#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"

QString ContactReminder::ContactName() const
{
    // A Null last name gives the empty text, so a contact with only the first name Ada comes out
    // as " Ada".
    QString name = lastName.toString();
    if (!firstName.isNull())
        name += QLatin1Char(' ') + firstName.toString();
    return name;
}

QList<ContactReminder> ContactReminder::Due(const ArchiveConnection &cn, const QDateTime &now)
{
    // datetime() reads every stored form of a date as a moment and gives nothing for an empty
    // one, which is then never due.
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT contactAlarmID, contactID FROM tab_contactAlarm WHERE alarmOn <> 0 "
                                  "AND datetime(alarmDate) < ?"),
                   {modCommon::FormatSqlDateTime(now)});
    QList<ContactReminder> due;
    while (q.next()) {
        ContactReminder reminder;
        reminder.contactAlarmID = q.value(0).toLongLong();
        reminder.contactID = q.value(1).toLongLong();
        // The query keeps only rows with alarmOn nonzero, so the flag is set without being read;
        // the date, subject and names stay unset.
        reminder.alarmOn = true;
        due.append(reminder);
    }
    return due;
}

std::optional<ContactReminder> ContactReminder::Load(const ArchiveConnection &cn, qint64 contactAlarmId)
{
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT tab_contactAlarm.contactAlarmID, tab_contactAlarm.contactID, "
                                  "tab_contactAlarm.alarmOn, tab_contactAlarm.alarmDate, tab_contactAlarm.subject, "
                                  "tab_contact.firstName, tab_contact.lastName, tab_contact.company "
                                  "FROM tab_contact INNER JOIN tab_contactAlarm "
                                  "ON tab_contact.contactID = tab_contactAlarm.contactID "
                                  "WHERE contactAlarmID = ?"),
                   {contactAlarmId});
    // The inner join drops a reminder whose contact row is gone, so that case also gives nothing.
    if (!q.next())
        return std::nullopt;
    ContactReminder reminder;
    reminder.contactAlarmID = q.value(0).toLongLong();
    reminder.contactID = q.value(1).toLongLong();
    // Any nonzero integer counts as on, the same test Due uses.
    reminder.alarmOn = q.value(2).toLongLong() != 0;
    if (!q.isNull(3))
        reminder.alarmDate = DateText::FromValue(q.value(3));
    // isNull keeps a stored Null apart from the empty text, for subject and both names alike.
    reminder.subject = q.isNull(4) ? QVariant() : q.value(4);
    reminder.firstName = q.isNull(5) ? QVariant() : q.value(5);
    reminder.lastName = q.isNull(6) ? QVariant() : q.value(6);
    return reminder;
}

void ContactReminder::Postpone(const ArchiveConnection &cn, qint64 contactId, const QDateTime &newDate)
{
    // The filter is the contact id, not the alarm id, so every reminder row of that contact gets
    // the new date; alarmOn is left untouched.
    ArchiveExec(cn,
                QStringLiteral("UPDATE tab_contactAlarm SET alarmDate = ? WHERE (tab_contactAlarm.contactID = ?)"),
                {modCommon::FormatSqlDateTime(newDate), contactId});
}
