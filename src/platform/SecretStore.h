// The desktop's secret store (QtKeychain, never its insecure fallback), with a time limit on
// every call so that a store that does not answer cannot hang the program.
#pragma once
#include <QString>
#include <functional>

namespace SecretStore {

enum class Status {
    Ok,
    NotFound,
    AccessDenied,   // the store is locked or the user refused
    Failed,         // the store exists but failed or did not answer in time
    NoStore,        // the desktop has no secret store at all
};

struct Result {
    Status status = Status::NoStore;
    QString secret;       // the secret read (Read only)
    QString description;  // what went wrong, for a message; never contains the secret
};

Result Read(const QString &service, const QString &key, int timeoutMs = 3000);
Result Write(const QString &service, const QString &key, const QString &secret, int timeoutMs = 3000);
Result Remove(const QString &service, const QString &key, int timeoutMs = 3000);

// How an answer of QtKeychain reads: error is its QKeychain::Error code, or NoAnswer when the
// call ran out of time. QtKeychain reports a missing store daemon as a plain error too, so
// storeExists is asked whenever the code alone does not tell a missing store from a failing one.
constexpr int NoAnswer = -1;
Status Classify(int error, const std::function<bool()> &storeExists);
// Whether the desktop offers a secret store: a session bus on which the Secret Service or
// KWallet runs or can be started.
bool StoreExists(int timeoutMs = 3000);

// Tests answer in place of the real store: the hook gets the operation ("read", "write",
// "remove"), the key and the secret (write only).
using Hook = std::function<Result(const QString &operation, const QString &key, const QString &secret)>;
void SetHook(Hook hook);

} // namespace SecretStore
