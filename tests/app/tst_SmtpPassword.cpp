/*
 * Tests SmtpPassword's Load and Save, and SecretStore::Classify, with a FakeStore hook standing in
 * for the desktop secret store so each test chooses the store's answer and what it already holds.
 * Each test then checks where the password ended up: in the store, or in the smtpPwd key of
 * [preferences] in a settings file inside a fresh program directory. It also checks the InFallback
 * flag, the file's permissions, the store calls made and any message boxes shown. init gives every
 * test a new directory and a new fake store and points gstrIniFile at that directory's settings
 * file.
 */
#include "MsgBoxScript.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "app/SmtpPassword.h"
#include "app/modQuorvanta.h"
#include "platform/IniFile.h"
#include "platform/QvError.h"
#include "platform/SecretStore.h"
#include "settings/modQuorvantaSettings.h"

#include <QFile>
#include <optional>
#include <qt6keychain/keychain.h>

namespace {

using SecretStore::Status;

// A secret store played by the test: it answers every call with `answer`, keeps what is
// written while it answers Ok, and records each call.
struct FakeStore {
    // Any answer other than Ok returns before the operation is looked at, so a failing store never
    // changes `secret`.
    Status answer = Status::Ok;
    // An empty optional means nothing is stored, which read and remove turn into NotFound; a
    // stored empty string is a different state.
    std::optional<QString> secret;
    // One entry per call, as "operation key", e.g. "read smtpPwd", so a test can check exactly
    // which calls Load and Save made and in what order.
    QStringList calls;

    // The hook captures `this`, so the FakeStore must stay at the same address while installed;
    // the test's m_store member does.
    void install()
    {
        SecretStore::SetHook([this](const QString &operation, const QString &key, const QString &value) {
            calls << operation + QLatin1Char(' ') + key;
            // Status starts as the configured answer and both strings start empty; only the two
            // failing answers below get a description.
            SecretStore::Result result{answer, QString(), QString()};
            if (answer == Status::AccessDenied)
                result.description = QStringLiteral("rifiutato dall'utente");
            if (answer == Status::Failed)
                result.description = QStringLiteral("il portachiavi è bloccato");
            // NoStore, AccessDenied and Failed all end here, before any read, write or remove
            // takes effect.
            if (answer != Status::Ok)
                return result;
            if (operation == QLatin1String("read")) {
                if (!secret)
                    result.status = Status::NotFound;
                else
                    result.secret = *secret;
            } else if (operation == QLatin1String("write")) {
                // Any value is kept, including an empty string.
                secret = value;
            } else if (!secret) {
                // Every operation other than read and write acts as a remove: NotFound when
                // nothing is stored, otherwise the secret is cleared.
                result.status = Status::NotFound;
            } else {
                secret.reset();
            }
            return result;
        });
    }
};

// Both the owner flags and the current-user flags, since the test runs as the file's owner and Qt
// reports both for it.
QFileDevice::Permissions OwnerOnly()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
}

} // namespace

class TestSmtpPassword : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;
    // A member, so the pointer the installed hook captured stays valid for the whole run; init
    // replaces its contents and installs it again.
    FakeStore m_store;

    // Reads the key straight from the file, past SmtpPassword, so a test sees what was actually
    // written there.
    QString fileValue() const { return IniFile::Read(m_dir->iniPath(), QStringLiteral("preferences"), QStringLiteral("smtpPwd")); }
    // Rewrites the whole file with smtpUser and a [setup] entry around the password, so tests can
    // check that Save leaves the other keys alone.
    void setFileValue(const QString &value) const
    {
        m_dir->writeIni(QStringLiteral("[preferences]\nsmtpUser=mario\nsmtpPwd=") + value
                        + QStringLiteral("\n[setup]\ndbfullpath=quorvanta.QV\n"));
    }

