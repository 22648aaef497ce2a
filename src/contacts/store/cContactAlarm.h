// A contact's reminder: one row of tab_contactAlarm, with its contact's names where a read joins
// tab_contact. Every read and write of the table goes through here: the contact card's tab
// (ForContact, Save), the main window's due check (Due), the reminder's pop-up (Load, Postpone),
// the list of every reminder (ReadAll) and the deletion of contacts (DeleteForContacts).
//
//     cContactAlarm alarm;
//     alarm.ContactID = 12;
//     alarm.AlarmOn = true;
//     alarm.AlarmDate = QDateTime(day, time);
//     alarm.Subject = QStringLiteral("Richiamare");
//     alarm.Save(cn);
//
// A contact has a row exactly while its reminder is on or one of its texts holds more than
// blanks. Nothing in the archive keeps a contact to one row, so a save updates every row of the
// contact and inserts only when it has none. Dates are bound as ISO text and compared as
// moments. Every operation throws QvError when the archive fails.
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class ArchiveConnection;

class cContactAlarm
{
public:
    qint64 ContactAlarmID = 0;
    qint64 ContactID = 0;
    bool AlarmOn = false;
    QVariant AlarmDate;   // as stored when read (Null, or the stored text); the moment to write
    QVariant Subject;     // Null kept apart from the empty text
    QVariant Result;
    QVariant LastName;    // the contact's, filled by the reads that join tab_contact
    QVariant FirstName;

    // AlarmDate read as a moment; nothing when it is Null or reads as no date.
    std::optional<QDateTime> AlarmMoment() const;
    // The contact as the reminder windows name it: the last name (empty when Null), then a blank
    // and the first name when there is one.
    QString ContactName() const;
    // Off and both texts blank: such a reminder has no row.
    bool IsEmpty() const;

    // The contact's reminder for its card (neither its id nor the contact's names); with several
    // rows the last one written wins. Nothing without a row.
    static std::optional<cContactAlarm> ForContact(const ArchiveConnection &cn, qint64 contactId);
    // Writes this reminder as the reminder of ContactID, or deletes the contact's rows when it is
    // empty. A first reminder saved while off is due at `now`; a reminder switched off keeps its
    // stored due time.
    void Save(const ArchiveConnection &cn, const QDateTime &now = QDateTime::currentDateTime()) const;

    // The reminders that are on and fall due before `now` (ids only), in the archive's order.
    static QList<cContactAlarm> Due(const ArchiveConnection &cn, const QDateTime &now);
    // One reminder with its contact's names; nothing when it or its contact has no row.
    static std::optional<cContactAlarm> Load(const ArchiveConnection &cn, qint64 contactAlarmId);
    // Moves the due date of the contact's reminder; the reminder stays on.
    static void Postpone(const ArchiveConnection &cn, qint64 contactId, const QDateTime &newDate);

    // Every reminder whose contact exists, on or off, with the contact's names (no result), in
    // the archive's order, handed to `row` as it is read; the rows handed over before a failure
    // stay handed.
    static void ReadAll(const ArchiveConnection &cn, const std::function<void(const cContactAlarm &)> &row);

    // Deletes every reminder row of these contacts, within the transaction the caller holds on
    // cn, so that the reminders go with their contacts or not at all.
    static void DeleteForContacts(const ArchiveConnection &cn, const QList<qint64> &contactIds);
};
