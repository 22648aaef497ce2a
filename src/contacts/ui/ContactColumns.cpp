/*
 * Turns the contact-list settings into lists and answers lookups over them. Settings::Read splits
 * the five pipe-separated option strings. StoredWidth matches a field name against allNames and
 * reads the width at the same position in widths; ReadColumnWidth wraps it so that errors become
 * 0. ContactField checks a name against the live columns of tab_contact, and HeaderCaption
 * replaces the placeholder captions with names the user chose.
 */
#include "contacts/ui/ContactColumns.h"

#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/QvError.h"
#include "settings/modQuorvantaSettings.h"

#include <QSqlRecord>

namespace {

const QString SourceField = QStringLiteral("contactSource");

} // namespace

QStringList ContactColumns::Split(const QString &list)
{
    // Without this check, QString::split would turn "" into one empty piece, so an empty option
    // would become one blank column.
    if (list.isEmpty())
        return {};
    return list.split(QLatin1Char('|'));
}

ContactColumns::Settings ContactColumns::Settings::Read()
{
    Settings s;
    s.names = Split(modQuorvanta::GetContactColumnsFieldNames());
    s.descriptions = Split(modQuorvanta::GetContactColumnsFieldDescription());
    s.allNames = Split(modQuorvanta::GetContactColumnsFieldAllNames());
    s.allDescriptions = Split(modQuorvanta::GetContactColumnsFieldAllDescription());
    s.widths = Split(modQuorvanta::GetContactColumnsWidth());
    return s;
}

int ContactColumns::StoredWidth(const QString &fieldName, const QStringList &allNames, const QStringList &widths)
{
    // Both sides are trimmed, so " Name " in the settings matches "name".
    const QString wanted = fieldName.trimmed();
    for (qsizetype i = 0; i < allNames.size(); ++i) {
        if (allNames.at(i).trimmed().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // allNames and widths are parallel lists. For example, allNames "a|b|c" with widths
        // "10|20" makes "c" throw code 9 instead of reading past the end.
        if (i >= widths.size())
            throw QvError(QStringLiteral("Nessuna larghezza per il campo ") + wanted, 9);
        bool ok = false;
        // " 120 " is accepted after trimming; "120px" or an empty piece fails and throws code 13.
        const int width = widths.at(i).trimmed().toInt(&ok);
        if (!ok)
            throw QvError(QStringLiteral("Larghezza non numerica per il campo ") + wanted + QStringLiteral(": ")
                              + widths.at(i),
                          13);
        return width;
    }
    // Only the first matching entry counts, so a later duplicate name is never reached.
    return 0;
}

int ContactColumns::ReadColumnWidth(const QString &fieldName, const QStringList &allNames, const QStringList &widths,
                                    bool quiet)
{
    try {
        return StoredWidth(fieldName, allNames, widths);
    } catch (const QvError &e) {
        if (!quiet)
            ReportError(QStringLiteral("ReadColumnWidth"), e.description());
        // Either way the caller gets 0, so a bad width never stops the columns from being built.
        return 0;
    }
}

std::optional<QString> ContactColumns::ContactField(const QString &name)
{
    const QString wanted = name.trimmed();
    if (wanted.compare(SourceField, Qt::CaseInsensitive) == 0)
        return SourceField;
    ArchiveConnection cn;
    // A fresh connection is opened on every call. record() of a table the database lacks is empty,
    // which is taken to mean the archive has no tab_contact.
    const QSqlRecord columns = cn.db().record(QStringLiteral("tab_contact"));
    if (columns.isEmpty())
        throw QvError(QStringLiteral("La tabella tab_contact non è nell'archivio"));
    for (int i = 0; i < columns.count(); ++i) {
        if (columns.fieldName(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return columns.fieldName(i);
    }
    return std::nullopt;
}

QString ContactColumns::HeaderCaption(const QString &caption, const QString &extraFieldNames)
{
    static const QStringList extras = {QStringLiteral("Extra1"), QStringLiteral("Extra2"), QStringLiteral("Extra3"),
                                       QStringLiteral("Extra4"), QStringLiteral("Extra5")};
    // indexOf is case-sensitive, so "extra1" stays as it is; n runs from 0 to 4.
    const qsizetype n = extras.indexOf(caption);
    if (n < 0 || extraFieldNames.isEmpty())
        return caption;
    // value(n) is empty past the end of the list. For example, names "a|b" leave "Extra4"
    // unchanged, and so does the empty third piece of "a|b|||e|".
    const QString name = Split(extraFieldNames).value(n);
    return name.isEmpty() ? caption : name;
}
