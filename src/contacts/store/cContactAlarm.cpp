/*
 * Reads and writes the alarm rows of tab_contactAlarm, each tied to a contact by contactID and
 * holding a subject, a result, an on flag and a date. Text and date fields are kept as QVariant,
 * so a Null column stays apart from empty text. Every function takes the caller's
 * ArchiveConnection instead of opening one. ForContact and Save work per contact; Due, Load,
 * Postpone and ReadAll serve alarm checks and lists, where Due gives only ids and Load fills in
 * the rest.
 */
#include "contacts/store/cContactAlarm.h"

#include "common/DateText.h"
#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"
#include "platform/IdList.h"

namespace {

// Only blanks count as nothing typed; a line break is text the user left there.
bool IsBlank(const QString &text)
{
    // Empty text counts as blank; a tab or a line break does not.
    for (QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

} // namespace

std::optional<QDateTime> cContactAlarm::AlarmMoment() const
{
    if (AlarmDate.isNull())
        return std::nullopt;
    // DateText may fail to read the stored value, which also gives no moment.
    return DateText::FromValue(AlarmDate);
}

QString cContactAlarm::ContactName() const
{
    // "Rossi" with FirstName "Mario" gives "Rossi Mario"; with a Null FirstName it gives "Rossi".
    // A Null LastName leaves empty text before the blank.
    QString name = LastName.toString();
    if (!FirstName.isNull())
        name += QLatin1Char(' ') + FirstName.toString();
    return name;
}

bool cContactAlarm::IsEmpty() const
{
    // Save deletes an empty alarm instead of storing it.
    return !AlarmOn && IsBlank(Subject.toString()) && IsBlank(Result.toString());
}

std::optional<cContactAlarm> cContactAlarm::ForContact(const ArchiveConnection &cn, qint64 contactId)
{
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT subject, result, alarmOn, alarmDate FROM tab_contactAlarm "
                                  "WHERE contactID = ? ORDER BY contactAlarmID"),
                   {contactId});
    std::optional<cContactAlarm> found;
    // Each row overwrites the one before, so with several rows the one with the highest
    // contactAlarmID is answered; no row gives nullopt. ContactAlarmID is not read here.
    while (q.next()) {
        cContactAlarm alarm;
        alarm.ContactID = contactId;
        alarm.Subject = q.nullableValue(0);
        alarm.Result = q.nullableValue(1);
        alarm.AlarmOn = q.value(2).toLongLong() != 0;
        alarm.AlarmDate = q.nullableValue(3);
        found = alarm;
    }
    return found;
}

void cContactAlarm::Save(const ArchiveConnection &cn, const QDateTime &now) const
{
    if (IsEmpty()) {
        // Removes every alarm row of the contact, and runs also when there is none.
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactAlarm WHERE contactID = ?"), {ContactID});
        return;
    }
    bool exists = false;
    {
        // The query sits in its own block, so it is gone before the writes run.
        ArchiveQuery q(cn, QStringLiteral("SELECT 1 FROM tab_contactAlarm WHERE contactID = ? LIMIT 1"), {ContactID});
        exists = q.next();
    }
    const int on = AlarmOn ? 1 : 0;
    if (!exists) {
        // A new row always gets a date: the typed one when the alarm is on, otherwise now.
        const QString due = modCommon::FormatSqlDateTime(AlarmOn ? AlarmDate : QVariant(now));
        ArchiveExec(cn,
                    QStringLiteral("INSERT INTO tab_contactAlarm (contactID, alarmOn, alarmDate, subject, result) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {ContactID, on, due, Subject.toString(), Result.toString()});
    } else if (AlarmOn) {
        // Both updates touch every row with this contactID.
        ArchiveExec(cn,
                    QStringLiteral("UPDATE tab_contactAlarm SET alarmOn = 1, alarmDate = ?, subject = ?, result = ? "
                                   "WHERE contactID = ?"),
                    {modCommon::FormatSqlDateTime(AlarmDate), Subject.toString(), Result.toString(), ContactID});
    } else {
        // With the alarm off, the stored date is kept as it was.
        ArchiveExec(cn,
                    QStringLiteral("UPDATE tab_contactAlarm SET alarmOn = 0, subject = ?, result = ? "
                                   "WHERE contactID = ?"),
                    {Subject.toString(), Result.toString(), ContactID});
    }
}

QList<cContactAlarm> cContactAlarm::Due(const ArchiveConnection &cn, const QDateTime &now)
{
    // datetime() reads every stored form of a date as a moment and gives nothing for an empty
    // one, which is then never due.
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT contactAlarmID, contactID FROM tab_contactAlarm WHERE alarmOn <> 0 "
                                  "AND datetime(alarmDate) < ?"),
                   {modCommon::FormatSqlDateTime(now)});
    QList<cContactAlarm> due;
    while (q.next()) {
        cContactAlarm alarm;
        alarm.ContactAlarmID = q.value(0).toLongLong();
        alarm.ContactID = q.value(1).toLongLong();
        alarm.AlarmOn = true;
        due.append(alarm);
    }
    return due;
}

