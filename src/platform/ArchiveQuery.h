// Statements on the working archive with bound values only: a value is never written into the
// SQL text. Failures throw QvError with the reason in the program's words (ArchiveReason).
//
//     ArchiveQuery q(cn, "SELECT name FROM tab_product WHERE productID = ?", {id});
//     while (q.next())
//         names << q.value(0).toString();
//
// Binding: an invalid QVariant() binds NULL; any text, a null QString included, binds as text,
// so an empty text box never turns into NULL by accident.
#pragma once
#include "platform/Archive.h"
#include "platform/QvError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>

// The QvError for a failed statement: the reason in Italian, by SQLite's result code.
QvError ArchiveError(const QSqlError &error);
// The value to hand the driver for a bound value, so that any text binds as text (see above):
// for connections of the archive's own that bind through QSqlQuery.
QVariant ArchiveBindable(const QVariant &value);

class ArchiveQuery
{
public:
    // Prepares, binds the positional values ("?") in order and executes.
    ArchiveQuery(const ArchiveConnection &cn, const QString &sql, const QVariantList &values = {});
    ArchiveQuery(const ArchiveQuery &) = delete;
    ArchiveQuery &operator=(const ArchiveQuery &) = delete;

    // The next row; false after the last. Throws when reading fails or the archive was closed
    // meanwhile, so a loop never mistakes a failure for the end of its rows.
    bool next();
    QVariant value(int column) const { return m_query.value(column); }
    QVariant value(const QString &column) const { return m_query.value(column); }
    bool isNull(int column) const { return m_query.isNull(column); }
    bool isNull(const QString &column) const { return m_query.isNull(column); }
    // The column's value, or the invalid QVariant when it holds Null whatever the column's type,
    // so that a record keeps Null apart from the empty text.
    QVariant nullableValue(int column) const { return isNull(column) ? QVariant() : value(column); }
    QVariant nullableValue(const QString &column) const { return isNull(column) ? QVariant() : value(column); }

    qint64 rowsAffected() const { return m_query.numRowsAffected(); }
    qint64 lastInsertId() const { return m_query.lastInsertId().toLongLong(); }
    QSqlQuery &query() { return m_query; }

private:
    ArchiveConnection m_cn;   // declared first: the query must go before its connection
    QSqlQuery m_query;
};

// Runs one statement that returns no rows; answers the number of rows it changed.
qint64 ArchiveExec(const ArchiveConnection &cn, const QString &sql, const QVariantList &values = {});
// Runs one INSERT; answers the id of the new row.
qint64 ArchiveInsert(const ArchiveConnection &cn, const QString &sql, const QVariantList &values = {});
