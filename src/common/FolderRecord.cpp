/*
 * Reads and writes one folder row, with each statement built from the FolderTable names and bound
 * values. Load, Save, Update and Delete catch any exception, show it through ReportError and
 * answer a neutral value. DeleteWithContent and ContentCount let exceptions through to the caller.
 * Delete lets a subclass remove attached rows through DeleteContent inside its transaction.
 * DeleteWithContent and ContentCount instead walk the folder's whole subtree with the recursive
 * query from SubtreeCte.
 */
#include "common/FolderRecord.h"

#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"

// The table and column names come from the program's own constants, never from input.
FolderRecord::FolderRecord(FolderTable table)
    : m_table(std::move(table))
{
}

bool FolderRecord::Load()
{
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn,
                       QStringLiteral("SELECT ") + m_table.key + QStringLiteral(", parentID, name, description FROM ")
                           + m_table.table + QStringLiteral(" WHERE ") + m_table.key + QStringLiteral(" = ?"),
                       {EditingID});
        // When no row matches, every field stays as it was and the method still answers true.
        if (q.next()) {
            FolderID = q.value(0).toLongLong();
            FolderParentID = q.value(1).toLongLong();
            FolderName = q.value(2).toString();
            FolderDescription = q.value(3).toString();
        }
        return true;
    } catch (...) {
        ReportError(QStringLiteral("Load"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

qint32 FolderRecord::Save()
{
    try {
        ArchiveConnection cn;
        // FolderID is assigned only when ArchiveInsert returns, so a failed insert leaves FolderID
        // at its old value.
        FolderID = ArchiveInsert(cn,
                                 QStringLiteral("INSERT INTO ") + m_table.table
                                     + QStringLiteral(" (name, parentID, description) VALUES (?, ?, ?)"),
                                 {FolderName, FolderParentID, FolderDescription});
    } catch (...) {
        ReportError(QStringLiteral("Save"), CurrentErrorDescription(std::current_exception()));
    }
    return 0;
}

qint32 FolderRecord::Update()
{
    try {
        ArchiveConnection cn;
        // Only the name and description are written; parentID stays, so a folder is not moved
        // here.
        ArchiveExec(cn,
                    QStringLiteral("UPDATE ") + m_table.table + QStringLiteral(" SET name = ?, description = ? WHERE ")
                        + m_table.key + QStringLiteral(" = ?"),
                    {FolderName, FolderDescription, EditingID});
    } catch (...) {
        ReportError(QStringLiteral("Update"), CurrentErrorDescription(std::current_exception()));
        return -1;
    }
    return 0;
}

qint32 FolderRecord::Delete(const QString &strKeys)
{
    try {
        const QList<qint64> ids = ParseIdList(strKeys);
        // A key text with no ids returns 0 before a connection or transaction is opened.
        if (ids.isEmpty())
            return 0;
        const QVariant folders = IdListValue(ids);
        ArchiveConnection cn;
        ArchiveTransaction tx(cn);
        // The subclass's content goes first, in the same transaction. A failure there throws
        // before any folder row is deleted, and nothing is committed.
        DeleteContent(cn, folders);
        const qint64 removed = ArchiveExec(
            cn, QStringLiteral("DELETE FROM ") + m_table.table + QStringLiteral(" WHERE ") + m_table.key + QLatin1Char(' ') + IdListIn(),
            {folders});
        // An exception anywhere before this line skips the commit and reaches the catch below.
        tx.commit();
        return qint32(removed);
    } catch (...) {
        ReportError(QStringLiteral("delete"), CurrentErrorDescription(std::current_exception()));
        return 0;
    }
}

void FolderRecord::DeleteContent(const ArchiveConnection &, const QVariant &)
{
}

qint64 FolderRecord::DeleteWithContent(qint64 folderId)
{
    ArchiveConnection cn;
    ArchiveTransaction tx(cn);
    // The folder's own row goes first, and its count decides whether the subtree is touched at
    // all.
    const qint64 own = ArchiveExec(
        cn, QStringLiteral("DELETE FROM ") + m_table.table + QStringLiteral(" WHERE ") + m_table.key + QStringLiteral(" = ?"),
        {folderId});
    if (own != 1)
        return own;   // rolled back: a folder already gone takes nothing with it
    // The walk starts from the bound id, not from the row, so it still finds the children after
    // the folder's own row has gone.
    const QString subtree = SubtreeCte();
    if (!m_table.itemTable.isEmpty()) {
        // Items go before the subfolders because the walk follows parentID through folder rows.
        // Deleting the folders first would leave the walk nothing to find.
        ArchiveExec(cn,
                    subtree + QStringLiteral("DELETE FROM ") + m_table.itemTable + QStringLiteral(" WHERE ")
                        + m_table.itemFolderKey + QStringLiteral(" IN (SELECT id FROM sub)"),
                    {folderId});
    }
    ArchiveExec(cn,
                subtree + QStringLiteral("DELETE FROM ") + m_table.table + QStringLiteral(" WHERE ") + m_table.key
                    + QStringLiteral(" IN (SELECT id FROM sub)"),
                {folderId});
    tx.commit();
    return own;
}

QString FolderRecord::SubtreeCte() const
{
    // The folder itself included; UNION drops repeats, so a loop of parents ends.
    return QStringLiteral("WITH RECURSIVE sub(id) AS (SELECT ? UNION SELECT f.") + m_table.key + QStringLiteral(" FROM ")
           + m_table.table + QStringLiteral(" AS f JOIN sub ON f.parentID = sub.id) ");
}

qint64 FolderRecord::ContentCount(qint64 folderId)
{
    // A table with no filed records answers 0 without running a query.
    if (m_table.itemTable.isEmpty())
        return 0;
    ArchiveConnection cn;
    // Traced: for folder 5 with subfolder 8, this counts the items whose folder column is 5 or 8.
    ArchiveQuery q(cn,
                   SubtreeCte() + QStringLiteral("SELECT COUNT(*) FROM ") + m_table.itemTable + QStringLiteral(" WHERE ")
                       + m_table.itemFolderKey + QStringLiteral(" IN (SELECT id FROM sub)"),
                   {folderId});
    return q.next() ? q.value(0).toLongLong() : 0;
}
