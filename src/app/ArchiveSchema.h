// The tables every archive of the program holds, with their columns: those data/schema.sql
// declares (built into the program). A file without one of them is refused as the working
// archive, as a damaged file is, before it takes the place of the archive that is open.
#pragma once
#include "platform/ArchiveTables.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ArchiveSchema {

// The tables of the schema with their columns, each in the schema's order.
const QList<ArchiveTables::Table> &Tables();

// True when the catalogue of the SQLite file at path can be read and lacks a table or a column
// of the schema; why (when given) then says in Italian which file it is and which tables and
// columns it lacks. A file that cannot be read at all answers false: opening it reports why
// (damaged, locked, no archive).
bool IsIncomplete(const QString &path, QString *why = nullptr);

} // namespace ArchiveSchema
