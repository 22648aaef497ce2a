// The mailing lists in the archive: one row of tab_mailingList per list and one row of
// tab_contactMailingList per member contact. The windows keep the members in their lists and
// write them through here; every value is bound, and a list and its members change together.
#pragma once
#include "contacts/store/SqlCondition.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class ArchiveConnection;

namespace MailingListStore {

struct ListRow {
    qint64 id = 0;
    QString name;
    QString description;
    QVariant elementCount;   // Null when never stored
};

// A member contact as the editor lists it. dateIn is invalid for a member stored without one.
struct Member {
    qint64 contactId = 0;
    QString email;
    QString name;   // "lastName firstName"; a blank before a first name even without a last name
    QDateTime dateIn;
};

// A member as its row is written: the contact and the insertion moment (invalid: none stored).
struct MemberRow {
    qint64 contactId = 0;
    QDateTime dateIn;
};

// Every list, in the archive's order.
QList<ListRow> Lists();
// Name and description of a list; nothing when the list does not exist.
std::optional<ListRow> Load(qint64 listId);

// The list row alone, inside the caller's transaction.
qint64 Add(const ArchiveConnection &cn, const QString &name, const QString &description, qint64 elementCount);
void Update(const ArchiveConnection &cn, qint64 listId, const QString &name, const QString &description,
            qint64 elementCount);
// Replaces the list's member rows with these, in this order, inside the caller's transaction.
void SaveMembers(const ArchiveConnection &cn, qint64 listId, const QList<MemberRow> &members);

// Deletes the lists and their member rows in one transaction; an empty list deletes nothing.
void DeleteLists(const QList<qint64> &listIds);

// The members of a list whose contact still exists, in the archive's order.
QList<Member> Members(qint64 listId);

// Runs each contact of a contact statement (contactID, name, email) through
// visit, which may keep it, until it answers false. The contacts of the current filter, or of an id list.
void ForEachContact(const SqlCondition &contacts, const std::function<bool(Member &&)> &visit);
SqlCondition FilterContacts();
SqlCondition SelectedContacts(const QList<qint64> &contactIds);

// The first contact whose address equals the typed text, letter case aside; nothing when none.
std::optional<Member> ContactByEmail(const QString &typed);

} // namespace MailingListStore
