// What record tests read back from the archive: one row's columns as the statement lists them
// (empty when no row matches), the first column of every row as text, and a table's row count.
#pragma once
#include "platform/ArchiveQuery.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

inline QVariantList ArchiveRow(const QString &sql, const QVariantList &values)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql, values);
    QVariantList row;
    if (q.next()) {
        for (int c = 0; c < q.query().record().count(); ++c)
            row << q.value(c);
    }
    return row;
}

inline QStringList ArchiveColumn(const QString &sql, const QVariantList &values = {})
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql, values);
    QStringList column;
    while (q.next())
        column << q.value(0).toString();
    return column;
}

inline qint64 ArchiveCount(const QString &table)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    q.next();
    return q.value(0).toLongLong();
}
