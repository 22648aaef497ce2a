/*
 * Works on archive files outside the working connection: tells an SQLite file from anything else,
 * builds a new archive from SQL scripts, copies the working archive to another file, and compacts
 * it in place. Each writer builds its result under a temporary name through its own raw connection
 * held in RawDb, and only a finished file is moved onto the target. Compact first closes the
 * working archive so its connection holds no lock, and on every way out reopens it at the same
 * path. RemoveLeftovers and KeepOwnerOnly deal with the temporary and journal files that sit
 * beside an archive.
 */
#include "platform/ArchiveFile.h"

#include "platform/Archive.h"
#include "platform/ArchiveReason.h"
#include "platform/FileReplace.h"
#include "platform/QvError.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QVariant>

#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// The first 16 bytes of every SQLite 3 file; the explicit length keeps the closing NUL, which the
// C string constructor alone would drop.
const QByteArray SqliteHeader("SQLite format 3\0", 16);

QString Quoted(const QString &path) { return QStringLiteral("\"") + path + QStringLiteral("\""); }

// Closes the raw connection on every way out.
struct RawDb
{
    sqlite3 *db = nullptr;
    // sqlite3_close_v2 on a null handle does nothing, and a failed sqlite3_open_v2 may still leave
    // a handle that must be closed, so this runs in both cases.
    ~RawDb() { sqlite3_close_v2(db); }
    // The last failure in the program's words; SQLite's own text goes to the log.
    QString reason() const { return ArchiveReason(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))); }
};

// On failure raw.db may already hold a handle, so reason() can still read SQLite's message; the
// busy timeout makes this connection wait for locks as long as the working one does.
void OpenRaw(RawDb &raw, const QString &path, int flags)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &raw.db, flags, nullptr) != SQLITE_OK)
        throw QvError(QStringLiteral("Impossibile aprire ") + Quoted(path) + QStringLiteral(": ") + raw.reason());
    sqlite3_busy_timeout(raw.db, Archive::BusyTimeoutMs);
}

// Run in Compact between the finished copy and the replacement; empty outside tests.
std::function<void()> g_compactHook;

// The purpose in the names of the temporary copies that a save-as makes.
constexpr char kCopyPurpose[] = "copy";
// What SQLite keeps beside a database file while it writes it.
const QStringList kJournals{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

// In CopyTo the copy keeps only the permissions the archive has, plus the owner's: a target with
// 0644 from an archive with 0600 ends as 0644 & (0600 | 0700) = 0600.
constexpr QFileDevice::Permissions kOwnerBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

// Keeps every other connection out, readers included, until the raw connection closes: no
// commit may land between the compacted copy and the rename that puts it in the archive's place.
void LockExclusive(RawDb &raw)
{
    // BEGIN EXCLUSIVE takes the lock; in exclusive locking mode the COMMIT ends the transaction
    // but keeps the lock until the connection closes.
    int rc = sqlite3_exec(raw.db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw.db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);   // the lock stays in this mode
    // BUSY or LOCKED after the busy timeout means another connection kept its lock, which the user
    // can end by closing the other program.
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw QvError(QStringLiteral("Impossibile compattare l'archivio: archivio in uso da un altro programma; "
                                     "chiuderlo e riprovare."),
                      rc);
    if (rc != SQLITE_OK)
        throw QvError(QStringLiteral("Impossibile compattare l'archivio: ") + raw.reason(), rc);
}

// The raw handle under Qt's SQLite driver, for the backup API; throws instead of answering null.
sqlite3 *DriverHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw QvError(QStringLiteral("Il collegamento all'archivio non è un database SQLite."));
    return *static_cast<sqlite3 *const *>(handle.constData());
}

} // namespace

