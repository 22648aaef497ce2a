/*
 * Tests EmailAccountStore and Pop3Password against a fresh program directory and archive, with the
 * fake secret store installed for each test. Saving an account writes its row to tab_eMailAccount.
 * The password goes to the store under "pop3Pwd:login@server", with the server in lower case, and
 * the password column of the row is left empty. Read, List and LoadLogin give the texts back
 * unchanged. Older rows that still hold a password are used as they are, and the password is moved
 * to the store on the next Save. With no store, the password stays in the row and the archive file
 * becomes private. A store that refuses makes Save throw without writing anything, and makes
 * LoadLogin show a single message.
 */
#include "FakeSecretStore.h"
#include "MsgBoxScript.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "mail/pop3/EmailAccountStore.h"
#include "mail/pop3/Pop3Password.h"
#include "platform/ArchiveQuery.h"
#include "platform/QvError.h"

#include <QFile>
#include <optional>
#include <sys/stat.h>

using SecretStore::Status;

class TestEmailAccountStore : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;
    FakeSecretStore m_store;

    static QString storedPassword(qint64 id)
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT pop3Password FROM tab_eMailAccount WHERE accountID = ?"), {id});
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    // The apostrophes, the trailing blank, the blank inside the password and the mixed-case server
    // test that every text is saved and read back exactly as given.
    static EmailAccount account(const QString &description)
    {
        EmailAccount a;
        a.description = description;
        a.emailName = QStringLiteral("D'Angelo ");
        a.emailAddress = QStringLiteral("d'angelo@example.it");
        a.pop3Server = QStringLiteral("Pop.Example.IT");
        a.pop3Account = QStringLiteral("Mario");
        a.pop3Password = QStringLiteral("pa's s");
        return a;
    }

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
        m_store = FakeSecretStore();
        m_store.install();
    }
    void cleanup() { m_dir.reset(); }

    void keyLowersTheServerOnly()
    {
        // Only the server is lowered: "Mario" stays as it is and "Pop.Example.IT" becomes
        // "pop.example.it".
        QCOMPARE(Pop3Password::Key(QStringLiteral("Mario"), QStringLiteral("Pop.Example.IT")),
                 QStringLiteral("pop3Pwd:Mario@pop.example.it"));
    }

    void savedAccountKeepsTextsAndPasswordLeavesTheArchive()
    {
        MsgBoxScript boxes;
        EmailAccount a = account(QStringLiteral(" Ufficio "));
        EmailAccountStore::Save(a);
        // Save fills in the id of a new account. A refused save leaves it at 0, as shown further
        // down.
        QVERIFY(a.accountID > 0);
        QCOMPARE(storedPassword(a.accountID), QString());
        QCOMPARE(m_store.secrets.value(QStringLiteral("pop3Pwd:Mario@pop.example.it")), QStringLiteral("pa's s"));

        const std::optional<EmailAccount> row = EmailAccountStore::Read(a.accountID);
        QVERIFY(row);
        QCOMPARE(row->description, QStringLiteral(" Ufficio "));
        QCOMPARE(row->emailName, QStringLiteral("D'Angelo "));
        QCOMPARE(row->emailAddress, QStringLiteral("d'angelo@example.it"));

        const std::optional<Pop3Login> login = EmailAccountStore::LoadLogin(a.accountID);
        QVERIFY(login);
        QCOMPARE(login->server, QStringLiteral("Pop.Example.IT"));
        QCOMPARE(login->login, QStringLiteral("Mario"));
        // The password comes back from the store, while server and login keep their original case.
        QCOMPARE(login->password, QStringLiteral("pa's s"));
        QVERIFY(!EmailAccountStore::LoadLogin(a.accountID + 100));

        // A second save of the same account rewrites its row.
        a.description = QStringLiteral("Casa");
        // Saving again with the same accountID rewrites that row, so the list still holds one
        // entry, now described as "Casa".
        EmailAccountStore::Save(a);
        QCOMPARE(EmailAccountStore::List().size(), 1);
        QCOMPARE(EmailAccountStore::List().first().description, QStringLiteral("Casa"));
        // A successful save shows no message box.
        QCOMPARE(boxes.texts(), QStringList());
    }

    void listKeepsTheOrderOfMakingAndTwinDescriptions()
    {
        for (const char *d : {"Zeta", "Alfa", "Alfa"}) {
            EmailAccount a = account(QString::fromLatin1(d));
            EmailAccountStore::Save(a);
        }
        ArchiveConnection cn;
        // A raw row with a NULL description, which no Save call here produces.
        ArchiveExec(cn, QStringLiteral("INSERT INTO tab_eMailAccount (description) VALUES (NULL)"));
        const QList<EmailAccountEntry> list = EmailAccountStore::List();
        QCOMPARE(list.size(), 4);
        // The order follows creation and not the alphabet: Zeta, saved first, comes before Alfa.
        QCOMPARE(list[0].description, QStringLiteral("Zeta"));
        QCOMPARE(list[1].description, QStringLiteral("Alfa"));
        QCOMPARE(list[2].description, QStringLiteral("Alfa"));
        QVERIFY(list[1].accountID < list[2].accountID);
        // The NULL description is flagged on its own, so it is not confused with a real text.
        QVERIFY(list[3].descriptionNull);
        QVERIFY(!list[2].descriptionNull);
    }

    void passwordOfAnOlderArchiveIsUsedThenMoved()
    {
        ArchiveConnection cn;
        // The row holds its password in the pop3Password column, as older archives did.
        const qint64 id = ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_eMailAccount (description, pop3Server, pop3Account, "
                                                           "pop3Password) VALUES ('Vecchio', 'pop.example.it', 'anna', 'vecchia')"));
        QCOMPARE(EmailAccountStore::LoadLogin(id)->password, QStringLiteral("vecchia"));
        QCOMPARE(m_store.calls, QStringList());   // the store is not asked while the row holds it

        EmailAccount a = *EmailAccountStore::Read(id);
        EmailAccountStore::Save(a);
        QCOMPARE(storedPassword(id), QString());
        QCOMPARE(m_store.secrets.value(QStringLiteral("pop3Pwd:anna@pop.example.it")), QStringLiteral("vecchia"));
        QCOMPARE(EmailAccountStore::LoadLogin(id)->password, QStringLiteral("vecchia"));
    }

    void withoutStoreThePasswordStaysInTheRow()
    {
        // With NoStore the password is written to the row. Pop3Password::NoStore then reports the
        // lack of a store for this login and server.
        m_store.answer = Status::NoStore;
        EmailAccount a = account(QStringLiteral("Ufficio"));
        EmailAccountStore::Save(a);
        QCOMPARE(storedPassword(a.accountID), QStringLiteral("pa's s"));
        QVERIFY(Pop3Password::NoStore(a.pop3Account, a.pop3Server));
        QCOMPARE(EmailAccountStore::LoadLogin(a.accountID)->password, QStringLiteral("pa's s"));
    }

    // A password the row keeps (no secret store) is never in a file others may read: the
    // archive's file becomes its owner's before the row is written.
    void archiveFileIsPrivateOnceItHoldsAPassword_data()
    {
        // Rows: when the store accepts the password, the file stays 0644. When the row keeps the
        // password, the file becomes 0600. An empty password with no store leaves nothing to keep,
        // and the file stays 0644.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("expected");
        QTest::newRow("in the store") << int(Status::Ok) << "pa's s" << 0644;
        QTest::newRow("in the row") << int(Status::NoStore) << "pa's s" << 0600;
        QTest::newRow("none to keep") << int(Status::NoStore) << "" << 0644;
    }
    void archiveFileIsPrivateOnceItHoldsAPassword()
    {
        QFETCH(int, answer);
        QFETCH(QString, password);
        QFETCH(int, expected);
        const QByteArray archive = QFile::encodeName(m_dir->archivePath());
        // The file is set to 0644 first, so any switch to 0600 can only have come from Save.
        QCOMPARE(::chmod(archive.constData(), 0644), 0);
        m_store.answer = Status(answer);
        EmailAccount a = account(QStringLiteral("Ufficio"));
        a.pop3Password = password;
        EmailAccountStore::Save(a);
        // The column is empty when the store took the password, and otherwise holds the password
        // itself, which is empty in the third row.
        QCOMPARE(storedPassword(a.accountID), answer == int(Status::Ok) ? QString() : password);
        struct stat st {};
        QCOMPARE(::stat(archive.constData(), &st), 0);
        // Only the permission bits are compared.
        QCOMPARE(int(st.st_mode & 0777), expected);
    }

    void refusedStoreSavesNothingAndIsToldOnce_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("prefix");
        // The first message shown must begin with these texts: "Accesso negato" for AccessDenied,
        // and the text about the locked desktop archive for Failed.
        QTest::newRow("denied") << int(Status::AccessDenied) << QStringLiteral("Accesso negato");
        QTest::newRow("locked") << int(Status::Failed) << QStringLiteral("L'archivio delle password del desktop è bloccato");
    }
    void refusedStoreSavesNothingAndIsToldOnce()
    {
        QFETCH(int, answer);
        QFETCH(QString, prefix);
        EmailAccount a = account(QStringLiteral("Ufficio"));
        // Account a is saved while the store still answers Ok, so its password lives in the store
        // before the store starts refusing.
        EmailAccountStore::Save(a);

        m_store.answer = Status(answer);
        EmailAccount b = account(QStringLiteral("Nuovo"));
        QVERIFY_THROWS_EXCEPTION(QvError, EmailAccountStore::Save(b));
        // The refused save of b leaves its id at 0 and the list at one account, so nothing of b
        // was written.
        QCOMPARE(b.accountID, 0);
        QCOMPARE(EmailAccountStore::List().size(), 1);

        // The script is created only now, so the boxes checked below are the ones shown by
        // LoadLogin.
        MsgBoxScript boxes;
        const std::optional<Pop3Login> login = EmailAccountStore::LoadLogin(a.accountID);
        // A refused read gives an empty password but still returns the server. Exactly one box is
        // shown, and its text does not reveal the password.
        QCOMPARE(login->password, QString());
        QCOMPARE(login->server, QStringLiteral("Pop.Example.IT"));
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(boxes.texts().first().startsWith(prefix));
        QVERIFY(!boxes.texts().first().contains(QStringLiteral("pa's s")));
    }
};

QV_TEST(TestEmailAccountStore)
#include "tst_EmailAccountStore.moc"