private Q_SLOTS:
    // The directory comes first because gstrIniFile points into it; resetting the store keeps one
    // test's answer, secret and calls from leaking into the next.
    void init()
    {
        m_dir.emplace();
        m_store = FakeStore();
        m_store.install();
        gstrIniFile = m_dir->iniPath();
        // Wider than OwnerOnly(), so the permission checks after Load and Save show that the code
        // narrowed them.
        QFile::setPermissions(gstrIniFile, QFileDevice::Permissions(0x6644));
    }
    // The hook stays installed after cleanup; it still refers to m_store, which the next init
    // resets.
    void cleanup() { m_dir.reset(); }

    void storeHoldsThePassword()
    {
        m_store.secret = QStringLiteral("s3greto");
        setFileValue(QString());
        // Collects the message boxes shown while it lives; an empty texts() list means the read
        // showed none.
        MsgBoxScript script;
        QVERIFY(modQuorvanta::ReadSettings());
        QCOMPARE(gstrSmtpPassword, QStringLiteral("s3greto"));
        QVERIFY(!SmtpPassword::InFallback());
        QCOMPARE(m_store.calls, QStringList{"read smtpPwd"});
        QCOMPARE(script.texts(), QStringList());
    }

    // The store answers Ok but is empty, so Load takes the file's value without entering fallback
    // and tightens the file's permissions. Save then moves the password into the store, blanks the
    // key and keeps smtpUser.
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
        // An empty password is removed from the store, not written to it; the second Save meets
        // NotFound from the fake store and must not raise.
        SmtpPassword::Save(QString());
        QCOMPARE(m_store.calls, QStringList{"remove smtpPwd"});
        QVERIFY(!m_store.secret);
        SmtpPassword::Save(QString());   // nothing left to remove: no fault
        QCOMPARE(SmtpPassword::Load(), QString());
    }

    // With no store, the file holds the password, owner-only. Once the store answers Ok again, the
    // next Save moves the password out of the file and fallback ends.
    void noStoreFallsBackToTheSettingsFile()
    {
        m_store.answer = Status::NoStore;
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
        // One character over the limit; the "longest" data row shows that exactly MaxChars is
        // accepted.
        QVERIFY_THROWS_EXCEPTION(QvError, SmtpPassword::Save(tooLong));
        QCOMPARE(fileValue(), QStringLiteral("nuova"));

        // The store answers again: the password moves there and leaves the file.
        m_store.answer = Status::Ok;
        SmtpPassword::Save(QStringLiteral("nuova"));
        QCOMPARE(fileValue(), QString());
        QVERIFY(!SmtpPassword::InFallback());
    }

    // Blanks and quotes at the ends are part of the password: the settings file must not eat them.
    void fallbackPasswordReadsBackAsTyped_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("blanks at both ends") << QStringLiteral("  segreta ");
        QTest::newRow("in double quotes") << QStringLiteral("\"segreta\"");
        QTest::newRow("in single quotes") << QStringLiteral("'segreta'");
        QTest::newRow("one quote at the start") << QStringLiteral("\"segreta");
        QTest::newRow("quote and blank") << QStringLiteral(" \" ");
        QTest::newRow("a lone quote") << QStringLiteral("'");
        QTest::newRow("quotes inside") << QStringLiteral("se\"gr'eta");
        QTest::newRow("only blanks") << QStringLiteral("   ");
        // Exactly MaxChars quote characters: the limit itself, made of the character most likely
        // to be stripped.
        QTest::newRow("longest") << QString(IniFile::MaxChars, QLatin1Char('"'));
    }
    void fallbackPasswordReadsBackAsTyped()
    {
        QFETCH(QString, password);
        m_store.answer = Status::NoStore;
        setFileValue(QString());
        SmtpPassword::Save(password);
        QCOMPARE(SmtpPassword::Load(), password);
        QVERIFY(SmtpPassword::InFallback());
        // Moving into a store that has come back takes it along unchanged.
        m_store.answer = Status::Ok;
        // Load gives the file's copy, and Save, with the store now Ok, moves it; the store must
        // receive the identical string.
        SmtpPassword::Save(SmtpPassword::Load());
        QCOMPARE(m_store.secret, std::optional<QString>(password));
        QCOMPARE(fileValue(), QString());
    }

    // A store that exists but refuses, is locked or does not answer is never bypassed: the
    // password reaches no file, and the user is told why.
    void storeThatFailsNeverFallsBack_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("why");
        QTest::newRow("access denied") << int(Status::AccessDenied)
                                       << QStringLiteral("Accesso negato all'archivio delle password del desktop: ");
        QTest::newRow("locked or slow") << int(Status::Failed)
                                        << QStringLiteral("L'archivio delle password del desktop è bloccato o non risponde: ");
    }
    void storeThatFailsNeverFallsBack()
    {
        QFETCH(int, answer);
        QFETCH(QString, why);
        m_store.answer = Status(answer);
        setFileValue(QString());
        // A byte snapshot, so that any write at all to the file is caught, even one that leaves
        // smtpPwd empty.
        const QByteArray before = [&] {
            QFile f(gstrIniFile);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        MsgBoxScript script;
        // A failing store yields an empty password and one exclamation box whose text starts with
        // the reason prefix.
        QCOMPARE(SmtpPassword::Load(), QString());
        QVERIFY(!SmtpPassword::InFallback());
        QCOMPARE(script.boxes().size(), 1);
        QCOMPARE(script.boxes().first().icon, int(vbExclamation));
        QVERIFY2(script.boxes().first().text.startsWith(why + QStringLiteral("la password SMTP non è stata letta.")),
                 qPrintable(script.boxes().first().text));

        // The text of the QvError that Save raised; it must name the reason and must not echo the
        // password.
        const QString error = QvErrorText([] { SmtpPassword::Save(QStringLiteral("segretissima")); });
        QVERIFY2(error.startsWith(why + QStringLiteral("la password SMTP non è stata salvata.")), qPrintable(error));
        QVERIFY(!error.contains(QStringLiteral("segretissima")));
        QFile f(gstrIniFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QVERIFY(!SmtpPassword::InFallback());
    }

    // QtKeychain's answers: only a store that does not exist lets the password into the file.
    void storeAnswersClassified_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("storeExists");
        QTest::addColumn<int>("status");
        QTest::newRow("no error") << int(QKeychain::NoError) << true << int(Status::Ok);
        QTest::newRow("entry not found") << int(QKeychain::EntryNotFound) << true << int(Status::NotFound);
        QTest::newRow("access denied") << int(QKeychain::AccessDenied) << true << int(Status::AccessDenied);
        QTest::newRow("denied by the user") << int(QKeychain::AccessDeniedByUser) << true << int(Status::AccessDenied);
        QTest::newRow("no backend") << int(QKeychain::NoBackendAvailable) << true << int(Status::NoStore);
        QTest::newRow("not implemented") << int(QKeychain::NotImplemented) << true << int(Status::NoStore);
        QTest::newRow("other error, store present") << int(QKeychain::OtherError) << true << int(Status::Failed);
        QTest::newRow("other error, no store") << int(QKeychain::OtherError) << false << int(Status::NoStore);
        QTest::newRow("delete failed, store present") << int(QKeychain::CouldNotDeleteEntry) << true << int(Status::Failed);
        QTest::newRow("no answer in time, store present") << SecretStore::NoAnswer << true << int(Status::Failed);
        QTest::newRow("no answer in time, no store") << SecretStore::NoAnswer << false << int(Status::NoStore);
    }
    void storeAnswersClassified()
    {
        QFETCH(int, error);
        QFETCH(bool, storeExists);
        QFETCH(int, status);
        // Classify gets the error code and a callable it can ask whether a store exists.
        QCOMPARE(int(SecretStore::Classify(error, [&] { return storeExists; })), status);
    }

    void realStoreWithoutSessionBusAnswersNoStore()
    {
        // On a desktop session a real store may answer Ok, so the NoStore expectation holds only
        // without a session bus.
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("a desktop session may have a real secret store");
        // An empty hook sends the Read to the real backend instead of the fake.
        SecretStore::SetHook({});
        const SecretStore::Result result = SecretStore::Read(QStringLiteral("Quorvanta-tests"), QStringLiteral("probe"), 3000);
        QVERIFY(!SecretStore::StoreExists());
        QCOMPARE(int(result.status), int(Status::NoStore));
        QVERIFY(result.secret.isEmpty());
    }
};

QV_TEST(TestSmtpPassword)
#include "tst_SmtpPassword.moc"
