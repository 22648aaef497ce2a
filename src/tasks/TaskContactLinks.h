// The contacts linked to one task (tab_contactTask joined with tab_contact), as the task card's
// list reads and rewrites them, and the contact lookups its add commands need.
#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class ArchiveConnection;
class cViewFilter;

struct TaskContactLink
{
    qint64 contactId = 0;
    QVariant lastName, firstName, email;   // Null shows as an empty cell
    QVariant note;
    bool done = false;
};

namespace TaskContactLinks {

// The task's links whose contact still exists, in the archive's order. Throws QvError.
QList<TaskContactLink> Load(const ArchiveConnection &cn, qint64 taskId);

// Replaces the task's links by these rows, one per contact, in one transaction (joining the
// caller's when one is open): after a failure the task keeps the links it had. Throws QvError.
void Save(const ArchiveConnection &cn, qint64 taskId, const QList<TaskContactLink> &links);

// Contacts to link (done off, no note): one by its code, several by id (archive order), or
// those of the current filter. Throw QvError.
QList<TaskContactLink> ContactsById(const ArchiveConnection &cn, const QList<qint64> &ids);
QList<TaskContactLink> ContactsOfFilter(const ArchiveConnection &cn, const cViewFilter &filter);

// How many links of all tasks are done.
qint64 CheckedCount(const ArchiveConnection &cn);

} // namespace TaskContactLinks
