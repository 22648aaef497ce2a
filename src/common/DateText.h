// Dates typed or shown as text, read the way the program's locale writes them (QLocale(): Italian
// unless the system's own is, platform/ProgramLocale); "the user's regional settings" below is that.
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

// The user's short date format with the year written out in full.
QString ShortDateFormat();

// The general date-and-time text of a moment: the user's short date with a four-digit year and
// the time, so that Read (and the "DATE" sort of the lists) takes it back as the same moment.
QString General(const QDateTime &moment);
QString General(QDate date, QTime time);
// A value read from the archive (ISO text, or a date value) as General writes it; a text that is
// no date stays as it is, Null gives the empty text.
QString GeneralFromStored(const QVariant &stored);

} // namespace DateText
