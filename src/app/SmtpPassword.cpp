#include "app/SmtpPassword.h"

#include "platform/IniFile.h"
#include "platform/QvError.h"
#include "platform/SecretStore.h"
#include "platform/ui/MsgBox.h"
#include "settings/modQuorvantaSettings.h"

#include <QFile>

namespace {

const QString kService = QStringLiteral("Quorvanta");
const QString kKey = QStringLiteral("smtpPwd");
// Start-up waits this long for the store.
constexpr int kStoreTimeoutMs = 3000;

bool g_fallback = false;

QString FileValue()
{
    return IniFile::Read(gstrIniFile, QStringLiteral("preferences"), kKey);
}

bool OwnerOnly()
{
    return QFile::setPermissions(gstrIniFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The password in the settings file, readable by its owner only. A read drops the blanks
// around a value and one pair of enclosing quotes: in quotes of its own, the password comes back
// exactly as typed, blanks and quotes at its ends included.
void WriteToFile(const QString &password)
{
    if (password.size() > IniFile::MaxChars)
        throw QvError(QStringLiteral("La password SMTP non può superare %1 caratteri finché è conservata nel file "
                                     "delle impostazioni.").arg(IniFile::MaxChars));
    // Before the write, so that the password never stands in a file others may read.
    if (!password.isEmpty() && !OwnerOnly())
        throw QvError(QStringLiteral("Impossibile proteggere il file delle impostazioni: ") + gstrIniFile);
    IniFile::Write(gstrIniFile, QStringLiteral("preferences"), kKey,
                   password.isEmpty() ? QString() : QLatin1Char('"') + password + QLatin1Char('"'));
}

const QString kStoreFailed = QStringLiteral("L'archivio delle password del desktop è bloccato o non risponde: ");
const QString kStoreDenied = QStringLiteral("Accesso negato all'archivio delle password del desktop: ");

QString Described(const QString &text, const QString &detail)
{
    return detail.isEmpty() ? text : text + QStringLiteral(" (") + detail + QLatin1Char(')');
}

} // namespace

QString SmtpPassword::Load()
{
    const QString inFile = FileValue();
    const SecretStore::Result stored = SecretStore::Read(kService, kKey, kStoreTimeoutMs);
    g_fallback = stored.status == SecretStore::Status::NoStore;
    if (!inFile.isEmpty()) {
        // Used as it stands (an older settings file, or no store); the next Save moves it into
        // the store when there is one.
        OwnerOnly();
        return inFile;
    }
    if (stored.status == SecretStore::Status::AccessDenied || stored.status == SecretStore::Status::Failed) {
        const QString &why = stored.status == SecretStore::Status::AccessDenied ? kStoreDenied : kStoreFailed;
        MsgBox(Described(why + QStringLiteral("la password SMTP non è stata letta."), stored.description), vbExclamation);
    }
    return stored.status == SecretStore::Status::Ok ? stored.secret : QString();
}

void SmtpPassword::Save(const QString &password)
{
    const SecretStore::Result result = password.isEmpty() ? SecretStore::Remove(kService, kKey, kStoreTimeoutMs)
                                                          : SecretStore::Write(kService, kKey, password, kStoreTimeoutMs);
    switch (result.status) {
    case SecretStore::Status::Ok:
    case SecretStore::Status::NotFound:
        g_fallback = false;
        if (!FileValue().isEmpty())
            IniFile::Write(gstrIniFile, QStringLiteral("preferences"), kKey, QString());
        return;
    case SecretStore::Status::AccessDenied:
    case SecretStore::Status::Failed:
        // Never the settings file in its place: a store exists, and the user refused it or it is
        // locked or slow; the password in plain text would outlive the moment.
        throw QvError(Described((result.status == SecretStore::Status::AccessDenied ? kStoreDenied : kStoreFailed)
                                    + QStringLiteral("la password SMTP non è stata salvata."),
                                result.description));
    case SecretStore::Status::NoStore:
        g_fallback = true;
        WriteToFile(password);
        return;
    }
}

bool SmtpPassword::InFallback()
{
    return g_fallback;
}

void SmtpPassword::Reset()
{
    g_fallback = false;
}
