// The filter command of the filter window without the window: stores every criterion in the
// filter object as the window confirmed it and builds the condition, one clause per criterion
// that is on, in a fixed order, with every typed value bound.
#pragma once
#include "contacts/store/FilterCriteria.h"
#include "contacts/store/SqlCondition.h"

#include <QStringList>

class cViewFilter;

namespace ContactFilterBuilder {

// Stores the criteria in filter (criteria that are off take their "none" value; a few keep their
// previous one) and replaces filter.SQLcontactFilter with the new condition. FilterOn is left
// alone.
void ApplyFilter(const FilterCriteria &criteria, cViewFilter &filter);

// The condition alone, built as ApplyFilter builds it.
SqlCondition BuildCondition(const FilterCriteria &criteria);

// The province codes of a province text: split at ",", each piece trimmed; an empty piece
// stays an empty code, an empty text gives no code. Letter case stays as typed.
QStringList FormatProvinceQueryString(const QString &text);

// A code box's text as the bound it stands for: the digits it begins with (after blanks), clamped to
// 2147483647; 0 when it begins with none.
qint32 CodeValue(const QString &text);

// An id list in the filter's stored form: " 3, 7" for 3 and 7, empty for none.
QString IdListText(const QList<qint64> &ids);

} // namespace ContactFilterBuilder
