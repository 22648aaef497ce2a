// Stand-in for the desktop's secret store, replaced by the real one when the application shell
// is merged: it answers only through the tests' hook and otherwise reports that no store exists.
#include "platform/SecretStore.h"

namespace {
SecretStore::Hook &hook()
{
    static SecretStore::Hook h;
    return h;
}

SecretStore::Result answer(const QString &operation, const QString &key, const QString &secret)
{
    if (hook())
        return hook()(operation, key, secret);
    return {SecretStore::Status::Unavailable, QString(), QStringLiteral("Nessun portachiavi del desktop disponibile.")};
}
} // namespace

namespace SecretStore {

Result Read(const QString &, const QString &key, int)
{
    return answer(QStringLiteral("read"), key, QString());
}

Result Write(const QString &, const QString &key, const QString &secret, int)
{
    return answer(QStringLiteral("write"), key, secret);
}

Result Remove(const QString &, const QString &key, int)
{
    return answer(QStringLiteral("remove"), key, QString());
}

void SetHook(Hook h)
{
    hook() = std::move(h);
}

} // namespace SecretStore
