// Rows added without the calling thread waiting: each post() is one transaction that runs the
// steps it is given (each a statement, prepared once, with its values), in the order posted, on a
// connection of its own to the working archive in another thread; wait() returns once every post
// so far is committed. A send run records one delivery while the next message is on its way and
// waits for that record before the next can be delivered, so the server's time and the disk's
// time overlap and still at most one delivery is ever unrecorded.
//
//     ArchiveWriteBehind behind(cn, {"INSERT INTO t (a, b) VALUES (?, ?)", "UPDATE u SET c = ?"});
//     behind.post({{0, {a1, b1}}, {1, {c1}}});
//     if (!behind.wait()) show(behind.error());
//
// A post that meets another program's lock on the archive is kept and tried again until the lock
// goes: a delivery's record is never dropped because the archive was busy for a while.
//
// Meant for an archive that writes ahead (ArchiveFrequentCommits), where the caller's reads never
// wait for these commits. No commit waits for the disk: an ArchiveCheckpointer beside the writer
// does that at least once a second, and between two commits the writer takes what came in
// meanwhile, so that the log starts over instead of growing through the whole run. The
// connections go with the object: destroy it before the archive returns to its rollback journal.
#pragma once
#include "platform/Archive.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class QThread;

class ArchiveWriteBehind
{
public:
    // Writes to the archive cn borrows, also if another is opened meanwhile, with the statements
    // given, each prepared once; a step names the one it runs. Throws QvError when no archive is
    // open.
    ArchiveWriteBehind(const ArchiveConnection &cn, const QStringList &statements);
    // Waits for what was posted, through a lock held meanwhile too (abandon() first not to),
    // then closes the connection.
    ~ArchiveWriteBehind();
    ArchiveWriteBehind(const ArchiveWriteBehind &) = delete;
    ArchiveWriteBehind &operator=(const ArchiveWriteBehind &) = delete;

    // One statement (its index among those given) with its values.
    struct Step
    {
        qsizetype statement = 0;
        QVariantList values;
    };
    // The steps, in order, in one transaction.
    void post(const QList<Step> &steps);
    // True when everything posted so far is committed, also after a lock held meanwhile by
    // another program. False once a post has failed: its transaction was rolled back, error()
    // holds the database's description, and the posts after it are dropped.
    bool wait();
    enum class State { Committed, Writing, Locked, Failed };
    // As wait(), for at most ms: Writing while a commit is on its way; Locked while another
    // program holds the archive's lock (error() says so; the posts are kept and committed once
    // it goes).
    State waitFor(int ms);
    // Drops what is not committed yet, for a caller that cannot wait any longer: wait() answers
    // false from now on, error() the reason the posts were waiting.
    void abandon();
    QString error() const;

    struct Queue;

private:
    std::shared_ptr<Queue> m_queue;
    std::unique_ptr<QThread> m_thread;
};