namespace ArchiveFile {

// The checks run from cheapest to costliest, and only the first refusal's text reaches why, which
// may be null.
bool IsSqliteFile(const QString &path, QString *why)
{
    auto refuse = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    if (path.isEmpty())
        return refuse(QStringLiteral("Nessun file archivio indicato."));
    const QFileInfo info(path);
    if (!info.exists())
        return refuse(QStringLiteral("Il file archivio ") + Quoted(path) + QStringLiteral(" non esiste."));
    if (info.isDir())
        return refuse(QStringLiteral("Il percorso ") + Quoted(path) + QStringLiteral(" è una cartella, non un archivio."));
    if (!info.isFile())
        return refuse(QStringLiteral("Il percorso ") + Quoted(path) + QStringLiteral(" non è un file di archivio."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("Impossibile leggere il file ") + Quoted(path) + QStringLiteral(": ") + file.errorString());
    // Twenty bytes cover both the SQLite header and the Access names that sit at offset 4 for 15
    // bytes.
    const QByteArray head = file.read(20);
    if (head.isEmpty())
        return refuse(QStringLiteral("Il file ") + Quoted(path) + QStringLiteral(" è vuoto: non è un archivio di Quorvanta."));
    if (head.startsWith(SqliteHeader))
        return true;
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
        return refuse(QStringLiteral("Il file ") + Quoted(path)
                      + QStringLiteral(" è un database Microsoft Access (Jet): questo formato non può essere aperto. "
                                       "Un archivio di Quorvanta è un file SQLite."));
    return refuse(QStringLiteral("Il file ") + Quoted(path) + QStringLiteral(" non è un archivio di Quorvanta (database SQLite)."));
}

void CreateFromScripts(const QString &path, const QStringList &sqlFiles)
{
    const QString target = QFileInfo(path).absoluteFilePath();
    // A dangling link is refused too: exists() follows it and answers false while isSymLink()
    // answers true.
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
        throw QvError(QStringLiteral("Il file ") + Quoted(target) + QStringLiteral(" esiste già: non viene sovrascritto."));
    // Every script is read before any file is made, so an unreadable one fails with nothing left
    // on disk.
    QList<QByteArray> scripts;
    for (const QString &name : sqlFiles) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            throw QvError(QStringLiteral("Impossibile leggere lo script ") + Quoted(name) + QStringLiteral(": ") + file.errorString());
        scripts.append(file.readAll());
    }

    SiblingTempFile temp(target, "new");
    {
        RawDb raw;
        OpenRaw(raw, temp.path(), SQLITE_OPEN_READWRITE);
        // The file is thrown away on any failure, so it needs no durable journal while it grows.
        sqlite3_exec(raw.db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY", nullptr, nullptr, nullptr);
        // Scripts run in the order given; the index names the failing file in the message.
        for (qsizetype i = 0; i < scripts.size(); ++i) {
            if (sqlite3_exec(raw.db, scripts.at(i).constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                throw QvError(QStringLiteral("Errore nello script ") + Quoted(sqlFiles.at(i)) + QStringLiteral(": ")
                              + QString::fromUtf8(sqlite3_errmsg(raw.db)));
        }
    }
    // Synced and given its permissions before the rename, so the archive appears under its name
    // only once whole.
    SyncFile(temp.path());
    QFile::setPermissions(temp.path(), NewFilePermissions());
    // QFile::rename never replaces: a file that appeared meanwhile is kept.
    QFile created(temp.path());
    if (!created.rename(target))
        throw QvError(QStringLiteral("Impossibile creare il file ") + Quoted(target) + QStringLiteral(": ") + created.errorString());
    temp.release();
}

void CopyTo(const QString &destPath)
{
    ArchiveConnection cn;
    cn.ensureOpen();
    if (destPath.trimmed().isEmpty())
        throw QvError(QStringLiteral("Nessun file di destinazione indicato."));
    const QString target = QFileInfo(destPath).absoluteFilePath();
    const QFileInfo targetInfo(target);
    // Copying onto the working archive would replace the file the source connection is reading.
    if (SameFile(target, cn.path()))
        throw QvError(QStringLiteral("Non è consentito copiare l'archivio di lavoro su sé stesso: ") + Quoted(target));
    if (targetInfo.isDir())
        throw QvError(QStringLiteral("Il percorso ") + Quoted(target) + QStringLiteral(" è una cartella."));
    if (!QFileInfo(targetInfo.absolutePath()).isDir())
        throw QvError(QStringLiteral("La cartella ") + Quoted(targetInfo.absolutePath()) + QStringLiteral(" non esiste."));

    // Clears the temporary copies and their journals that earlier failed copies left in the target
    // folder.
    RemoveStaleTempFiles(targetInfo.absolutePath(), kCopyPurpose, kJournals);
    SiblingTempFile temp(target, kCopyPurpose);
    {
        RawDb raw;
        OpenRaw(raw, temp.path(), SQLITE_OPEN_READWRITE);
        sqlite3_backup *backup = sqlite3_backup_init(raw.db, "main", DriverHandle(cn.db()), "main");
        if (!backup)
            throw QvError(QStringLiteral("Impossibile copiare l'archivio: ") + raw.reason());
        // A count of -1 copies every page in one step; finish always runs so the backup object is
        // freed, and the message comes from whichever call failed first.
        const int stepped = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
            const bool busy = stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED;
            throw QvError(QStringLiteral("Impossibile copiare l'archivio: ")
                          + (busy ? QStringLiteral("l'archivio è in uso da un altro programma ed è bloccato.")
                                  : ArchiveReason(stepped != SQLITE_DONE ? stepped : finished)),
                          stepped);
        }
        // A copy taken while a send run writes ahead would carry that mode: the copy is an
        // archive like any other, whole in its one file.
        if (sqlite3_exec(raw.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw QvError(QStringLiteral("Impossibile copiare l'archivio: ") + raw.reason());
    }
    // An existing target keeps its own permissions, a new one gets those of a new file, both
    // limited by the mask.
    const QFileDevice::Permissions permissions = targetInfo.exists() ? QFile::permissions(target) : NewFilePermissions();
    ReplaceFile(temp, target, permissions & (QFile::permissions(cn.path()) | kOwnerBits));
}

// A missing archive has no canonical path, and then nothing is removed.
void RemoveLeftovers(const QString &archiveFile)
{
    const QString file = QFileInfo(archiveFile).canonicalFilePath();
    if (file.isEmpty())
        return;
    RemoveStaleTempFiles(QFileInfo(file).absolutePath(), kCopyPurpose, kJournals);
    RemoveStaleTempFile(CompactTempPath(file), kJournals);
}

// The archive and any of its journals: a missing archive throws, missing journals are skipped.
void KeepOwnerOnly(const QString &archiveFile)
{
    QStringList files{archiveFile};
    for (const QString &suffix : kJournals)
        files << archiveFile + suffix;
    for (const QString &name : files) {
        struct stat st {};
        const QByteArray path = QFile::encodeName(name);
        if (::stat(path.constData(), &st) != 0) {
            if (name == archiveFile)
                throw QvError(QStringLiteral("Il file archivio ") + Quoted(archiveFile) + QStringLiteral(" non esiste."));
            continue;
        }
        // The mask keeps the owner's bits and the set-id and sticky bits and clears group and
        // others, so 0644 becomes 0600; files already without those bits are left alone.
        if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(path.constData(), st.st_mode & 07700) != 0)
            throw QvError(QStringLiteral("Impossibile rendere il file ") + Quoted(name)
                          + QStringLiteral(" leggibile solo dal suo proprietario."));
    }
}

// A hidden name beside the archive, e.g. /data/a.qv gives /data/.a.qv.compact, always the same so
// a later run can find a leftover.
QString CompactTempPath(const QString &archiveFile)
{
    const QFileInfo info(archiveFile);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".compact");
}

void SetCompactHookForTests(std::function<void()> hook)
{
    g_compactHook = std::move(hook);
}

// The working archive must be closed here: its connection would otherwise hold a lock and see the
// file replaced under it.
CompactSizes Compact()
{
    const QString path = Archive::Path();
    if (path.isEmpty())
        throw QvError(QStringLiteral("Nessun archivio aperto: usare il comando 'Apri archivio' del menu 'File'."));
    // Through a link, the file itself is replaced and the link kept.
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        throw QvError(QStringLiteral("Il file archivio ") + Quoted(path) + QStringLiteral(" non esiste."));
    CompactSizes sizes;
    sizes.before = QFileInfo(file).size();
    Archive::Close();
    try {
        RawDb raw;
        OpenRaw(raw, file, SQLITE_OPEN_READWRITE);
        // A read-only file could be locked and vacuumed, then fail only at the replacement.
        if (sqlite3_db_readonly(raw.db, "main") == 1)
            throw QvError(QStringLiteral("Impossibile compattare l'archivio: l'archivio è in sola lettura."));
        LockExclusive(raw);
        // Only now: a second compaction of the same archive must not take away the file of the
        // one holding the lock.
        RemoveStaleTempFile(CompactTempPath(file), kJournals);
        SiblingTempFile temp(SiblingTempFile::FixedName, CompactTempPath(file));
        sqlite3_stmt *vacuum = nullptr;
        // VACUUM INTO writes a compacted copy to the bound path and leaves the archive itself as
        // it was.
        int rc = sqlite3_prepare_v2(raw.db, "VACUUM INTO ?", -1, &vacuum, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray into = temp.path().toUtf8();
            sqlite3_bind_text(vacuum, 1, into.constData(), int(into.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(vacuum);
        }
        sqlite3_finalize(vacuum);
        if (rc != SQLITE_DONE)
            throw QvError(QStringLiteral("Impossibile compattare l'archivio: ") + raw.reason(), rc);
        // Measured from the copy before it replaces the archive.
        sizes.after = QFileInfo(temp.path()).size();
        if (g_compactHook)
            g_compactHook();
        // Done while the exclusive lock is held, keeping the archive file's own permissions.
        ReplaceFile(temp, file, QFile::permissions(file));
        // The lock goes with the raw connection, after the rename.
    } catch (...) {
        try {
            // A reopen failure is swallowed so the rethrow below reports the compaction's error.
            Archive::Open(path);
        } catch (const QvError &) {
            // The compaction's own error is the one to report.
        }
        throw;
    }
    // Reached after the raw connection closed at the end of the try block, so the exclusive lock
    // is gone before the reopen.
    Archive::Open(path);
    return sizes;
}

} // namespace ArchiveFile
