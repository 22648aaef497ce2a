/*
 * Reads and rewrites the contact links of a task and builds link rows for contacts about to be
 * linked. Load joins the links with their contacts, so a link whose contact is gone is not
 * returned. Save replaces the whole set inside one transaction. The lookup functions share
 * ReadContacts, which fills only the contact columns and leaves the note null and done off.
 */
#include "tasks/TaskContactLinks.h"

#include "contacts/store/ContactQuery.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/IdList.h"

namespace TaskContactLinks {

namespace {

// Reads columns by name rather than position, so any query that names contactID, lastName,
// firstName and email works, including the filter's query.
QList<TaskContactLink> ReadContacts(ArchiveQuery &q)
{
    QList<TaskContactLink> contacts;
    while (q.next()) {
        TaskContactLink link;
        link.contactId = q.value(QStringLiteral("contactID")).toLongLong();
        link.lastName = q.nullableValue(QStringLiteral("lastName"));
        link.firstName = q.nullableValue(QStringLiteral("firstName"));
        link.email = q.nullableValue(QStringLiteral("email"));
        contacts << link;
    }
    return contacts;
}

} // namespace

QList<TaskContactLink> Load(const ArchiveConnection &cn, qint64 taskId)
{
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT tab_contactTask.contactID, tab_contactTask.description, tab_contactTask.done, "
                                  "tab_contact.firstName, tab_contact.lastName, tab_contact.email "
                                  "FROM tab_contact INNER JOIN tab_contactTask ON tab_contact.contactID = tab_contactTask.contactID "
                                  "WHERE tab_contactTask.taskID = ? "
                                  // The order the links were written in, whichever index the query takes.
                                  "ORDER BY tab_contactTask.contactTaskID"),
                   {taskId});
    QList<TaskContactLink> links;
    while (q.next()) {
        TaskContactLink link;
        link.contactId = q.value(0).toLongLong();
        link.note = q.nullableValue(1);
        // A null done counts as not done, and any non-zero number counts as done.
        link.done = !q.isNull(2) && q.value(2).toLongLong() != 0;
        link.firstName = q.nullableValue(3);
        link.lastName = q.nullableValue(4);
        link.email = q.nullableValue(5);
        links << link;
    }
    return links;
}

void Save(const ArchiveConnection &cn, qint64 taskId, const QList<TaskContactLink> &links)
{
    ArchiveTransaction tx(cn);
    // Deleting everything first and then inserting every row writes removed, added or reordered
    // rows without matching them to old ones; a throw before commit leaves the old links.
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactTask WHERE taskID = ?"), {taskId});
    for (const TaskContactLink &link : links) {
        // A null note is written as an empty string, and done as 1 or 0.
        ArchiveExec(cn, QStringLiteral("INSERT INTO tab_contactTask (contactID, TaskID, description, done) VALUES (?, ?, ?, ?)"),
                    {link.contactId, taskId, link.note.isNull() ? QVariant(QString()) : QVariant(link.note.toString()),
                     link.done ? 1 : 0});
    }
    tx.commit();
}

QList<TaskContactLink> ContactsById(const ArchiveConnection &cn, const QList<qint64> &ids)
{
    // An empty id list returns no rows without running a query.
    if (ids.isEmpty())
        return {};
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT contactID, firstName, lastName, email FROM tab_contact WHERE contactID ")
                       + IdListIn(),
                   {IdListValue(ids)});
    return ReadContacts(q);
}

QList<TaskContactLink> ContactsOfFilter(const ArchiveConnection &cn, const cViewFilter &filter)
{
    const SqlCondition select = ContactQuery::CurrentFilter(filter);
    ArchiveQuery q(cn, select.text, select.values);
    return ReadContacts(q);
}

qint64 CheckedCount(const ArchiveConnection &cn)
{
    ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(contactTaskID) AS CountTotal FROM tab_contactTask WHERE done <> 0"));
    // When no result row comes back, the count is zero.
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace TaskContactLinks