std::optional<cContactAlarm> cContactAlarm::Load(const ArchiveConnection &cn, qint64 contactAlarmId)
{
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT tab_contactAlarm.contactAlarmID, tab_contactAlarm.contactID, "
                                  "tab_contactAlarm.alarmOn, tab_contactAlarm.alarmDate, tab_contactAlarm.subject, "
                                  "tab_contact.firstName, tab_contact.lastName, tab_contact.company "
                                  "FROM tab_contact INNER JOIN tab_contactAlarm "
                                  "ON tab_contact.contactID = tab_contactAlarm.contactID "
                                  "WHERE contactAlarmID = ?"),
                   {contactAlarmId});
    // The inner join also answers nothing when the alarm's contact row is gone.
    if (!q.next())
        return std::nullopt;
    cContactAlarm alarm;
    alarm.ContactAlarmID = q.value(0).toLongLong();
    alarm.ContactID = q.value(1).toLongLong();
    alarm.AlarmOn = q.value(2).toLongLong() != 0;
    alarm.AlarmDate = q.nullableValue(3);
    alarm.Subject = q.nullableValue(4);
    alarm.FirstName = q.nullableValue(5);
    alarm.LastName = q.nullableValue(6);
    return alarm;
}

void cContactAlarm::Postpone(const ArchiveConnection &cn, qint64 contactId, const QDateTime &newDate)
{
    // Moves the date of every alarm row of the contact, not of one alarm id.
    ArchiveExec(cn,
                QStringLiteral("UPDATE tab_contactAlarm SET alarmDate = ? WHERE (tab_contactAlarm.contactID = ?)"),
                {modCommon::FormatSqlDateTime(newDate), contactId});
}

void cContactAlarm::ReadAll(const ArchiveConnection &cn, const std::function<void(const cContactAlarm &)> &row)
{
    // Calls row once per joined row, in no set order. Result is not read and stays Null, and
    // alarms without a contact row are left out by the join.
    ArchiveQuery q(cn, QStringLiteral("SELECT tab_contact.contactID, tab_contact.lastName, tab_contact.firstName, contactAlarmID, "
                                      "tab_contactAlarm.subject, tab_contactAlarm.alarmDate, tab_contactAlarm.alarmOn "
                                      "FROM tab_contact INNER JOIN tab_contactAlarm ON tab_contact.contactID = tab_contactAlarm.contactID"));
    while (q.next()) {
        cContactAlarm alarm;
        alarm.ContactID = q.value(0).toLongLong();
        alarm.LastName = q.nullableValue(1);
        alarm.FirstName = q.nullableValue(2);
        alarm.ContactAlarmID = q.value(3).toLongLong();
        alarm.Subject = q.nullableValue(4);
        alarm.AlarmDate = q.nullableValue(5);
        alarm.AlarmOn = q.value(6).toLongLong() != 0;
        row(alarm);
    }
}

void cContactAlarm::DeleteForContacts(const ArchiveConnection &cn, const QList<qint64> &contactIds)
{
    // The whole id list goes as the one value bound to the IdListIn text.
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactAlarm WHERE contactID ") + IdListIn(), {IdListValue(contactIds)});
}
