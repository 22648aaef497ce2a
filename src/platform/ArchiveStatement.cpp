/*
 * Holds one prepared SQLite statement that is bound and stepped directly through the C API. When
 * built from an ArchiveConnection it checks that the connection is open before every step; when
 * built from a bare QSqlDatabase it skips that check. execute runs the statement once and resets
 * it for the next binding. next steps row by row and resets at the end. The column readers return
 * SQLite's values without the Qt driver. Failures become QvError through ArchiveError.
 */
#include "platform/ArchiveStatement.h"

#include "platform/ArchiveBind.h"
#include "platform/ArchiveQuery.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace {

sqlite3 *Handle(const QSqlDatabase &db)
{
    // A closed database yields no handle, so the check below throws rather than dereferencing one.
    const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw QvError(QStringLiteral("L'archivio non è un archivio SQLite."));
    return *static_cast<sqlite3 *const *>(handle.constData());
}

sqlite3 *Handle(const ArchiveConnection &cn)
{
    cn.ensureOpen();
    return Handle(cn.db());
}

QvError Failure(sqlite3 *db, int rc)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    return ArchiveError(QSqlError(QString(), text, QSqlError::StatementError, QString::number(rc)));
}

} // namespace

ArchiveStatement::ArchiveStatement(const ArchiveConnection &cn, const QString &sql)
    : m_cn(cn), m_db(Handle(cn))
{
    prepare(sql);
}

ArchiveStatement::ArchiveStatement(const QSqlDatabase &db, const QString &sql)
    : m_db(Handle(db))
{
    prepare(sql);
}

void ArchiveStatement::ensureOpen() const
{
    // m_cn is present only when the statement was built from an ArchiveConnection; a statement on
    // a plain QSqlDatabase skips the check.
    if (m_cn)
        m_cn->ensureOpen();
}

void ArchiveStatement::prepare(const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        throw Failure(m_db, rc);
}

ArchiveStatement::~ArchiveStatement()
{
    // Finalizing is safe also after the archive was closed under the statement: SQLite keeps
    // a connection with statements open until the last one goes.
    sqlite3_finalize(m_stmt);
}

void ArchiveStatement::bindText(int position, QByteArrayView utf8)
{
    // An empty text binds as text, never as NULL.
    sqlite3_bind_text(m_stmt, position, utf8.data() ? utf8.data() : "", int(utf8.size()), SQLITE_STATIC);
}

void ArchiveStatement::bindInt(int position, qint64 value)
{
    sqlite3_bind_int64(m_stmt, position, value);
}

void ArchiveStatement::bind(int position, const QVariant &value)
{
    const int rc = ArchiveBindValue(m_stmt, position, value);
    if (rc != SQLITE_OK)
        throw Failure(m_db, rc);
}

void ArchiveStatement::execute()
{
    ensureOpen();
    const int rc = sqlite3_step(m_stmt);
    // Resetting straight after the step readies the statement for its next binding and run,
    // whether or not the step failed.
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw Failure(m_db, sqlite3_extended_errcode(m_db));
}

bool ArchiveStatement::next()
{
    ensureOpen();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // The reset comes only once the rows run out or a step fails, so a later next() starts the
    // query over.
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE)
        throw Failure(m_db, sqlite3_extended_errcode(m_db));
    return false;
}

bool ArchiveStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QByteArrayView ArchiveStatement::textUtf8(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // A NULL column gives a null pointer and so an empty view of length 0.
    return QByteArrayView(text, text ? sqlite3_column_bytes(m_stmt, column) : 0);
}

bool ArchiveStatement::isText(int column) const
{
    const int type = sqlite3_column_type(m_stmt, column);
    // A BLOB counts as text here, so its bytes can be read through textUtf8.
    return type == SQLITE_TEXT || type == SQLITE_BLOB;
}

ArchiveStatement::Type ArchiveStatement::type(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Real;
    case SQLITE_TEXT:
        return Type::Text;
    case SQLITE_BLOB:
        return Type::Blob;
    default:
        return Type::Null;
    }
}

QString ArchiveStatement::driverText(int column) const
{
    const auto *text = static_cast<const QChar *>(sqlite3_column_text16(m_stmt, column));
    // SQLite hands back UTF-16, and its byte count is halved to a QChar count: 10 bytes make 5
    // characters.
    return text ? QString(text, sqlite3_column_bytes16(m_stmt, column) / qsizetype(sizeof(QChar))) : QString();
}

QVariant ArchiveStatement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(textUtf8(column));
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return QByteArray(data, sqlite3_column_bytes(m_stmt, column));
    }
    default:
        return QVariant();
    }
}

qint64 ArchiveStatement::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

bool ArchiveInTransaction(const ArchiveConnection &cn)
{
    // Autocommit reads 0 while an explicit transaction is open on the connection.
    return sqlite3_get_autocommit(Handle(cn)) == 0;
}
