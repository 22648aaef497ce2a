// The contacts that the duplicate finder and the e-mail check go through: the rows selected in
// the contact list, the contacts of the current filter, or every contact with an address. Each
// scope is read as (contactID, email) pairs, in the order of its statement.
#pragma once
#include "contacts/store/SqlCondition.h"

#include <QList>
#include <QString>

namespace CleaningScope {

// The values match the option buttons optSelection(1) to optSelection(3).
enum class Scope { Selected = 1, CurrentFilter = 2, All = 3 };

// Every contact with an address, in address order: the whole "all" scope and the finder's
// reference set, whatever their contact source.
extern const QString AllWithAddress;

// The contact list's selection in row order; none while the list window is not open.
QList<qint64> SelectedContacts();

// The scope's statement, giving contactID and email in its two columns. The selected and
// filtered scopes are the contact list's own selections (its row limit included).
SqlCondition PairsQuery(Scope scope, const QList<qint64> &selectedIds = {});

} // namespace CleaningScope
