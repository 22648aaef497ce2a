// The contact list's columns as the settings file describes them: five "|"-separated lists of
// [preferences] (visible field names and captions, every field name and caption, the widths of
// every field), read afresh each time the list builds its columns.
//
// Field names reach SQL only through ContactField(), which accepts the columns of tab_contact and
// the source's name "contactSource", so a hand-edited settings file can never change a query.
#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace ContactColumns {

// The pieces of a "|"-separated list; the empty text has none.
QStringList Split(const QString &list);

struct Settings
{
    QStringList names;             // contactColumnsFieldNames: the visible columns, in order
    QStringList descriptions;      // contactColumnsFieldDescriptions: their captions
    QStringList allNames;          // contactColumnsFieldAllNames: every field the list can show
    QStringList allDescriptions;   // contactColumnsFieldAllDescriptions: their captions
    QStringList widths;            // contactColumnsLenght: a width per entry of allNames

    // The five keys through modQuorvanta's readers.
    static Settings Read();
};

// The width stored for a field: the entry of allNames equal to the name (both trimmed, letter
// case ignored) gives the position in widths. 0 for a name that is not listed. A widths list
// too short for that position, or a width that is not a whole number, throws QvError.
int StoredWidth(const QString &fieldName, const QStringList &allNames, const QStringList &widths);
// StoredWidth with the program's error box "Error in ReadColumnWidth: " on a fault, then 0.
// quiet: no box (the window's resize ignores its errors).
int ReadColumnWidth(const QString &fieldName, const QStringList &allNames, const QStringList &widths,
                    bool quiet = false);

// The field of the list query that a settings name stands for, spelled as the archive spells
// it; nothing for a name that is neither a column of tab_contact nor "contactSource".
// Throws QvError when no archive is open.
std::optional<QString> ContactField(const QString &name);

// The header text of a column: the captions "Extra1" to "Extra5" (exactly so) take the matching
// non-empty piece of the extra-field names option ("a|b|||e|"); every other caption stays.
QString HeaderCaption(const QString &caption, const QString &extraFieldNames);

} // namespace ContactColumns
