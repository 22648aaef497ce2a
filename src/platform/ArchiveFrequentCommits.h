// Many small commits in a row on the working archive, each of which must outlive the program
// the moment it is made (a send run records every delivery as it happens). A commit in the
// archive's usual rollback-journal mode waits for the disk several times; while this object
// lives the archive writes ahead instead (WAL, synchronous NORMAL): a commit is in the
// archive's files as soon as it returns, so a program killed right after it keeps it, and
// once a second a commit also waits for the disk, so a power cut loses at most the last
// second of commits and never damages the archive.
//
//     ArchiveFrequentCommits frequent(cn);
//     for (...) { frequent.beforeCommit(); ArchiveTransaction tx(cn); ...; tx.commit(); }
//
// The archive goes back to its rollback journal when the object goes (and when it is closed);
// after a program killed meanwhile, the next open of the archive takes the commits into the
// archive file. When the mode cannot change (a transaction open, the archive read-only, another
// program reading it) the commits run as usual: slower, as safe.
#pragma once
#include "platform/Archive.h"

#include <QElapsedTimer>

class ArchiveFrequentCommits
{
public:
    explicit ArchiveFrequentCommits(const ArchiveConnection &cn);
    ~ArchiveFrequentCommits();
    ArchiveFrequentCommits(const ArchiveFrequentCommits &) = delete;
    ArchiveFrequentCommits &operator=(const ArchiveFrequentCommits &) = delete;

    // Call before each commit: makes it the one of the second that waits for the disk when due.
    void beforeCommit();
    // Whether the archive writes ahead now.
    bool writesAhead() const { return m_writeAhead; }

    // How often, while the archive writes ahead, its commits so far are made to wait for the disk
    // (here by a commit, beside a writer behind by its checkpointer).
    static constexpr qint64 DurableEveryMs = 1000;

private:
    void setSynchronous(const QString &level);

    ArchiveConnection m_cn;
    bool m_writeAhead = false;
    bool m_waitsForDisk = false;
    QString m_synchronous;   // the connection's level before, given back at the end
    QElapsedTimer m_sinceDurable;
};
