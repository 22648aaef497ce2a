// The working archive: one shared connection to one SQLite file, opened on demand and borrowed
// by every operation through an ArchiveConnection handle:
//
//     ArchiveConnection cn;                       // throws QvError when no archive is open
//     ArchiveQuery q(cn, "SELECT ...", {value});
//
// Opening per operation would cost far more and lets one operation lock itself out while a read
// of another is still in progress, so the connection stays open until Close().
//
// Closing while handles are still borrowed is safe: the connection is closed at once (an open
// transaction on it is rolled back by SQLite), the borrowed handles keep a dead connection that
// never reaches another archive, and their next statement fails with QvError. The connection is
// released for good when the last handle goes. Single-threaded, like the rest of the program.
#pragma once
#include <QSqlDatabase>
#include <QString>
#include <memory>

struct ArchiveSession;

namespace Archive {

// How long a statement waits for a lock held by another connection before failing.
constexpr int BusyTimeoutMs = 3000;

// Closes the current archive, then opens the SQLite file at path as the working archive.
// Never creates a file; throws QvError with a description the user can act on when the path is
// not an SQLite archive, is damaged or is locked. After a failure no archive is open.
void Open(const QString &path);
// Closes the working archive; does nothing when none is open.
void Close();
bool IsOpen();
// Absolute path of the working archive; empty when none is open.
QString Path();
// Whether the working archive can only be read: SQLite opened the file read-only (the file or
// its disk is write-protected), or its folder takes no journal file. Every write would fail.
bool IsReadOnly();

// Puts the working archive back to its rollback journal after ArchiveFrequentCommits: the
// commits go into the archive file and the files beside it go. Never waits for another program
// that has the archive open (closing the archive tries again, the next open does it for sure);
// answers whether it is done. Closing the archive calls it.
bool UseRollbackJournal();

// Tests: open every archive read-only, as SQLite does with a write-protected file. Root may
// write any file, so tests cannot make that fault with permissions.
void SetOpenReadOnlyForTests(bool on);

} // namespace Archive

// A borrowed use of the working archive's connection. Copies share the same borrow.
class ArchiveConnection
{
public:
    ArchiveConnection();   // throws QvError when no archive is open

    QSqlDatabase db() const;
    QString path() const;
    // False once the archive this handle borrowed has been closed.
    bool isOpen() const;
    // Throws QvError when the archive was closed under this handle.
    void ensureOpen() const;

private:
    friend class ArchiveTransaction;
    // Whether a transaction is open on the shared connection, whichever handle began it.
    bool inTransaction() const;
    void setInTransaction(bool on) const;

    std::shared_ptr<ArchiveSession> m_session;
};
