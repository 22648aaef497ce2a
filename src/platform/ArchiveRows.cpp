/*
 * Reads rows straight through the SQLite C API, using the handle of the working connection's
 * driver. A Statement prepares the SQL and binds each value through ArchiveBindValue. One
 * ArchiveRow wraps the statement and is handed to the visitor after every step. Errors go through
 * ArchiveError, so they read like ArchiveQuery's. The Statement's destructor finalizes it however
 * the loop ends: done, stopped by the visitor, or thrown.
 */
#include "platform/ArchiveRows.h"

#include "platform/ArchiveBind.h"
#include "platform/ArchiveQuery.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace {

sqlite3 *Handle(const ArchiveConnection &cn)
{
    const QSqlDatabase db = cn.db();
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The handle is accepted only when Qt reports its type as sqlite3*, so the cast below reads
    // the right type.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw QvError(QStringLiteral("La connessione all'archivio non è SQLite."));
    sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.constData());
    // An unopened connection leaves the handle null; ensureOpen reacts to that before the pointer
    // is handed back.
    if (!raw)
        cn.ensureOpen();
    return raw;
}

// The failure in the words ArchiveQuery uses for the same failure (a lock, a read-only file).
[[noreturn]] void Fail(sqlite3 *db, int code)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    // The code is passed as the native error code, so ArchiveError picks the reason by it just as
    // it does for Qt's errors.
    throw ArchiveError(QSqlError(QString(), text, QSqlError::StatementError, QString::number(code)));
}

// One statement, finalized however the read ends.
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql) : m_db(db)
    {
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_statement, nullptr);
        if (rc != SQLITE_OK)
            Fail(db, rc);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *get() const { return m_statement; }

    void bind(int index, const QVariant &value)
    {
        const int rc = ArchiveBindValue(m_statement, index, value);
        if (rc != SQLITE_OK)
            Fail(m_db, rc);
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace

bool ArchiveRow::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 ArchiveRow::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QByteArrayView ArchiveRow::utf8(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(m_statement, column)) : QByteArrayView();
}

QString ArchiveRow::text(int column) const
{
    return isNull(column) ? QString() : QString::fromUtf8(utf8(column));
}

void ArchiveForEachRow(const ArchiveConnection &cn, const QString &sql, const QVariantList &values,
                       const std::function<bool(const ArchiveRow &)> &visit)
{
    cn.ensureOpen();
    sqlite3 *db = Handle(cn);
    Statement statement(db, sql);
    for (int i = 0; i < values.size(); ++i)
        statement.bind(i + 1, values.at(i));
    // One ArchiveRow serves every step: it holds only the statement pointer and reads the current
    // row's columns.
    const ArchiveRow row(statement.get());
    for (;;) {
        const int rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE)
            return;
        if (rc != SQLITE_ROW)
            Fail(db, rc);
        if (!visit(row))
            return;
        // The visit may let events run, and one of them may close the archive.
        cn.ensureOpen();
    }
}
