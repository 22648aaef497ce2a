// Small helpers that windows of nearly every subsystem call: here the ones that need no window
// (the address rules, the date texts of SQL values, the sort keys of report-view lists); the
// window helpers of the same module are in common/ui/modCommonWindows.h. They keep no state
// between calls and touch neither the archive nor the settings file.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace modCommon {

// The address rules: the faults of an address, one message per fault in the order the rules
// are applied (none: it passes). TestEmailAddress only answers; CheckEmailAddress shows them.
QStringList EmailAddressFaults(const QString &address);
bool TestEmailAddress(const QString &address);

// Date texts for bound SQL values: "YYYY-MM-DD", "HH:MM:SS", "YYYY-MM-DD HH:MM:SS", zero-padded.
// A date is a QDate, QDateTime or QTime value (a bare time lies on 1899-12-30, day zero of serial
// date numbers), or a text that reads as a date, a date and time or a time
// in the user's regional settings or in ISO form. An empty text for anything else.
QString FormatSqlDate(const QVariant &value);
QString FormatSqlTime(const QVariant &value);
QString FormatSqlDateTime(const QVariant &value);

QString InvertDigits(const QString &text);

// Sort keys of a cell under a column whose sort key is "DATE" (14 digits, YYYYMMDDHHMMSS) or
// "NUMBER" (30 digits, the point, 30 digits; negatives "&" and the digits' nine's complement);
// a cell that is no date or number gives the empty key. IsKeyedSortTag: "DATE" or "NUMBER", in
// any letter case.
bool IsKeyedSortTag(const QString &tag);
QString ListViewSortKey(const QString &text, const QString &tag);

} // namespace modCommon
