// The contacts of one "Prepara", read once from their statement: for each, the values of the
// eight merged columns in the order of LabelSheetLayout::Fields(), Null kept as an invalid
// QVariant. The count, the filling and the merge all use these rows, so a contact added or
// removed while the sheets fill cannot shift the labels.
#pragma once
#include "contacts/store/SqlCondition.h"

#include <QList>
#include <QVariant>
#include <array>

using LabelContact = std::array<QVariant, 8>;
// Like QVariant itself, a row may be moved in memory as bytes: a list of many grows cheaply.
Q_DECLARE_TYPEINFO(LabelContact, Q_RELOCATABLE_TYPE);

namespace LabelContacts {

QList<LabelContact> Read(const SqlCondition &statement);

// The text merged for a value: one blank for Null, the text otherwise (an empty text stays empty).
QString MergeText(const QVariant &value);

} // namespace LabelContacts
