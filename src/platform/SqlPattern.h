// The pattern language of the contact filter, as the filter's help explains it: "%" stands for
// any run of characters, "_" for one character, "[abc]" for one of a set and "[a-z]" for one of
// a range; a "[" without its "]" is an ordinary character, and so is every character inside a
// set ("[%]" matches a percent sign). Letters compare without regard to case, each character
// folded on its own across all of Unicode ("È" matches "è", "ẞ" matches "ß"); a character whose
// folding would be several ("ß" as "ss") stays one character.
//
// The archive's connection knows the pattern as the SQL function FunctionName(pattern, text),
// which answers NULL when either argument is NULL, as LIKE does. Condition() writes the test for
// a column with the pattern bound; when the pattern begins with literal text it also adds
// case-blind ranges on that prefix, so that the column's NOCASE index answers it.
#pragma once
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariantList>

class QSqlDatabase;

namespace SqlPattern {

inline constexpr char FunctionName[] = "qv_like";

bool Match(QStringView pattern, QStringView text);

// Registers FunctionName on an open SQLite connection of the QSQLITE driver; throws QvError
// when the driver is not SQLite or the registration fails.
void Register(const QSqlDatabase &db);

// A range of NOCASE text values: from <= value and, when to is not null, value < to.
struct Range
{
    QString from;
    QString to;
    friend bool operator==(const Range &, const Range &) = default;
};

// Ranges whose union holds every text the pattern matches (and usually little else); empty
// when the pattern does not begin with literal text.
QList<Range> PrefixRanges(QStringView pattern);

// "<column> matches pattern" as SQL, with its values appended to values in placeholder order.
QString Condition(const QString &column, const QString &pattern, QVariantList &values);

} // namespace SqlPattern
