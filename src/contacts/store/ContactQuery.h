// The one builder of contact selections: the select part of the filter object, a condition, an
// order and the row limit, as one statement with its bound values. Every window that reads
// "the contacts of the current filter", the selected contacts or all contacts takes its
// statement from here:
//
//     const SqlCondition q = ContactQuery::CurrentFilter(*gobjViewFilter);
//     ArchiveQuery rows(cn, q.text, q.values);
//
// While the row limit is on (gblnMaxContactResultsOn) every selection ends with LIMIT
// glngMaxContactResults; a selection without an order of its own is then ordered as the contact
// list is, so that the limit always keeps the same contacts.
#pragma once
#include "contacts/store/SqlCondition.h"

#include <QList>
#include <QString>

class cViewFilter;

namespace ContactQuery {

// The contact list's order: newest contact first.
extern const QString ListOrder;   // " ORDER BY tab_contact.contactID DESC "

// The contacts of the current filter: select part + SQLcontactFilter (nothing while it is
// empty: all contacts) + order + limit. order is a whole " ORDER BY ... " text or empty.
SqlCondition CurrentFilter(const cViewFilter &filter, const QString &order = QString());
// The contacts with these ids (an empty list selects none; callers that must refuse an empty
// selection test for it first).
SqlCondition Selected(const cViewFilter &filter, const QList<qint64> &ids, const QString &order = QString());
// Every contact that has a contact source.
SqlCondition All(const cViewFilter &filter, const QString &order = QString());

// What the contact list shows: the current filter while FilterOn is on, all contacts while it
// is off, in the list's order.
SqlCondition ContactList(const cViewFilter &filter);
// The same contacts with neither order nor row limit: the list counts them and reads its pages
// from them in the order it shows.
SqlCondition ContactListRows(const cViewFilter &filter);

// The toolbar's source combo: item data -1 (the empty entry) sets no source, any other value
// selects that source. Replaces the whole condition; the other criteria stay as they are.
void ApplySourceChoice(cViewFilter &filter, qint64 itemData);

} // namespace ContactQuery
