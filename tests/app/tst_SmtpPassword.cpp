#include "MsgBoxScript.h"
#include "QvTest.h"
#include "TestProgramDir.h"
#include "app/SmtpPassword.h"
#include "app/modQuorvanta.h"
#include "platform/IniFile.h"
#include "platform/QvError.h"
#include "platform/SecretStore.h"

#include <QFile>
#include <optional>

namespace {

using SecretStore::Status;

// A secret store played by the test: it answers every call with `answer`, keeps what is
// written while it answers Ok, and records each call.
struct FakeStore {
    Status answer = Status::Ok;
    std::optional<QString> secret;
    QStringList calls;

    void install()
    {
        SecretStore::SetHook([this](const QString &operation, const QString &key, const QString &value) {
            calls << operation + QLatin1Char(' ') + key;
            SecretStore::Result result{answer, QString(), QString()};
            if (answer == Status::AccessDenied)
                result.description = QStringLiteral("rifiutato dall'utente");
            if (answer != Status::Ok)
                return result;
            if (operation == QLatin1String("read")) {
                if (!secret)
                    result.status = Status::NotFound;
                else
                    result.secret = *secret;
            } else if (operation == QLatin1String("write")) {
                secret = value;
            } else if (!secret) {
                result.status = Status::NotFound;
            } else {
                secret.reset();
            }
            return result;
        });
    }
};

QFileDevice::Permissions OwnerOnly()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
}

} // namespace

class TestSmtpPassword : public QObject
{
    Q_OBJECT

    std::optional<TestProgramDir> m_dir;
    FakeStore m_store;

    QString fileValue() const { return IniFile::Read(m_dir->iniPath(), QStringLiteral("preferences"), QStringLiteral("smtpPwd")); }
    void setFileValue(const QString &value) const
    {
        m_dir->writeIni(QStringLiteral("[preferences]\nsmtpUser=mario\nsmtpPwd=") + value
                        + QStringLiteral("\n[setup]\ndbfullpath=quorvanta.QV\n"));
    }

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_store = FakeStore();
        m_store.install();
        gstrIniFile = m_dir->iniPath();
        QFile::setPermissions(gstrIniFile, QFileDevice::Permissions(0x6644));
    }
    void cleanup() { m_dir.reset(); }

    void storeHoldsThePassword()
    {
        m_store.secret = QStringLiteral("s3greto");
        setFileValue(QString());
        MsgBoxScript script;
        QVERIFY(modQuorvanta::ReadSettings());
        QCOMPARE(gstrSmtpPassword, QStringLiteral("s3greto"));
        QVERIFY(!SmtpPassword::InFallback());
        QCOMPARE(m_store.calls, QStringList{"read smtpPwd"});
        QCOMPARE(script.texts(), QStringList());
    }

    void passwordOfTheSettingsFileMovesIntoTheStore()
    {
        setFileValue(QStringLiteral("vecchia"));
        QCOMPARE(SmtpPassword::Load(), QStringLiteral("vecchia"));
        QVERIFY(!SmtpPassword::InFallback());
        QCOMPARE(QFile::permissions(gstrIniFile) & 0x7777, OwnerOnly());   // readable by its owner only meanwhile

        SmtpPassword::Save(QStringLiteral("vecchia"));
        QCOMPARE(m_store.secret, std::optional<QString>(QStringLiteral("vecchia")));
        QCOMPARE(fileValue(), QString());
        QCOMPARE(IniFile::Read(gstrIniFile, QStringLiteral("preferences"), QStringLiteral("smtpUser")), QStringLiteral("mario"));
        QCOMPARE(SmtpPassword::Load(), QStringLiteral("vecchia"));
    }

    void emptyPasswordLeavesTheStore()
    {
        m_store.secret = QStringLiteral("s3greto");
        SmtpPassword::Save(QString());
        QCOMPARE(m_store.calls, QStringList{"remove smtpPwd"});
        QVERIFY(!m_store.secret);
        SmtpPassword::Save(QString());   // nothing left to remove: no fault
        QCOMPARE(SmtpPassword::Load(), QString());
    }

    void noStoreFallsBackToTheSettingsFile()
    {
        m_store.answer = Status::Unavailable;
        setFileValue(QString());
        QCOMPARE(SmtpPassword::Load(), QString());
        QVERIFY(SmtpPassword::InFallback());

        SmtpPassword::Save(QStringLiteral("nuova"));
        QCOMPARE(fileValue(), QStringLiteral("nuova"));
        QCOMPARE(QFile::permissions(gstrIniFile) & 0x7777, OwnerOnly());
        QVERIFY(SmtpPassword::InFallback());
        QCOMPARE(SmtpPassword::Load(), QStringLiteral("nuova"));

        // Longer than the settings file reads back: refused instead of cut at the next start.
        const QString tooLong(IniFile::MaxChars + 1, QLatin1Char('p'));
        QVERIFY_THROWS_EXCEPTION(QvError, SmtpPassword::Save(tooLong));
        QCOMPARE(fileValue(), QStringLiteral("nuova"));

        // The store answers again: the password moves there and leaves the file.
        m_store.answer = Status::Ok;
        SmtpPassword::Save(QStringLiteral("nuova"));
        QCOMPARE(fileValue(), QString());
        QVERIFY(!SmtpPassword::InFallback());
    }

    void accessDeniedNeverFallsBack()
    {
        m_store.answer = Status::AccessDenied;
        setFileValue(QString());
        const QByteArray before = [&] {
            QFile f(gstrIniFile);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        MsgBoxScript script;
        QCOMPARE(SmtpPassword::Load(), QString());
        QVERIFY(!SmtpPassword::InFallback());
        QCOMPARE(script.boxes().size(), 1);
        QVERIFY(script.boxes().first().text.startsWith(QStringLiteral("Accesso negato all'archivio delle password del desktop")));

        const QString error = QvErrorText([] { SmtpPassword::Save(QStringLiteral("segretissima")); });
        QVERIFY2(error.startsWith(QStringLiteral("Accesso negato all'archivio delle password del desktop: "
                                                 "la password SMTP non è stata salvata.")),
                 qPrintable(error));
        QVERIFY(!error.contains(QStringLiteral("segretissima")));
        QFile f(gstrIniFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QVERIFY(!SmtpPassword::InFallback());
    }

    void realStoreWithoutSessionBusAnswersUnavailable()
    {
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("a desktop session may have a real secret store");
        SecretStore::SetHook({});
        const SecretStore::Result result = SecretStore::Read(QStringLiteral("Quorvanta-tests"), QStringLiteral("probe"), 3000);
        QCOMPARE(int(result.status), int(Status::Unavailable));
        QVERIFY(result.secret.isEmpty());
    }
};

QV_TEST(TestSmtpPassword)
#include "tst_SmtpPassword.moc"
