// A throw-away program directory for one test: a Quorvanta.ini, a fresh archive made from
// data/schema.sql, QUORVANTA_HOME pointing at it and the program's globals reset, all undone
// when the object goes. It needs no window: the archive's and the records' tests use it as the
// sections' tests do. Use it as a local object, or per case from init()/cleanup():
//
//     std::optional<ProgramDirFixture> m_dir;
//     void init() { m_dir.emplace(); m_dir->openArchive(); }
//     void cleanup() { m_dir.reset(); }
#pragma once
#include "QvErrorText.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// Puts the program's globals back as a fresh run has them, so that no test sees what an earlier
// one left behind: the platform's here, then those of every layer above it that the test program
// links, as registered with AddStateReset. Tests see no secret store (it answers NoStore) unless
// they play one through SecretStore::SetHook.
void ResetProgramState();
// Registers the reset of a layer's globals: the records' (support/records) or the whole
// program's (support/TestMain). Answers true, for a registration at static initialisation.
bool AddStateReset(void (*reset)());

class ProgramDirFixture
{
public:
    // The settings file names the archive "quorvanta.QV" in the program's directory.
    static QString defaultIni();
    // The scripts a fresh archive is made from.
    static QStringList archiveScripts();

    explicit ProgramDirFixture(const QString &ini = defaultIni());
    ~ProgramDirFixture();
    ProgramDirFixture(const ProgramDirFixture &) = delete;
    ProgramDirFixture &operator=(const ProgramDirFixture &) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    QString iniPath() const { return file(QStringLiteral("Quorvanta.ini")); }
    QString archivePath() const { return file(QStringLiteral("quorvanta.QV")); }

    // Replaces the settings file with this text, written as given (UTF-8).
    void writeIni(const QString &content) const;
    // Makes the working archive of the program: Archive::Open(archivePath()).
    void openArchive() const;
    // Makes another fresh archive at a path relative to the directory (folders created as
    // needed) and answers its absolute path.
    QString makeArchive(const QString &relativePath) const;

    // Every file and folder below the directory (hidden ones too) with a hash of its content:
    // compare two snapshots to show that an operation created or changed nothing.
    QMap<QString, QByteArray> snapshot() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    bool m_hadHome = false;
};

struct sqlite3;

// Another program's connection holding a lock on an archive until released or destroyed:
// Reserved (others may still read, nobody else may write) or Exclusive (nobody else may even
// read). The fault that stops root too, where a permission trick would not.
class ArchiveLock
{
public:
    enum Kind { Reserved, Exclusive };
    ArchiveLock(const QString &archivePath, Kind kind);
    ~ArchiveLock();
    ArchiveLock(const ArchiveLock &) = delete;
    ArchiveLock &operator=(const ArchiveLock &) = delete;

    // Runs a statement inside the locking transaction (throws on failure).
    void exec(const char *sql);
    void release();

private:
    sqlite3 *m_db = nullptr;
};
