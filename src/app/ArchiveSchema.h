// The tables every archive of the program holds: those data/schema.sql declares (built into the
// program). A file without them is refused as the working archive, as a damaged file is, before
// it takes the place of the archive that is open.
#pragma once
#include <QString>
#include <QStringList>

namespace ArchiveSchema {

// The table names of the schema, in its order.
const QStringList &Tables();

// True when the catalogue of the SQLite file at path can be read and lacks a table of the
// schema; why (when given) then says in Italian which file it is and what it lacks. A file that
// cannot be read at all answers false: opening it reports why (damaged, locked, no archive).
bool IsIncomplete(const QString &path, QString *why = nullptr);

} // namespace ArchiveSchema
