// A thin owner of an SQLite connection and its prepared statements for the benchmark tools;
// every failure throws std::runtime_error with SQLite's own message.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class SqliteFile
{
public:
    // Opens (and creates, when `create` is set) the database file at `path`.
    SqliteFile(const std::filesystem::path &path, bool create);
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    // Runs every statement of `sql` in turn.
    void exec(const std::string &sql);
    std::int64_t lastInsertId() const;
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

class SqliteStatement
{
public:
    SqliteStatement(SqliteFile &file, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Parameters count from 1. Text is not copied: it must live until step().
    void bind(int index, std::string_view text);
    void bind(int index, std::int64_t value);
    void bindNull(int index);
    // Runs the statement once; true while it yields a row. Resets after the last row.
    bool step();
    std::int64_t columnInt(int index) const;
    std::string columnText(int index) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};
