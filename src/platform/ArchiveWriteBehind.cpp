#include "platform/ArchiveWriteBehind.h"

#include "platform/ArchiveCheckpointer.h"
#include "platform/ArchiveOwnConnection.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace {

using Rows = QList<QVariantList>;

QString Pragma(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw ArchiveError(q.lastError());
    return q.next() ? q.value(0).toString() : QString();
}

// The writer's connection and its statements, prepared once: a commit costs little more than
// its writes.
class Writer
{
public:
    // db is open.
    Writer(QSqlDatabase &db, const QString &path, const QString &sql, const std::function<void(const QString &)> &failed)
        : m_db(db), m_begin(db), m_commit(db), m_rollback(db), m_insert(db)
    {
        // As on the working connection.
        Pragma(m_db, QStringLiteral("PRAGMA foreign_keys=ON"));
        // Only a log written ahead stays sound when a power cut follows a commit that did not
        // wait for the disk; the waits for the disk are the checkpointer's.
        if (Pragma(m_db, QStringLiteral("PRAGMA journal_mode")).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
            Pragma(m_db, QStringLiteral("PRAGMA synchronous=NORMAL"));
            Pragma(m_db, QStringLiteral("PRAGMA wal_autocheckpoint=0"));
            m_checkpoints.emplace(path, failed);
        }
        Prepare(m_begin, QStringLiteral("BEGIN"));
        Prepare(m_commit, QStringLiteral("COMMIT"));
        Prepare(m_rollback, QStringLiteral("ROLLBACK"));
        Prepare(m_insert, sql);
    }

    void write(const Rows &rows)
    {
        Run(m_begin);
        try {
            for (const QVariantList &row : rows) {
                for (qsizetype i = 0; i < row.size(); ++i)
                    m_insert.bindValue(int(i), row.at(i));
                Run(m_insert);
            }
            Run(m_commit);
        } catch (...) {
            m_rollback.exec();
            throw;
        }
        if (m_checkpoints)
            m_checkpoints->committed();
    }

private:
    static void Prepare(QSqlQuery &q, const QString &sql)
    {
        if (!q.prepare(sql))
            throw ArchiveError(q.lastError());
    }
    static void Run(QSqlQuery &q)
    {
        if (!q.exec())
            throw ArchiveError(q.lastError());
        q.finish();
    }

    QSqlDatabase &m_db;
    QSqlQuery m_begin, m_commit, m_rollback, m_insert;
    std::optional<ArchiveCheckpointer> m_checkpoints;   // none when every commit waits for the disk
};

} // namespace

struct ArchiveWriteBehind::Queue
{
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Rows> posts;
    bool running = false;   // a post taken from the queue is not committed yet
    bool closing = false;
    bool failed = false;
    QString error;

    void fail(const QString &description)
    {
        std::lock_guard lock(mutex);
        failed = true;
        error = description;
        posts.clear();
        changed.notify_all();
    }
};

namespace {

void Work(const QString &path, const QString &sql, ArchiveWriteBehind::Queue &queue)
{
    ArchiveOwnConnection cn(path, false, QStringLiteral("qv_write_behind"));
    std::optional<Writer> writer;
    try {
        cn.open();
        writer.emplace(cn.db(), path, sql, [&queue](const QString &error) { queue.fail(error); });
    } catch (...) {
        queue.fail(CurrentErrorDescription(std::current_exception()));
    }
    for (;;) {
        Rows rows;
        {
            std::unique_lock lock(queue.mutex);
            queue.running = false;
            queue.changed.notify_all();
            queue.changed.wait(lock, [&] { return !queue.posts.empty() || queue.closing; });
            if (queue.posts.empty())
                break;
            rows = std::move(queue.posts.front());
            queue.posts.pop_front();
            queue.running = true;
        }
        try {
            writer->write(rows);
        } catch (...) {
            queue.fail(CurrentErrorDescription(std::current_exception()));
        }
    }
}

} // namespace

ArchiveWriteBehind::ArchiveWriteBehind(const ArchiveConnection &cn, const QString &sql)
    : m_queue(std::make_shared<Queue>())
{
    cn.ensureOpen();
    const QString path = cn.path();
    std::shared_ptr<Queue> queue = m_queue;
    m_thread.reset(QThread::create([path, sql, queue] { Work(path, sql, *queue); }));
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

void ArchiveWriteBehind::post(const QList<QVariantList> &rows)
{
    {
        std::lock_guard lock(m_queue->mutex);
        if (m_queue->failed)
            return;
        m_queue->posts.push_back(rows);
    }
    m_queue->changed.notify_all();
}

bool ArchiveWriteBehind::wait()
{
    std::unique_lock lock(m_queue->mutex);
    m_queue->changed.wait(lock, [&] { return m_queue->posts.empty() && !m_queue->running; });
    return !m_queue->failed;
}

QString ArchiveWriteBehind::error() const
{
    std::lock_guard lock(m_queue->mutex);
    return m_queue->error;
}
