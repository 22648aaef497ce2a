// The deletion of the selected rows of a record list, as the mailing-list windows run it: the ids
// of the selected rows in list order (none: nothing is asked and nothing deleted), the question,
// the delete, and the list refilled or the failure told.
#pragma once
#include <QList>
#include <functional>

class QTreeWidget;

namespace ListDeletion {

QList<qint64> SelectedIds(const QTreeWidget *list);

// deleteRows shows its own error box and answers false when it fails. Answers true when rows
// were deleted.
bool DeleteSelected(QTreeWidget *list, const std::function<bool(const QList<qint64> &)> &deleteRows,
                    const std::function<void()> &refill);

} // namespace ListDeletion
