/*
 * Builds every contact selection as one SqlCondition: the filter's select text, at most one
 * condition, then Finish, which adds the order and, while the row limit is on, the limit. The
 * limit's value is appended last, so its placeholder always follows every value of the condition.
 */
#include "contacts/store/ContactQuery.h"

#include "contacts/store/cViewFilter.h"
#include "platform/IdList.h"
#include "settings/modQuorvantaSettings.h"

const QString ContactQuery::ListOrder = QStringLiteral(" ORDER BY tab_contact.contactID DESC ");

namespace {

// The statement's end: the order and, while the row limit is on, the limit. A limited
// selection without an order of its own takes the list's, so the limit keeps the same rows.
SqlCondition Finish(SqlCondition statement, const QString &order)
{
    if (gblnMaxContactResultsOn) {
        // For Selected with no order while the limit is on, the text ends "ORDER BY
        // tab_contact.contactID DESC  LIMIT ?". The values are the id list followed by
        // glngMaxContactResults.
        statement.append((order.isEmpty() ? ContactQuery::ListOrder : order) + QStringLiteral(" LIMIT ?"),
                         {glngMaxContactResults});
    } else {
        statement.append(order);
    }
    return statement;
}

} // namespace

SqlCondition ContactQuery::CurrentFilter(const cViewFilter &filter, const QString &order)
{
    SqlCondition statement{filter.SQLcontactString(), {}};
    statement.append(filter.SQLcontactFilter);
    return Finish(statement, order);
}

SqlCondition ContactQuery::Selected(const cViewFilter &filter, const QList<qint64> &ids, const QString &order)
{
    SqlCondition statement{filter.SQLcontactString(), {}};
    statement.append(QStringLiteral(" WHERE tab_contact.contactID ") + IdListIn() + QLatin1Char(' '), {IdListValue(ids)});
    return Finish(statement, order);
}

SqlCondition ContactQuery::All(const cViewFilter &filter, const QString &order)
{
    return Finish(SqlCondition{filter.SQLcontactString(), {}}, order);
}

SqlCondition ContactQuery::ContactList(const cViewFilter &filter)
{
    return filter.FilterOn ? CurrentFilter(filter, ListOrder) : All(filter, ListOrder);
}

SqlCondition ContactQuery::ContactListRows(const cViewFilter &filter)
{
    SqlCondition statement{filter.SQLcontactString(), {}};
    if (filter.FilterOn)
        statement.append(filter.SQLcontactFilter);
    return statement;
}

void ContactQuery::ApplySourceChoice(cViewFilter &filter, qint64 itemData)
{
    // Starting again from BaseCondition drops every clause built before. The other criteria keep
    // their stored values but no longer take part.
    SqlCondition condition{cViewFilter::BaseCondition, {}};
    if (itemData == -1) {
        filter.ContactSourceFilter = 0;
    } else {
        // A chosen source is always a positive match, so an earlier "NO" tick is cleared.
        filter.ContactSourceFilterNot = false;
        filter.ContactSourceFilter = qint32(itemData);
        condition.append(QStringLiteral("  AND ( tab_contact.contactSourceID = ? )"), {itemData});
    }
    filter.SQLcontactFilter = condition;
}
