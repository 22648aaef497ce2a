// A desktop secret store played by a test: it answers every call with `answer`, keeps what is
// written under each key while it answers Ok, and records each call ("write pop3Pwd:...").
#pragma once
#include "platform/SecretStore.h"

#include <QMap>
#include <QStringList>

struct FakeSecretStore {
    SecretStore::Status answer = SecretStore::Status::Ok;
    QMap<QString, QString> secrets;
    QStringList calls;

    void install()
    {
        SecretStore::SetHook([this](const QString &operation, const QString &key, const QString &value) {
            calls << operation + QLatin1Char(' ') + key;
            SecretStore::Result result{answer, QString(), QString()};
            if (answer == SecretStore::Status::AccessDenied)
                result.description = QStringLiteral("rifiutato dall'utente");
            if (answer != SecretStore::Status::Ok)
                return result;
            if (operation == QLatin1String("write"))
                secrets.insert(key, value);
            else if (!secrets.contains(key))
                result.status = SecretStore::Status::NotFound;
            else if (operation == QLatin1String("read"))
                result.secret = secrets.value(key);
            else
                secrets.remove(key);
            return result;
        });
    }
};
