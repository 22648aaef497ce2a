// Takes the commits of a connection that writes ahead and never checkpoints itself into the
// archive file, in a thread and on a connection of its own, so that the disk's waits stay out of
// that connection's commits: after every CommitsPerCheckpoint commits, and at least once every
// ArchiveFrequentCommits::DurableEveryMs while there are any. Each checkpoint first waits until
// the log of commits is on the disk, so a power cut loses at most the last second of commits.
//
//     ArchiveCheckpointer checkpoints(path, [](const QString &error) { stop(error); });
//     for (...) { commit(); checkpoints.committed(); }
//
// The owner's connection runs with PRAGMA wal_autocheckpoint=0. A checkpoint that fails is
// reported once through the callback, from the checkpointer's thread; none follows it.
//
// The log starts over from its beginning only at a commit that finds every earlier commit
// checkpointed, and the owner goes on committing while a checkpoint runs here. So after each one
// the owner checkpoints the few commits it made meanwhile itself, between two of its commits:
//     if (checkpoints.takeFinished()) exec("PRAGMA wal_checkpoint(PASSIVE)");
// Without that the log grows by every commit until the archive leaves writing ahead.
#pragma once
#include <QString>
#include <functional>
#include <memory>

class QThread;

class ArchiveCheckpointer
{
public:
    static constexpr int CommitsPerCheckpoint = 200;

    ArchiveCheckpointer(const QString &path, std::function<void(const QString &)> failed);
    // Ends the thread and its connection without a last checkpoint: the archive's next mode
    // change or close takes what is left.
    ~ArchiveCheckpointer();
    ArchiveCheckpointer(const ArchiveCheckpointer &) = delete;
    ArchiveCheckpointer &operator=(const ArchiveCheckpointer &) = delete;

    void committed();
    // True once after each checkpoint finished here.
    bool takeFinished();

    struct State;

private:
    std::shared_ptr<State> m_state;
    std::unique_ptr<QThread> m_thread;
};
