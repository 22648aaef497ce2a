// One statement prepared once on the working archive and run many times with new bound values,
// for bulk writes that must not pay for preparing and converting every row:
//
//     ArchiveStatement insert(cn, "INSERT INTO t (a, b) VALUES (?, ?)");
//     insert.bindText(1, utf8);  insert.bindInt(2, 7);  insert.execute();
//
// Texts are bound as UTF-8 without a copy: they must stay alive until execute() returns.
// Another archive's connection (OtherArchive::db()) serves as well, for bulk reads out of it; its
// owner keeps it open while the statement lives.
#pragma once
#include "platform/Archive.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

class ArchiveStatement
{
public:
    // Throws QvError when the statement cannot be prepared.
    ArchiveStatement(const ArchiveConnection &cn, const QString &sql);
    ArchiveStatement(const QSqlDatabase &db, const QString &sql);
    ~ArchiveStatement();
    ArchiveStatement(const ArchiveStatement &) = delete;
    ArchiveStatement &operator=(const ArchiveStatement &) = delete;

    // Positions from 1, as the "?" stand in the text.
    void bindText(int position, QByteArrayView utf8);
    void bindInt(int position, qint64 value);
    // Any value, bound as ArchiveQuery binds it (a text stays text, an invalid QVariant is NULL).
    // Throws QvError when SQLite refuses it.
    void bind(int position, const QVariant &value);
    // Runs the statement and makes it ready for the next values. Throws QvError with the
    // database's description when it fails; the bound values are kept.
    void execute();
    // Reading: the next row of a SELECT, false (and ready to run again) after the last one.
    // Throws QvError when reading fails.
    bool next();
    bool isNull(int column) const;
    // A column of the row in hand as UTF-8, valid until the next call of next().
    QByteArrayView textUtf8(int column) const;
    // Whether the column holds a text (or a blob) rather than a number or Null.
    bool isText(int column) const;
    // How SQLite stores a column of the row in hand.
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type(int column) const;
    // A text column as the archive's driver reads it, through UTF-16: the same text as
    // textUtf8() except where the stored bytes are not well-formed UTF-8.
    QString driverText(int column) const;
    // A column as the archive's driver gives it: a whole number, a real, a text, a blob or Null.
    QVariant value(int column) const;
    // The id of the row the last execute inserted.
    qint64 lastInsertId() const;

private:
    void prepare(const QString &sql);
    void ensureOpen() const;

    std::optional<ArchiveConnection> m_cn;   // none on another archive's connection
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

// Whether a transaction is open on the working archive's connection as SQLite sees it: false
// once the database itself ended one (a trigger's RAISE(ROLLBACK), a full disk).
bool ArchiveInTransaction(const ArchiveConnection &cn);
