#include "platform/ArchiveWriteBehind.h"

#include "platform/ArchiveCheckpointer.h"
#include "platform/ArchiveOwnConnection.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveReason.h"
#include "platform/ArchiveStatement.h"
#include "platform/ErrorReport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace {

using Steps = QList<ArchiveWriteBehind::Step>;

QString Pragma(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw ArchiveError(q.lastError());
    return q.next() ? q.value(0).toString() : QString();
}

// Sets the writer's connection up as the working one; true when the archive writes ahead, so that
// the waits for the disk can be left to a checkpointer.
bool SetUp(QSqlDatabase &db)
{
    Pragma(db, QStringLiteral("PRAGMA foreign_keys=ON"));
    if (Pragma(db, QStringLiteral("PRAGMA journal_mode")).compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return false;
    // Only a log written ahead stays sound when a power cut follows a commit that did not wait
    // for the disk.
    Pragma(db, QStringLiteral("PRAGMA synchronous=NORMAL"));
    Pragma(db, QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    return true;
}

// The writer's statements, prepared once: a commit costs little more than its writes.
class Writer
{
public:
    // db is set up; checkpoints is null when every commit waits for the disk.
    Writer(const QSqlDatabase &db, const QStringList &statements, ArchiveCheckpointer *checkpoints)
        : m_begin(db, QStringLiteral("BEGIN")), m_commit(db, QStringLiteral("COMMIT")),
          m_rollback(db, QStringLiteral("ROLLBACK")),
          m_checkpoint(db, QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")), m_checkpoints(checkpoints)
    {
        for (const QString &sql : statements)
            m_statements.push_back(std::make_unique<ArchiveStatement>(db, sql));
    }

    void write(const Steps &steps)
    {
        m_begin.execute();
        try {
            for (const ArchiveWriteBehind::Step &step : steps) {
                ArchiveStatement &statement = *m_statements.at(size_t(step.statement));
                for (qsizetype i = 0; i < step.values.size(); ++i)
                    statement.bind(int(i) + 1, step.values.at(i));
                statement.execute();
            }
            m_commit.execute();
        } catch (...) {
            try {
                m_rollback.execute();
            } catch (const QvError &) {
                // The first failure is the one to tell.
            }
            throw;
        }
        if (m_checkpoints)
            m_checkpoints->committed();
    }

    // Between two commits: after a checkpoint of the checkpointer, the commits made while it ran,
    // so that the next commit writes the log from its start again.
    void settle()
    {
        if (m_checkpoints && m_checkpoints->takeFinished())
            m_checkpoint.execute();
    }

private:
    ArchiveStatement m_begin, m_commit, m_rollback, m_checkpoint;
    std::vector<std::unique_ptr<ArchiveStatement>> m_statements;
    ArchiveCheckpointer *m_checkpoints;
};

} // namespace

struct ArchiveWriteBehind::Queue
{
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Steps> posts;
    bool running = false;   // the first post is being written
    bool locked = false;    // the first post met another program's lock and waits for it
    bool closing = false;
    bool failed = false;
    QString error;

    void fail(const QString &description)
    {
        std::lock_guard lock(mutex);
        failed = true;
        error = description;
        locked = false;
        posts.clear();
        changed.notify_all();
    }
    bool settled() const { return posts.empty() && !running; }
};

namespace {

void Work(const QString &path, const QStringList &statements, ArchiveWriteBehind::Queue &queue)
{
    ArchiveOwnConnection cn(path, false, QStringLiteral("qv_write_behind"));
    std::optional<ArchiveCheckpointer> checkpoints;
    std::optional<Writer> writer;
    try {
        cn.open();
        if (SetUp(cn.db()))
            checkpoints.emplace(path, [&queue](const QString &error) { queue.fail(error); });
        writer.emplace(cn.db(), statements, checkpoints ? &*checkpoints : nullptr);
    } catch (...) {
        queue.fail(CurrentErrorDescription(std::current_exception()));
    }
    for (;;) {
        Steps steps;
        {
            std::unique_lock lock(queue.mutex);
            queue.changed.wait(lock, [&] { return !queue.posts.empty() || queue.closing; });
            if (queue.posts.empty())
                break;
            // Taken off the queue only once committed: a lock sends it round again.
            steps = queue.posts.front();
            queue.running = true;
        }
        QString lockedOut;
        try {
            writer->write(steps);
        } catch (const QvError &e) {
            if (ArchiveLockedOut(e.number()))
                lockedOut = e.description();
            else
                queue.fail(e.description());
        } catch (...) {
            queue.fail(CurrentErrorDescription(std::current_exception()));
        }
        bool failed = false;
        {
            std::lock_guard lock(queue.mutex);
            queue.running = false;
            failed = queue.failed;
            queue.locked = !lockedOut.isEmpty() && !failed;
            if (queue.locked) {
                queue.error = lockedOut;
            } else if (!failed) {
                queue.posts.pop_front();
                queue.error.clear();
            }
        }
        queue.changed.notify_all();
        // Each attempt has waited out the busy timeout already: the next one follows at once.
        if (!lockedOut.isEmpty())
            continue;
        // Once the caller may go on: it waits for this only when it posts again meanwhile.
        try {
            if (!failed)
                writer->settle();
        } catch (...) {
            queue.fail(CurrentErrorDescription(std::current_exception()));
        }
    }
}

} // namespace

ArchiveWriteBehind::ArchiveWriteBehind(const ArchiveConnection &cn, const QStringList &statements)
    : m_queue(std::make_shared<Queue>())
{
    cn.ensureOpen();
    const QString path = cn.path();
    std::shared_ptr<Queue> queue = m_queue;
    m_thread.reset(QThread::create([path, statements, queue] { Work(path, statements, *queue); }));
    m_thread->start();
}

ArchiveWriteBehind::~ArchiveWriteBehind()
{
    {
        std::lock_guard lock(m_queue->mutex);
        m_queue->closing = true;
    }
    m_queue->changed.notify_all();
    m_thread->wait();
}

void ArchiveWriteBehind::post(const QList<Step> &steps)
{
    {
        std::lock_guard lock(m_queue->mutex);
        if (m_queue->failed)
            return;
        m_queue->posts.push_back(steps);
    }
    m_queue->changed.notify_all();
}

bool ArchiveWriteBehind::wait()
{
    std::unique_lock lock(m_queue->mutex);
    m_queue->changed.wait(lock, [&] { return m_queue->settled(); });
    return !m_queue->failed;
}

ArchiveWriteBehind::State ArchiveWriteBehind::waitFor(int ms)
{
    std::unique_lock lock(m_queue->mutex);
    const bool settled =
        m_queue->changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_queue->settled(); });
    if (settled)
        return m_queue->failed ? State::Failed : State::Committed;
    return m_queue->locked ? State::Locked : State::Writing;
}

void ArchiveWriteBehind::abandon()
{
    std::lock_guard lock(m_queue->mutex);
    if (m_queue->settled())
        return;
    m_queue->failed = true;
    m_queue->locked = false;
    m_queue->posts.clear();
    if (m_queue->error.isEmpty())
        m_queue->error = ArchiveReason(SQLITE_INTERRUPT);
    m_queue->changed.notify_all();
}

QString ArchiveWriteBehind::error() const
{
    std::lock_guard lock(m_queue->mutex);
    return m_queue->error;
}
