// Many rows added to one table inside one transaction: the table's plain indexes are dropped
// and built again once at the end, which costs a fraction of keeping each of them up to date
// row by row when the rows added are many beside the rows already there. Indexes that enforce
// uniqueness stay, so a row that breaks one still fails on its own.
//
//     ArchiveTransaction tx(cn);
//     ArchiveDeferredIndexes deferred(cn, "tab_contact", rowsToAdd);   // drops, when worth it
//     ... inserts ...
//     deferred.restore();                                             // before the commit
//     tx.commit();
//
// Only inside a transaction: a rollback, or a program killed midway, brings the indexes back
// with the rows. Throws QvError when a statement fails.
#pragma once
#include "platform/Archive.h"

#include <QString>
#include <QStringList>

class ArchiveDeferredIndexes
{
public:
    ArchiveDeferredIndexes(const ArchiveConnection &cn, const QString &table, qint64 rowsToAdd);
    ArchiveDeferredIndexes(const ArchiveDeferredIndexes &) = delete;
    ArchiveDeferredIndexes &operator=(const ArchiveDeferredIndexes &) = delete;

    // Builds the dropped indexes again, from their own definitions, sorting with a few of
    // SQLite's helper threads; once.
    void restore();
    // The names of the indexes dropped until restore().
    QStringList dropped() const { return m_names; }

private:
    ArchiveConnection m_cn;
    QStringList m_names;
    QStringList m_definitions;
};
