/*
 * SqliteFile owns one SQLite connection, opened in the constructor and closed in the destructor.
 * SqliteStatement prepares its SQL against that connection's raw handle, then binds, steps and
 * reads columns, and finalizes itself when destroyed. Every failing call becomes a
 * std::runtime_error carrying SQLite's message. Statements should be destroyed before their file,
 * because sqlite3_close leaves a connection with unfinalized statements open.
 */
#include "SqliteFile.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

// Puts `what` (often the SQL text) in front of SQLite's current message for `db`; a null handle
// gives "out of memory" instead.
[[noreturn]] void fail(sqlite3 *db, std::string_view what)
{
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

SqliteFile::SqliteFile(const std::filesystem::path &path, bool create)
{
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // A failed open can still return a handle that holds the error text, so the text is copied
    // before that handle is closed.
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open " + path.string() + ": " + message);
    }
}

SqliteFile::~SqliteFile()
{
    sqlite3_close(m_db);
}

void SqliteFile::exec(const std::string &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The text lives in memory SQLite allocated, so it is copied into a std::string before
        // sqlite3_free releases it.
        const std::string message = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

std::int64_t SqliteFile::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

SqliteStatement::SqliteStatement(SqliteFile &file, std::string_view sql) : m_db(file.handle())
{
    // The persistent flag tells SQLite the statement will be kept and run repeatedly.
    if (sqlite3_prepare_v3(m_db, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr)
        != SQLITE_OK)
        fail(m_db, sql);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bind(int index, std::string_view text)
{
    // A non-null pointer even for "" so that an empty value is stored as '' and not as Null.
    if (sqlite3_bind_text(m_statement, index, text.empty() ? "" : text.data(), int(text.size()), SQLITE_STATIC)
        != SQLITE_OK)
        fail(m_db, "bind");
}

void SqliteStatement::bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK)
        fail(m_db, "bind");
}

void SqliteStatement::bindNull(int index)
{
    if (sqlite3_bind_null(m_statement, index) != SQLITE_OK)
        fail(m_db, "bind");
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    // The statement is reset both on completion and on error, keeping its bindings, so the next
    // step() starts over even after a throw.
    sqlite3_reset(m_statement);
    if (rc != SQLITE_DONE)
        fail(m_db, sqlite3_sql(m_statement));
    return false;
}

std::int64_t SqliteStatement::columnInt(int index) const
{
    return sqlite3_column_int64(m_statement, index);
}

std::string SqliteStatement::columnText(int index) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, index));
    // A Null column gives a null pointer and so an empty string. The length comes from
    // sqlite3_column_bytes, read after the text as SQLite requires, so embedded zero bytes are
    // kept.
    return text ? std::string(text, sqlite3_column_bytes(m_statement, index)) : std::string();
}
