// Another archive of the program, opened only to be read, beside the working archive and on a
// connection of its own: the archive import copies contacts out of it. The file is opened
// read-only and never created, so a wrong path can neither make an empty archive nor change the
// one chosen.
//
//     OtherArchive other(path);                         // throws QvError
//     QSqlQuery q = other.query("SELECT ... WHERE contactID = ?", {id});
//     while (q.next()) ...
#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class OtherArchive
{
public:
    // Refuses, with a description the user can act on, a path that is no SQLite archive (a text
    // file, an empty file, a Microsoft Access file, a folder, nothing at all).
    explicit OtherArchive(const QString &path);
    ~OtherArchive();
    OtherArchive(const OtherArchive &) = delete;
    OtherArchive &operator=(const OtherArchive &) = delete;

    // Prepares, binds the positional values in order and executes a forward-only read; throws
    // QvError with the database's description when it fails.
    QSqlQuery query(const QString &sql, const QVariantList &values = {}) const;
    // Prepares once for many runs (exec() binds and runs it).
    QSqlQuery prepare(const QString &sql) const;
    static void exec(QSqlQuery &query, const QVariantList &values);

    QString path() const { return m_path; }
    // The open connection, for statements prepared on it (ArchiveStatement).
    const QSqlDatabase &db() const { return m_db; }

private:
    QSqlDatabase m_db;
    QString m_path;
};
