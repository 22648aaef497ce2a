#include "platform/OtherArchive.h"

#include "platform/ArchiveFile.h"
#include "platform/ArchiveQuery.h"
#include "platform/QvError.h"

#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

namespace {

int g_otherCount = 0;

} // namespace

OtherArchive::OtherArchive(const QString &path)
    : m_path(QFileInfo(path).absoluteFilePath())
{
    QString why;
    if (path.isEmpty() || !ArchiveFile::IsSqliteFile(m_path, &why))
        throw QvError(path.isEmpty() ? QStringLiteral("Nessun archivio di Quorvanta indicato.") : why);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("qv_other_%1").arg(++g_otherCount));
    // "?", "#" and "%" in a file name would otherwise end the path inside the URI.
    m_db.setDatabaseName(QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(m_path, "/"))
                         + QStringLiteral("?mode=ro"));
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1")
                               .arg(Archive::BusyTimeoutMs));
    if (!m_db.open()) {
        const QString text = ArchiveError(m_db.lastError()).description();
        const QString name = m_db.connectionName();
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
