#include "platform/ArchiveDeferredIndexes.h"

#include "platform/ArchiveQuery.h"
#include "platform/ArchiveStatement.h"

#include <QThread>
#include <algorithm>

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

// SQLite's helper threads for the sorts of CREATE INDEX while it lives, the connection's own
// number again afterwards, whatever way the rebuild ends.
class SortThreads
{
public:
    explicit SortThreads(const ArchiveConnection &cn) : m_cn(cn)
    {
        m_previous = Threads(QString());
        const int wanted = std::min(4, QThread::idealThreadCount());
        if (wanted > m_previous)
            Threads(QString::number(wanted));
    }
    SortThreads(const SortThreads &) = delete;
    SortThreads &operator=(const SortThreads &) = delete;
    ~SortThreads()
    {
        try {
            Threads(QString::number(m_previous));
        } catch (...) {
            // The archive was closed meanwhile: the setting went with its connection.
        }
    }

private:
    // PRAGMA threads, set when a number is given; answers the number now in force.
    int Threads(const QString &number)
    {
        ArchiveQuery q(m_cn, number.isEmpty() ? QStringLiteral("PRAGMA threads") : QStringLiteral("PRAGMA threads = ") + number);
        return q.next() ? q.value(0).toInt() : 0;
    }

    ArchiveConnection m_cn;
    int m_previous = 0;
};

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
    if (definitions.isEmpty())
        return;
    const SortThreads threads(m_cn);
    for (const QString &sql : definitions)
        ArchiveExec(m_cn, sql);
}
