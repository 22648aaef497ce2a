// The contact reminders of tab_contactAlarm as the reminder check, its pop-up and the reminder
// list read them, and the postponing of one. Dates are bound as ISO text and compared as moments.
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class ArchiveConnection;

struct ContactReminder
{
    qint64 contactAlarmID = 0;
    qint64 contactID = 0;
    bool alarmOn = false;
    std::optional<QDateTime> alarmDate;   // nothing when stored empty or Null
    QVariant subject;                     // Null kept apart from the empty text
    QVariant lastName;
    QVariant firstName;

    // The contact as the reminder windows name it: the last name (empty when Null), then a blank
    // and the first name when there is one.
    QString ContactName() const;

    // The reminders that are on and fall due before `now` (ids only), in the archive's order.
    // Throws QvError.
    static QList<ContactReminder> Due(const ArchiveConnection &cn, const QDateTime &now);
    // One reminder with its contact's names; nothing when it or its contact has no row.
    // Throws QvError.
    static std::optional<ContactReminder> Load(const ArchiveConnection &cn, qint64 contactAlarmId);
    // Moves the due date of the contact's reminder; the reminder stays on. Throws QvError.
    static void Postpone(const ArchiveConnection &cn, qint64 contactId, const QDateTime &newDate);
};
