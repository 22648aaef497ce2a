// Which tables and columns an SQLite archive file holds, read from its catalogue on a read-only
// connection of its own, so that a file can be looked at before it replaces the working archive.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace ArchiveTables {

// A table and the columns it is to have.
struct Table
{
    QString name;
    QStringList columns;
};

// A column of a table.
struct Column
{
    QString table;
    QString name;
    bool operator==(const Column &) const = default;
};

// What a file lacks of the tables wanted, in the order given: the tables it has none of, and the
// columns missing from the tables it has.
struct Lacking
{
    QStringList tables;
    QList<Column> columns;
    bool isEmpty() const { return tables.isEmpty() && columns.isEmpty(); }
};

// What the archive at path lacks of `wanted`; SQLite compares table and column names without
// regard to case, and so does this. Throws QvError when the file is no SQLite archive or cannot
// be read (damaged, or locked by another program).
Lacking Missing(const QString &path, const QList<Table> &wanted);

// The tables a script of SQL statements creates, with their columns, in the order it creates
// them: SQLite runs it on an archive in memory and reads them back. Throws QvError when SQLite
// refuses the script.
QList<Table> OfScript(const QByteArray &sql);

} // namespace ArchiveTables
