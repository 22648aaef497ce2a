// The archive as a whole file: recognising one, making one from SQL scripts, copying and
// compacting the working archive. Everything that only SQLite has (the backup API, VACUUM INTO)
// stays behind these calls. Every failure throws QvError with a description for the user and
// leaves the files it would have changed as they were.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace ArchiveFile {

// True when path is a regular file that begins with the SQLite header. Otherwise false, and why
// (when given) says in words what the path is instead. Never creates or changes a file.
bool IsSqliteFile(const QString &path, QString *why = nullptr);

// Makes a new archive at path by running the SQL script files in order. Refuses a path that
// already exists; a script that fails leaves no file behind.
void CreateFromScripts(const QString &path, const QStringList &sqlFiles);

// Copies the working archive to destPath, a consistent copy even while it is in use, replacing
// a file already there. Refuses the working archive itself under any name. The copy is readable
// by nobody the working archive's file keeps out. What killed copies left in that folder goes first.
void CopyTo(const QString &destPath);

// Removes what a killed copy or compaction left beside the archive file (hidden temporary files
// and their journals, never one in use by a run still going). Removes what it can, silently.
void RemoveLeftovers(const QString &archiveFile);

// Takes the rights of the group and of others away from the archive file and the journals beside
// it, for an archive that holds a password. Throws QvError when the file keeps them.
void KeepOwnerOnly(const QString &archiveFile);

struct CompactSizes
{
    qint64 before = 0;
    qint64 after = 0;
};

// Compacts the working archive: closes its connection, takes an exclusive lock on the file
// (refused with "archivio in uso" while another program holds one), writes a compacted copy to
// CompactTempPath beside it and puts it in the archive's place in one atomic rename that keeps
// the file's permission bits, then releases the lock and opens the archive again. A temporary
// file that a stopped compaction left behind is removed first. On failure the archive file is
// untouched, no temporary file is left, and the archive is opened again when it still can be.
// Answers the sizes in bytes.
CompactSizes Compact();
// The one temporary file of a compaction of that archive file: hidden, beside it.
QString CompactTempPath(const QString &archiveFile);
// Tests: runs between the compacted copy and the rename.
void SetCompactHookForTests(std::function<void()> hook);

} // namespace ArchiveFile
