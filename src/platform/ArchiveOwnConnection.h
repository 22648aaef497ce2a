// A connection of its own to an archive file, for work in a thread other than the working
// connection's: named apart from every other, set up as every connection to the archive is, and
// taken out of Qt's list of connections when it goes. Create, use and destroy it in one thread;
// destroy the queries that use it first.
//
//     ArchiveOwnConnection cn(path, false, "qv_writer");
//     cn.open();                         // throws QvError with the database's description
//     QSqlQuery q(cn.db());
#pragma once
#include <QSqlDatabase>
#include <QString>

class ArchiveOwnConnection
{
public:
    ArchiveOwnConnection(const QString &path, bool readOnly, const QString &purpose);
    ~ArchiveOwnConnection();
    ArchiveOwnConnection(const ArchiveOwnConnection &) = delete;
    ArchiveOwnConnection &operator=(const ArchiveOwnConnection &) = delete;

    void open();
    QSqlDatabase &db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};
