#include "platform/SecretStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

SecretStore::Hook g_hook;

SecretStore::Status StatusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return SecretStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return SecretStore::Status::NotFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return SecretStore::Status::AccessDenied;
    default:
        return SecretStore::Status::Unavailable;
    }
}

// Runs a job with a time limit. A job that does not finish in time is left to delete itself
// whenever it ends; the caller goes on as if no store existed.
SecretStore::Result Run(QKeychain::Job *job, int timeoutMs)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);   // never the plain-text file QtKeychain would write
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    job->start();
    limit.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    SecretStore::Result result;
    if (!finished) {
        job->setAutoDelete(true);
        result.description = QStringLiteral("L'archivio delle password del desktop non risponde.");
        return result;
    }
    result.status = StatusOf(job->error());
    if (result.status != SecretStore::Status::Ok)
        result.description = job->errorString();
    if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job); read && result.status == SecretStore::Status::Ok)
        result.secret = read->textData();
    delete job;
    return result;
}

} // namespace

SecretStore::Result SecretStore::Read(const QString &service, const QString &key, int timeoutMs)
{
    if (g_hook)
        return g_hook(QStringLiteral("read"), key, QString());
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    return Run(job, timeoutMs);
}

SecretStore::Result SecretStore::Write(const QString &service, const QString &key, const QString &secret, int timeoutMs)
{
    if (g_hook)
        return g_hook(QStringLiteral("write"), key, secret);
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setTextData(secret);
    return Run(job, timeoutMs);
}

SecretStore::Result SecretStore::Remove(const QString &service, const QString &key, int timeoutMs)
{
    if (g_hook)
        return g_hook(QStringLiteral("remove"), key, QString());
    auto *job = new QKeychain::DeletePasswordJob(service);
    job->setKey(key);
    return Run(job, timeoutMs);
}

void SecretStore::SetHook(Hook hook)
{
    g_hook = std::move(hook);
}
