// Numbers written as text: the values of the settings file and the ids at the start of list
// keys. Always the C locale ("." as the decimal point, no group separators), whatever the user's
// regional settings, so that a settings file reads the same on every computer.
#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

namespace NumberText {

// The whole text as a number ("12", " -3.5 ", "2e3"); nothing when it is not one.
std::optional<double> Parse(const QString &text);

// The number at the start of the text, 0 when it does not begin with one: "3a" gives 3,
// "12 ID" 12, " -2.5x" -2.5, "abc" 0. Leading blanks are skipped.
double LeadingValue(const QString &text);

// Halves go away from zero: 2.5 gives 3, -2.5 gives -3.
double Round(double value);

// Whole-number conversions of a settings value. A text that is not a number throws QvError 13
// ("Tipo non corrispondente"); a value outside the target's range after rounding throws
// QvError 6 ("Overflow").
bool ToBoolean(const QString &text);   // any number; non-zero is on
quint8 ToByte(const QString &text);
qint32 ToLong(const QString &text);
// A number already read (LeadingValue) rounded to a Long; QvError 6 outside the range.
qint32 RoundToLong(double value);

} // namespace NumberText
