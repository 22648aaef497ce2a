/*
 * Keeps the open archive's path in globals and reads single values from it: options of tab_option
 * by code and a contact's id by e-mail address. Each reader opens its own ArchiveConnection,
 * catches any failure, reports it with ReportError and answers a fixed value instead of throwing.
 */
#include "settings/modQuorvantaArchive.h"

#include "common/NumberText.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"

#include <exception>

QString gstrDbPath;
QString gstrConnectionString;
qint32 glngMaxPersonalFields = 0;

namespace {

// The "option" text of a row of tab_option, kept apart from a missing row and a Null value.
struct OptionRow {
    // found tells a missing row from a present one, and null tells a Null value from an empty
    // text.
    bool found = false;
    bool null = false;
    QString text;
};

OptionRow ReadOption(const QString &code)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT option FROM tab_option WHERE code = ?"), {code});
    OptionRow row;
    // Only the first row with the code is read.
    if (q.next()) {
        row.found = true;
        row.null = q.isNull(0);
        // A Null value gives empty text here, so callers test null first when that matters.
        row.text = q.value(0).toString();
    }
    return row;
}

} // namespace

void modQuorvanta::SetArchiveGlobals(const QString &path)
{
    // Both globals get the same path; an empty path clears both.
    gstrDbPath = path;
    gstrConnectionString = path;
}

qint32 modQuorvanta::GetMaxPersonalFields()
{
    try {
        const OptionRow row = ReadOption(QStringLiteral("maxPersonalFields"));
        if (!row.found)
            return -1;
        if (row.null)
            return 0;
        // The option's text becomes a number through NumberText and is rounded to an integer.
        return NumberText::RoundToLong(NumberText::LeadingValue(row.text));
    } catch (...) {
        ReportError(QStringLiteral("GetMaxPersonalFields"), CurrentErrorDescription(std::current_exception()));
        return -1;
    }
}

QString modQuorvanta::ReadExtraFields()
{
    try {
        // A missing row and a Null value both give the empty text; only a failure is reported.
        return ReadOption(QStringLiteral("contactExtraFieldNames")).text;
    } catch (...) {
        ReportError(QStringLiteral("ReadExtraFields"), CurrentErrorDescription(std::current_exception()));
        return QString();
    }
}

qint64 modQuorvanta::GetContactIDFromEmail(const QString &address)
{
    try {
        // email compares without regard to case (the column's collation).
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT contactID FROM tab_contact WHERE email = ?"), {address});
        // The first matching contact's id is returned, or -1 when no contact has the address.
        return q.next() ? q.value(0).toLongLong() : -1;
    } catch (...) {
        ReportError(QStringLiteral("GetContactIDFromEmail"), CurrentErrorDescription(std::current_exception()));
        return -1;
    }
}
