/*
 * Runs one statement on its own connection in a worker thread, collecting the first column of each
 * row, while the calling thread spins a local event loop that skips user input. Read never throws:
 * it leaves either the ids or the error in an Outcome shared with the caller, and Ids rethrows
 * that error only after joining the thread.
 */
#include "platform/ArchiveBackgroundRead.h"

#include "platform/ArchiveOwnConnection.h"
#include "platform/ArchiveQuery.h"
#include "platform/SqlPattern.h"

#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <memory>
#include <optional>

namespace {

struct Outcome
{
    QList<qint64> ids;
    std::optional<QvError> error;
};

void Read(const QString &path, const QString &sql, const QVariantList &values, Outcome &out)
{
    ArchiveOwnConnection cn(path, true, QStringLiteral("qv_background"));
    try {
        cn.open();
        QSqlDatabase &db = cn.db();
        // Filter conditions call the pattern function.
        SqlPattern::Register(db);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw ArchiveError(q.lastError());
        for (const QVariant &value : values)
            q.addBindValue(ArchiveBindable(value));
        if (!q.exec())
            throw ArchiveError(q.lastError());
        while (q.next())
            out.ids.append(q.value(0).toLongLong());
        // A step that fails also ends next(), so without this check a failed read would come back
        // as a short list of ids.
        if (q.lastError().isValid())
            throw ArchiveError(q.lastError());
    } catch (const QvError &e) {
        out.error = e;
    }
}

} // namespace

QList<qint64> ArchiveBackgroundRead::Ids(const QString &sql, const QVariantList &values)
{
    const QString path = ArchiveConnection().path();
    auto out = std::make_shared<Outcome>();
    std::unique_ptr<QThread> thread(QThread::create([=] { Read(path, sql, values, *out); }));
    QEventLoop loop;
    // Queued, the quit runs inside loop.exec() even when the thread ends before exec starts.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    if (out->error)
        throw *out->error;
    return out->ids;
}
