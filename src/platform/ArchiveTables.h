// Which tables an SQLite archive file holds, read from its catalogue on a read-only connection of
// its own, so that a file can be looked at before it replaces the working archive.
#pragma once
#include <QString>
#include <QStringList>

namespace ArchiveTables {

// The names of `wanted` that no table of the archive at path has, in the order given; SQLite
// compares table names without regard to case, and so does this. Throws QvError when the file is
// no SQLite archive or cannot be read (damaged, or locked by another program).
QStringList Missing(const QString &path, const QStringList &wanted);

} // namespace ArchiveTables
