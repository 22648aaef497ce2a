/*
 * Opens a separately named Qt SQLite connection to an archive file, set up by ArchiveUri for its
 * path and read-only mode; the destructor closes it, drops its own handle and then removes it from
 * Qt's list.
 */
#include "platform/ArchiveOwnConnection.h"

#include "platform/ArchiveQuery.h"
#include "platform/ArchiveUri.h"

#include <QAtomicInt>

namespace {

// Shared by every instance; the atomic increment gives each new connection a number no other one
// in the process has had, even across threads.
QAtomicInt g_connections;

} // namespace

ArchiveOwnConnection::ArchiveOwnConnection(const QString &path, bool readOnly, const QString &purpose)
    : m_name(purpose + QLatin1Char('_') + QString::number(g_connections.fetchAndAddRelaxed(1)))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(ArchiveUri::Of(path, readOnly));
    m_db.setConnectOptions(ArchiveUri::Options(readOnly));
}

ArchiveOwnConnection::~ArchiveOwnConnection()
{
    m_db.close();
    // Qt removes a connection only once no handle to it is left.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void ArchiveOwnConnection::open()
{
    if (!m_db.open())
        throw ArchiveError(m_db.lastError());
}
