#include "contacts/store/ContactQuery.h"

#include "contacts/store/cViewFilter.h"

const QString ContactQuery::ListOrder = QStringLiteral(" ORDER BY tab_contact.contactID DESC ");

SqlCondition ContactQuery::CurrentFilter(const cViewFilter &filter, const QString &order)
{
    return SqlCondition{filter.SQLcontactString() + filter.SQLcontactFilter.text + order, filter.SQLcontactFilter.values};
}

SqlCondition ContactQuery::Selected(const cViewFilter &filter, const QList<qint64> &, const QString &order)
{
    return SqlCondition{filter.SQLcontactString() + order, {}};
}

SqlCondition ContactQuery::All(const cViewFilter &filter, const QString &order)
{
    return SqlCondition{filter.SQLcontactString() + order, {}};
}

SqlCondition ContactQuery::ContactList(const cViewFilter &filter) { return CurrentFilter(filter, ListOrder); }

void ContactQuery::ApplySourceChoice(cViewFilter &, qint64) {}
