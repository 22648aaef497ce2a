/*
 * Opens another SQLite archive through ArchiveUri on a connection named with a counter, so several
 * can stand beside the working one. It runs forward-only prepared statements on it and turns each
 * failure into an exception.
 */
#include "platform/OtherArchive.h"

#include "platform/ArchiveFile.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveUri.h"
#include "platform/QvError.h"

#include <QFileInfo>
#include <QSqlError>

namespace {

int g_otherCount = 0;

} // namespace

OtherArchive::OtherArchive(const QString &path)
    : m_path(QFileInfo(path).absoluteFilePath())
{
    QString why;
    // The file is checked before any connection is registered, so a refused path leaves nothing to
    // remove.
    if (path.isEmpty() || !ArchiveFile::IsSqliteFile(m_path, &why))
        throw QvError(path.isEmpty() ? QStringLiteral("Nessun archivio di Quorvanta indicato.") : why);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("qv_other_%1").arg(++g_otherCount));
    m_db.setDatabaseName(ArchiveUri::Of(m_path, true));
    m_db.setConnectOptions(ArchiveUri::Options(true));
    if (!m_db.open()) {
        const QString text = ArchiveError(m_db.lastError()).description();
        const QString name = m_db.connectionName();
        // The handle is dropped before removeDatabase because Qt keeps a connection in use while
        // any QSqlDatabase still refers to it; the destructor follows the same order.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw QvError(QStringLiteral("Impossibile aprire l'archivio ") + m_path + QStringLiteral(": ") + text);
    }
}

OtherArchive::~OtherArchive()
{
    const QString name = m_db.connectionName();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

QSqlQuery OtherArchive::prepare(const QString &sql) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw ArchiveError(q.lastError());
    return q;
}

void OtherArchive::exec(QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        throw ArchiveError(query.lastError());
}

QSqlQuery OtherArchive::query(const QString &sql, const QVariantList &values) const
{
    QSqlQuery q = prepare(sql);
    exec(q, values);
    return q;
}
