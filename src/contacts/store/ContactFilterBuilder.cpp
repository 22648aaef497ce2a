#include "contacts/store/ContactFilterBuilder.h"

#include "contacts/store/cViewFilter.h"

void ContactFilterBuilder::ApplyFilter(const FilterCriteria &criteria, cViewFilter &filter)
{
    filter.SQLcontactFilter = BuildCondition(criteria);
}

SqlCondition ContactFilterBuilder::BuildCondition(const FilterCriteria &)
{
    return SqlCondition{cViewFilter::BaseCondition, {}};
}

QStringList ContactFilterBuilder::FormatProvinceQueryString(const QString &) { return {}; }

qint32 ContactFilterBuilder::CodeValue(const QString &) { return 0; }

QString ContactFilterBuilder::IdListText(const QList<qint64> &) { return {}; }
