#include "platform/SecretStore.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QTimer>
#include <optional>
#include <qt6keychain/keychain.h>

namespace {

SecretStore::Hook g_hook;

// The bus names of the stores QtKeychain talks to.
const QStringList kStoreNames{QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd5"),
                              QStringLiteral("org.kde.kwalletd6"), QStringLiteral("org.kde.kwalletd")};

// The names the bus lists (method "ListNames" or "ListActivatableNames"); nullopt when it does
// not answer.
std::optional<QStringList> BusNames(const QDBusConnection &bus, const QString &method, int timeoutMs)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), method);
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().constFirst().toStringList();
}

// Runs a job with a time limit. A job that does not finish in time is left to delete itself
// whenever it ends.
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
    const auto storeExists = [timeoutMs] { return SecretStore::StoreExists(timeoutMs); };
    if (!finished) {
        job->setAutoDelete(true);
        result.status = SecretStore::Classify(SecretStore::NoAnswer, storeExists);
        result.description = QStringLiteral("L'archivio delle password del desktop non risponde.");
        return result;
    }
    result.status = SecretStore::Classify(job->error(), storeExists);
    if (result.status != SecretStore::Status::Ok)
        result.description = job->errorString();
    if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job); read && result.status == SecretStore::Status::Ok)
        result.secret = read->textData();
    delete job;
    return result;
}

} // namespace

SecretStore::Status SecretStore::Classify(int error, const std::function<bool()> &storeExists)
{
    switch (error) {
    case QKeychain::NoError:
        return Status::Ok;
    case QKeychain::EntryNotFound:
        return Status::NotFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return Status::AccessDenied;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return Status::NoStore;
    default:
        // A locked store that waits for its password, or one that is slow, is no missing store.
        return storeExists() ? Status::Failed : Status::NoStore;
    }
}

bool SecretStore::StoreExists(int timeoutMs)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    for (const QString &method : {QStringLiteral("ListNames"), QStringLiteral("ListActivatableNames")}) {
        const std::optional<QStringList> names = BusNames(bus, method, timeoutMs);
        // A bus that does not answer may well have a store behind it: never taken for none.
        if (!names)
            return true;
        for (const QString &name : kStoreNames)
            if (names->contains(name))
                return true;
    }
    return false;
}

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
