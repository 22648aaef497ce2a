// Dates typed or shown as text, read the way the user's regional settings write them.
#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace DateText {

// A text that reads as a date, a date and time, or a time alone, in the user's regional
// settings (one-digit days and months and four-digit years accepted too) or in ISO form.
// Two-digit years fall in 1930-2029. A bare time lies on 1899-12-30, day zero of serial
// date numbers.
std::optional<QDateTime> Read(const QString &text);

// A QDate, QDateTime or QTime value, or a text as Read takes it; nothing for any other value.
std::optional<QDateTime> FromValue(const QVariant &value);

} // namespace DateText
