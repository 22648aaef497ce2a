/*
 * Reads and writes the reminder row that a contact keeps in tab_contactAlarm. Load walks all of
 * the contact's rows in id order and returns the values of the last one. Save first uses isEmpty
 * to decide whether the contact should have a row at all. It then checks whether a row already
 * exists, to choose between inserting a row and updating the rows already there. The blank test at
 * the top of the file decides emptiness, so it decides when Save deletes instead of writing.
 */
#include "contacts/ui/ContactAlarm.h"

#include "common/DateText.h"
#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"

namespace {

// Only blanks count as nothing typed; a line break is text the user left there.
bool IsBlank(const QString &text)
{
    // Any character other than a plain space, a tab included, makes the text non-blank. An empty
    // string never enters the loop and so counts as blank.
    for (QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

} // namespace

bool ContactAlarm::isEmpty() const
{
    // A reminder that is switched on is never empty, even with both texts blank, so Save keeps a
    // row for it.
    return !on && IsBlank(subject) && IsBlank(result);
}

std::optional<ContactAlarm> ContactAlarm::Load(const ArchiveConnection &cn, qint64 contactId)
{
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT subject, result, alarmOn, alarmDate FROM tab_contactAlarm "
                                  "WHERE contactID = ? ORDER BY contactAlarmID"),
                   {contactId});
    // Stays empty when the query yields no row, which tells the caller that there is no reminder.
    std::optional<ContactAlarm> found;
    while (q.next()) {
        ContactAlarm alarm;
        alarm.subject = q.value(0).toString();
        alarm.result = q.value(1).toString();
        alarm.on = q.value(2).toLongLong() != 0;
        // A NULL date, or a value that DateText cannot turn into a date, leaves due as the default
        // invalid QDateTime.
        if (!q.isNull(3)) {
            if (const auto due = DateText::FromValue(q.value(3)))
                alarm.due = *due;
        }
        // Each row overwrites the previous one, so with ORDER BY contactAlarmID the row with the
        // highest id is what remains.
        found = alarm;
    }
    return found;
}

void ContactAlarm::Save(const ArchiveConnection &cn, qint64 contactId, const ContactAlarm &alarm, const QDateTime &now)
{
    if (alarm.isEmpty()) {
        // Removes every row of the contact, so the next Load reports nothing.
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactAlarm WHERE contactID = ?"), {contactId});
        return;
    }
    bool exists = false;
    {
        // The block ends the probe query before the writes below run on the same connection.
        ArchiveQuery q(cn, QStringLiteral("SELECT 1 FROM tab_contactAlarm WHERE contactID = ? LIMIT 1"), {contactId});
        exists = q.next();
    }
    const int on = alarm.on ? 1 : 0;
    if (!exists) {
        // alarm.due is read only when the reminder is on; a new row for a reminder that is off
        // gets now as its date.
        const QString due = modCommon::FormatSqlDateTime(alarm.on ? alarm.due : now);
        ArchiveExec(cn,
                    QStringLiteral("INSERT INTO tab_contactAlarm (contactID, alarmOn, alarmDate, subject, result) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {contactId, on, due, alarm.subject, alarm.result});
    } else if (alarm.on) {
        ArchiveExec(cn,
                    QStringLiteral("UPDATE tab_contactAlarm SET alarmOn = 1, alarmDate = ?, subject = ?, result = ? "
                                   "WHERE contactID = ?"),
                    {modCommon::FormatSqlDateTime(alarm.due), alarm.subject, alarm.result, contactId});
    } else {
        ArchiveExec(cn,
                    QStringLiteral("UPDATE tab_contactAlarm SET alarmOn = 0, subject = ?, result = ? "
                                   "WHERE contactID = ?"),
                    {alarm.subject, alarm.result, contactId});
    }
}
