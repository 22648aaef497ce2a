/*
 * A worker thread sleeps on a condition variable over the shared State and wakes on a timeout, on
 * the owner's CommitsPerCheckpoint-th commit or on closing, then runs a passive checkpoint on its
 * own connection whenever commits are counted. The owner reaches State only through committed(),
 * takeFinished() and the destructor; the thread keeps its own shared pointer to it.
 */
#include "platform/ArchiveCheckpointer.h"

#include "platform/ArchiveFrequentCommits.h"
#include "platform/ArchiveOwnConnection.h"
#include "platform/ArchiveStatement.h"
#include "platform/ErrorReport.h"

#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

struct ArchiveCheckpointer::State
{
    std::mutex mutex;
    std::condition_variable changed;
    int commits = 0;   // since the last checkpoint
    bool closing = false;
    // Set by the thread after each checkpoint and cleared by takeFinished; atomic because it is
    // read without the mutex.
    std::atomic<bool> finished {false};
};

namespace {

void Work(const QString &path, ArchiveCheckpointer::State &state, const std::function<void(const QString &)> &failed)
{
    ArchiveOwnConnection cn(path, false, QStringLiteral("qv_checkpoints"));
    try {
        cn.open();
        // PASSIVE never waits for a reader or for the owner's next commit.
        ArchiveStatement checkpoint(cn.db(), QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        const auto every = std::chrono::milliseconds(ArchiveFrequentCommits::DurableEveryMs);
        const auto due = [&] { return state.commits >= ArchiveCheckpointer::CommitsPerCheckpoint || state.closing; };
        std::unique_lock lock(state.mutex);
        for (;;) {
            state.changed.wait_for(lock, every, due);
            if (state.closing)
                break;
            if (state.commits == 0)
                continue;
            state.commits = 0;
            // Released for the checkpoint, so committed() never waits on the disk.
            lock.unlock();
            checkpoint.execute();
            state.finished = true;
            lock.lock();
        }
    } catch (...) {
        // The thread ends here, so a failure is reported once and no checkpoint follows it.
        failed(CurrentErrorDescription(std::current_exception()));
    }
}

} // namespace

ArchiveCheckpointer::ArchiveCheckpointer(const QString &path, std::function<void(const QString &)> failed)
    : m_state(std::make_shared<State>())
{
    std::shared_ptr<State> state = m_state;
    m_thread.reset(QThread::create([path, state, failed] { Work(path, *state, failed); }));
    m_thread->start();
}

ArchiveCheckpointer::~ArchiveCheckpointer()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->closing = true;
    }
    m_state->changed.notify_all();
    m_thread->wait();
}

void ArchiveCheckpointer::committed()
{
    bool due = false;
    {
        std::lock_guard lock(m_state->mutex);
        // Only the count reaching exactly the threshold wakes the thread; a count already past it
        // is caught by the predicate at the thread's next wait.
        due = ++m_state->commits == CommitsPerCheckpoint;
    }
    if (due)
        m_state->changed.notify_all();
}

bool ArchiveCheckpointer::takeFinished()
{
    return m_state->finished.exchange(false);
}
