// Deleting contacts from the archive: each contact goes with the rows that only make sense
// beside it (its reminder, personal fields, product interests, task links and mailing-list
// memberships), all in one transaction. Its sent e-mails and its sales stay as the record of
// what happened.
#pragma once
#include <QList>
#include <QtGlobal>

namespace ContactDeletion {

// Deletes the contacts with these ids and answers how many contacts were deleted. Throws QvError;
// then nothing is deleted.
qint64 DeleteContacts(const QList<qint64> &contactIds);

} // namespace ContactDeletion
