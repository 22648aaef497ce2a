// The desktop's secret store (QtKeychain, never its insecure fallback), with a time limit on
// every call so that a store that does not answer cannot hang the program.
#pragma once
#include <QString>
#include <functional>

namespace SecretStore {

enum class Status { Ok, NotFound, AccessDenied, Unavailable };

struct Result {
    Status status = Status::Unavailable;
    QString secret;       // the secret read (Read only)
    QString description;  // what went wrong, for a message; never contains the secret
};

Result Read(const QString &service, const QString &key, int timeoutMs = 3000);
Result Write(const QString &service, const QString &key, const QString &secret, int timeoutMs = 3000);
Result Remove(const QString &service, const QString &key, int timeoutMs = 3000);

// Tests answer in place of the real store: the hook gets the operation ("read", "write",
// "remove"), the key and the secret (write only).
using Hook = std::function<Result(const QString &operation, const QString &key, const QString &secret)>;
void SetHook(Hook hook);

} // namespace SecretStore
