#include "platform/ArchiveDeferredIndexes.h"

#include "platform/ArchiveQuery.h"
#include "platform/ArchiveStatement.h"

namespace {

// Below this many rows the saving is too small to be worth a rebuild.
constexpr qint64 kLeastRows = 1000;
// Rebuilding an index costs about a sixth of keeping it up to date row by row for as many rows,
// so it pays while the table holds no more than about five times the rows added; three leaves
// room for an archive larger than the memory at hand.
constexpr qint64 kMostRowsPerRowAdded = 3;

QString QuotedName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

ArchiveDeferredIndexes::ArchiveDeferredIndexes(const ArchiveConnection &cn, const QString &table, qint64 rowsToAdd)
    : m_cn(cn)
{
    if (rowsToAdd < kLeastRows || !ArchiveInTransaction(cn))
        return;
    // Each reading ends before the first DROP: SQLite refuses to drop while one is in progress.
    {
        ArchiveQuery count(cn, QStringLiteral("SELECT COUNT(*) FROM ") + QuotedName(table));
        if (!count.next() || count.value(0).toLongLong() > rowsToAdd * kMostRowsPerRowAdded)
            return;
    }
    {
        // Indexes made by CREATE INDEX that allow duplicates; those of UNIQUE and PRIMARY KEY
        // constraints cannot be dropped, and unique ones must keep refusing rows one by one.
        ArchiveQuery indexes(cn,
                             QStringLiteral("SELECT il.name, m.sql FROM pragma_index_list(?) AS il"
                                            " INNER JOIN sqlite_master AS m ON m.type = 'index' AND m.name = il.name"
                                            " WHERE il.origin = 'c' AND il.\"unique\" = 0 AND m.sql IS NOT NULL"
                                            " ORDER BY il.name"),
                             {table});
        while (indexes.next()) {
            m_names << indexes.value(0).toString();
            m_definitions << indexes.value(1).toString();
        }
    }
    for (const QString &name : std::as_const(m_names))
        ArchiveExec(cn, QStringLiteral("DROP INDEX ") + QuotedName(name));
}

void ArchiveDeferredIndexes::restore()
{
    const QStringList definitions = m_definitions;
    m_names.clear();
    m_definitions.clear();
    for (const QString &sql : definitions)
        ArchiveExec(m_cn, sql);
}
