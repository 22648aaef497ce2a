// A contact's one reminder in tab_contactAlarm: read for the contact card and written back at
// each save of the card.
//
// A contact has a row exactly while its reminder is on or one of its texts holds more than
// blanks. Nothing in the archive keeps a contact to one row, so a save updates every row of the
// contact and inserts only when it has none.
#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

class ArchiveConnection;

struct ContactAlarm
{
    bool on = false;
    QDateTime due;   // invalid when the stored date is empty
    QString subject;
    QString result;

    // Off and both texts blank: such a reminder has no row.
    bool isEmpty() const;

    // The contact's reminder; with several rows the last one written wins. Nothing without a
    // row. Throws QvError when the archive fails.
    static std::optional<ContactAlarm> Load(const ArchiveConnection &cn, qint64 contactId);
    // Writes the reminder for the contact. A first reminder saved while off is due at `now`; a
    // reminder switched off keeps its stored due time. Throws QvError when the archive fails.
    static void Save(const ArchiveConnection &cn, qint64 contactId, const ContactAlarm &alarm,
                     const QDateTime &now = QDateTime::currentDateTime());
};
