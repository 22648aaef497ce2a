/*
 * Handles the test globals and a throw-away program directory. ResetProgramState clears the
 * platform's archive, test hooks, clock and ending flag, then runs every registered layer reset.
 * The fixture resets, writes the settings file and a schema-built archive, and only then points
 * the home variable at the folder; the destructor resets again and restores the old value.
 * ArchiveLock opens its own SQLite connection and holds a transaction open, so the archive stays
 * locked until release or destruction.
 */
#include "ProgramDirFixture.h"
#include "TestPaths.h"

#include "platform/AppExit.h"
#include "platform/Archive.h"
#include "platform/ArchiveFile.h"
#include "platform/Clock.h"
#include "platform/QvError.h"
#include "platform/SecretStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

// A function-local static, so registrations made from other files' static initialisers find it
// built whatever their order.
std::vector<void (*)()> &LayerResets()
{
    static std::vector<void (*)()> resets;
    return resets;
}

} // namespace

bool AddStateReset(void (*reset)())
{
    // A reset registered twice runs twice. The constant true lets the call initialise a static
    // bool.
    LayerResets().push_back(reset);
    return true;
}

void ResetProgramState()
{
    Archive::Close();
    Archive::SetOpenReadOnlyForTests(false);
    ArchiveFile::SetCompactHookForTests({});
    // After the program's end every event loop quits at once until the application's own loop
    // has run, which a test never runs otherwise: it runs once, so the next case's waits wait.
    if (IsApplicationEnding()) {
        // The zero-delay timer quits the loop that exec() is about to enter, so exec() returns
        // once that loop has run.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    ResetApplicationEnding();
    // Layer resets run in registration order, after the platform's own state and the ending flag
    // are cleared.
    for (void (*reset)() : LayerResets())
        reset();
    Clock::SetNow(QDateTime());
    // Tests never reach the developer's own secret store: there is none unless a test plays one.
    SecretStore::SetHook([](const QString &, const QString &, const QString &) {
        return SecretStore::Result{SecretStore::Status::NoStore, QString(), QStringLiteral("no store in tests")};
    });
}

QString ProgramDirFixture::defaultIni()
{
    return QStringLiteral("[preferences]\n"
                          "[setup]\n"
                          "dbfullpath=quorvanta.QV\n"
                          "[printer]\n");
}

QStringList ProgramDirFixture::archiveScripts()
{
    return {TestPaths::DataDir() + QStringLiteral("/schema.sql")};
}

ProgramDirFixture::ProgramDirFixture(const QString &ini)
    : m_oldHome(qgetenv("QUORVANTA_HOME")), m_hadHome(qEnvironmentVariableIsSet("QUORVANTA_HOME"))
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary program directory");
    // Globals are reset before the archive is made, so nothing left by an earlier case is in
    // effect while it is created.
    ResetProgramState();
    writeIni(ini);
    ArchiveFile::CreateFromScripts(archivePath(), archiveScripts());
    // Last, so that a constructor that throws leaves the environment as it was.
    qputenv("QUORVANTA_HOME", QFile::encodeName(m_dir.path()));
}

ProgramDirFixture::~ProgramDirFixture()
{
    // Resets again before the variable is restored, so what this case left behind is cleared even
    // if the next case builds no fixture.
    ResetProgramState();
    if (m_hadHome)
        qputenv("QUORVANTA_HOME", m_oldHome);
    else
        qunsetenv("QUORVANTA_HOME");
}

void ProgramDirFixture::writeIni(const QString &content) const
{
    QFile file(iniPath());
    // Throwing here leaves the constructor before the home variable is set.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content.toUtf8()) < 0)
        throw std::runtime_error("cannot write the test settings file");
}

void ProgramDirFixture::openArchive() const
{
    Archive::Open(archivePath());
}

QString ProgramDirFixture::makeArchive(const QString &relativePath) const
{
    const QString target = file(relativePath);
    // Every missing parent folder of the target is created first.
    QDir().mkpath(QFileInfo(target).absolutePath());
    ArchiveFile::CreateFromScripts(target, archiveScripts());
    return target;
}

QMap<QString, QByteArray> ProgramDirFixture::snapshot() const
{
    QMap<QString, QByteArray> entries;
    const QDir root(path());
    QDirIterator it(path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        // Folders, and files that cannot be opened, keep this marker instead of a hex SHA-1 of
        // their content.
        QByteArray hash = QByteArrayLiteral("<folder>");
        QFile file(name);
        if (!it.fileInfo().isDir() && file.open(QIODevice::ReadOnly))
            hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        // Keys are relative to the root, such as "sub/a.QV", so snapshots of different temporary
        // folders compare.
        entries.insert(root.relativeFilePath(name), hash);
    }
    return entries;
}

ArchiveLock::ArchiveLock(const QString &archivePath, Kind kind)
{
    // Read-write without the create flag, so a missing archive fails to open instead of being
    // created empty.
    if (sqlite3_open_v2(archivePath.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the archive for locking");
    // Both forms take their lock at once, not at the first write, so the lock is in place when the
    // constructor returns.
    exec(kind == Exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
}

ArchiveLock::~ArchiveLock()
{
    release();
}

void ArchiveLock::exec(const char *sql)
{
    // Once released, m_db is null, and the message says so instead of asking SQLite.
    if (!m_db || sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("lock connection: ") + (m_db ? sqlite3_errmsg(m_db) : "released"));
}

void ArchiveLock::release()
{
    if (!m_db)
        return;
    // The rollback ends the transaction and so gives up its lock; its result and the close's
    // result are ignored.
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    // Null, so a second release, or the destructor after one, does nothing.
    m_db = nullptr;
}
