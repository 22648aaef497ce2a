#include "platform/Archive.h"

#include "platform/ArchiveFile.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveUri.h"
#include "platform/QvError.h"
#include "platform/SqlPattern.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>
#include <unistd.h>

// One opened archive. Each open gets its own Qt connection name, so a handle borrowed before a
// close can never reach the archive opened after it.
struct ArchiveSession
{
    QSqlDatabase db;
    QString path;
    bool closed = false;
    bool inTransaction = false;
    bool readOnly = false;

    ~ArchiveSession()
    {
        const QString name = db.connectionName();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
};

namespace {

std::shared_ptr<ArchiveSession> g_current;
int g_openCount = 0;
bool g_openReadOnly = false;

sqlite3 *RawHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// See Archive::UseRollbackJournal.
bool BackToRollbackJournal(ArchiveSession &session)
{
    if (session.readOnly || session.inTransaction)
        return false;
    sqlite3 *raw = RawHandle(session.db);
    if (!raw)
        return false;
    sqlite3_busy_timeout(raw, 0);
    // The pragma answers the mode in force afterwards.
    QByteArray mode;
    const auto answer = [](void *out, int columns, char **values, char **) {
        if (columns > 0 && values[0])
            *static_cast<QByteArray *>(out) = values[0];
        return 0;
    };
    // A read first: leaving the log, SQLite keeps this connection's cache as it was at its last
    // read, and a commit another connection made since would be hidden from it and then
    // overwritten by its next write.
    const bool done = sqlite3_exec(raw, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK
                      && sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", answer, &mode, nullptr) == SQLITE_OK
                      && mode.compare("delete", Qt::CaseInsensitive) == 0;
    sqlite3_busy_timeout(raw, Archive::BusyTimeoutMs);
    return done;
}

// mode=rw still opens a write-protected file, read-only and without a word; the journal that
// every write creates beside the archive needs a folder that takes new files.
bool OpenedReadOnly(const QSqlDatabase &db, const QString &absolutePath)
{
    if (sqlite3 *raw = RawHandle(db); raw && sqlite3_db_readonly(raw, "main") == 1)
        return true;
    // Through a link the journal goes beside the file itself.
    const QString file = QFileInfo(absolutePath).canonicalFilePath();
    const QString folder = QFileInfo(file.isEmpty() ? absolutePath : file).absolutePath();
    return ::access(QFile::encodeName(folder).constData(), W_OK) != 0;
}

void RunPragma(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw ArchiveError(q.lastError());
    while (q.next()) {
    }
}

QvError OpenError(const QString &path, const QvError &cause)
{
    const int code = cause.number() & 0xff;
    if (code == 26 || code == 11)   // SQLITE_NOTADB, SQLITE_CORRUPT
        return QvError(QStringLiteral("Il file è danneggiato o non è un archivio di Quorvanta: ") + path, cause.number());
    return cause;
}

} // namespace

namespace Archive {

void Open(const QString &path)
{
    Close();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QString why;
    if (!ArchiveFile::IsSqliteFile(absolute, &why))
        throw QvError(why);

    auto session = std::make_shared<ArchiveSession>();
    session->path = absolute;
    session->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                            QStringLiteral("qv_archive_%1").arg(++g_openCount));
    session->db.setDatabaseName(ArchiveUri::Of(absolute, g_openReadOnly));
    session->db.setConnectOptions(ArchiveUri::Options(false));
    if (!session->db.open()) {
        const QvError cause = ArchiveError(session->db.lastError());
        throw QvError(QStringLiteral("Impossibile aprire l'archivio ") + absolute + QStringLiteral(": ") + cause.description(),
                      cause.number());
    }
    try {
        // A harmless read, so that a damaged or locked file fails here and not in the first window.
        RunPragma(session->db, QStringLiteral("PRAGMA schema_version"));
        RunPragma(session->db, QStringLiteral("PRAGMA journal_mode=DELETE"));
        RunPragma(session->db, QStringLiteral("PRAGMA foreign_keys=ON"));
        // The contact filter's pattern function.
        SqlPattern::Register(session->db);
    } catch (const QvError &e) {
        throw OpenError(absolute, e);
    }
    session->readOnly = OpenedReadOnly(session->db, absolute);
    g_current = std::move(session);
    // The connection must go while Qt's SQL registry still exists, also when no one closed it.
    static const bool closedAtExit = (qAddPostRoutine([] { Close(); }), true);
    Q_UNUSED(closedAtExit);
}

void Close()
{
    if (!g_current)
        return;
    std::shared_ptr<ArchiveSession> session = std::move(g_current);
    BackToRollbackJournal(*session);
    session->closed = true;
    session->inTransaction = false;
    session->db.close();
}

bool IsOpen() { return g_current != nullptr; }

QString Path() { return g_current ? g_current->path : QString(); }

bool IsReadOnly() { return g_current && g_current->readOnly; }

bool UseRollbackJournal() { return g_current && BackToRollbackJournal(*g_current); }

void SetOpenReadOnlyForTests(bool on) { g_openReadOnly = on; }

} // namespace Archive

ArchiveConnection::ArchiveConnection()
    : m_session(g_current)
{
    if (!m_session)
        throw QvError(QStringLiteral("Nessun archivio aperto: usare il comando 'Apri archivio' del menu 'File'."));
}

QSqlDatabase ArchiveConnection::db() const { return m_session->db; }

QString ArchiveConnection::path() const { return m_session->path; }

bool ArchiveConnection::isOpen() const { return !m_session->closed; }

void ArchiveConnection::ensureOpen() const
{
    if (m_session->closed)
        throw QvError(QStringLiteral("L'archivio è stato chiuso durante l'operazione: ") + m_session->path);
}

bool ArchiveConnection::inTransaction() const { return m_session->inTransaction; }

void ArchiveConnection::setInTransaction(bool on) const { m_session->inTransaction = on; }
