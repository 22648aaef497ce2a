/*
 * Builds each statement from the names in FolderItemTables and binds only values. ChildFolders
 * uses the caller's connection, while Count and MoveItems open their own.
 */
#include "common/FolderItemStore.h"

#include "platform/ArchiveQuery.h"
#include "platform/IdList.h"

namespace FolderItemStore {

QList<FolderRow> ChildFolders(const ArchiveConnection &cn, const FolderItemTables &tables, qint64 parentId)
{
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT ") + tables.folderKey + QStringLiteral(", name FROM ") + tables.folderTable
                       + QStringLiteral(" WHERE parentID = ? ORDER BY name"),
                   {parentId});
    QList<FolderRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString()});
    return rows;
}

namespace {

qint64 CountOf(const ArchiveConnection &cn, const QString &key, const QString &table)
{
    ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(") + key + QStringLiteral(") FROM ") + table);
    // COUNT over the key column counts the rows whose key is not null. A query that yields no row
    // answers 0.
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace

Summary Count(const FolderItemTables &tables)
{
    ArchiveConnection cn;
    Summary summary;
    summary.items = CountOf(cn, tables.itemKey, tables.itemTable);
    summary.folders = CountOf(cn, tables.folderKey, tables.folderTable);
    return summary;
}

void MoveItems(const FolderItemTables &tables, const QList<qint64> &itemIds, qint64 folderId)
{
    // An empty list returns before any connection is opened, so no UPDATE with an empty id list is
    // ever sent.
    if (itemIds.isEmpty())
        return;
    ArchiveConnection cn;
    // The whole id list is bound as one value through IdListValue and matched by the clause that
    // IdListIn writes.
    ArchiveExec(cn,
                QStringLiteral("UPDATE ") + tables.itemTable + QStringLiteral(" SET ") + tables.itemFolderKey
                    + QStringLiteral(" = ? WHERE ") + tables.itemKey + QLatin1Char(' ') + IdListIn(),
                {folderId, IdListValue(itemIds)});
}

} // namespace FolderItemStore
