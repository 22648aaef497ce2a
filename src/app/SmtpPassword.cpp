// Stand-in for the SMTP password's keeper, replaced by the application shell's own when it is
// merged: the secret store first, the settings file only when no store answers.
#include "app/SmtpPassword.h"

#include "app/modQuorvanta.h"
#include "platform/IniFile.h"
#include "platform/QvError.h"
#include "platform/SecretStore.h"

#include <QFile>

namespace {
const QString kService = QStringLiteral("Quorvanta");
const QString kKey = QStringLiteral("smtpPwd");
bool g_fallback = false;

QString fileCopy()
{
    return IniFile::Read(gstrIniFile, QStringLiteral("preferences"), kKey);
}

void writeFileCopy(const QString &password)
{
    IniFile::Write(gstrIniFile, QStringLiteral("preferences"), kKey, password);
    if (!password.isEmpty())
        QFile::setPermissions(gstrIniFile, QFile::ReadOwner | QFile::WriteOwner);
}
} // namespace

namespace SmtpPassword {

QString Load()
{
    const SecretStore::Result r = SecretStore::Read(kService, kKey);
    g_fallback = r.status == SecretStore::Status::Unavailable;
    if (r.status == SecretStore::Status::Ok)
        return r.secret;
    if (r.status == SecretStore::Status::AccessDenied)
        return QString();
    return fileCopy();
}

void Save(const QString &password)
{
    if (!g_fallback) {
        const SecretStore::Result r = SecretStore::Write(kService, kKey, password);
        if (r.status == SecretStore::Status::AccessDenied)
            throw QvError(r.description);
        if (r.status == SecretStore::Status::Ok) {
            if (!fileCopy().isEmpty())
                writeFileCopy(QString());
            return;
        }
        g_fallback = true;
    }
    writeFileCopy(password);
}

bool InFallback()
{
    return g_fallback;
}

void Reset()
{
    g_fallback = false;
}

} // namespace SmtpPassword
