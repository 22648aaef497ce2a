// A failure as the user reads it: the server's refusal of each command, and the socket's error,
// preceded by what it refused or cut short, while SendFailed keeps the server's own text.
#include "QvTest.h"
#include "ScriptedSmtpServer.h"
#include "SmtpClientFixture.h"

#include <optional>

using Server = ScriptedSmtpServer;

// Each test runs a client against a scripted server that stops at one command. It checks both the
// SendFailed text and the Italian sentence FailureInWords builds around it.
class TestSmtpFailureWords : public QObject
{
    Q_OBJECT

    std::optional<TestSettingsStore> m_store;

private Q_SLOTS:
    // The settings store is moved to a temporary folder before any client is created, and it stays
    // there for the whole test case.
    void initTestCase() { m_store.emplace(); }

    // explanation is the server's text after its reply code, as SendFailed passes it on; inWords
    // is that text behind a sentence naming the refused step. Both are compared with a CRLF
    // appended.
    void refusalSaysWhatItRefused_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<QList<Server::Step>>("script");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("inWords");
        const Server::Step hi = Server::reply("220 hi"), ok = Server::reply("250 ok");
        QTest::newRow("greeting") << false << QList<Server::Step> {Server::reply("554 5.3.2 busy")} << "5.3.2 busy"
                                  << "Il server SMTP ha rifiutato la connessione: 5.3.2 busy";
        QTest::newRow("HELO") << false << QList<Server::Step> {hi, Server::reply("501 5.5.4 bad")} << "5.5.4 bad"
                              << "Il server SMTP ha rifiutato il saluto HELO: 5.5.4 bad";
        // The 250 reply announces AUTH LOGIN, and the two 334 steps carry the base64 challenges.
        // The refusal comes in answer to the password.
        QTest::newRow("login")
            << true
            << QList<Server::Step> {hi, Server::reply("250 AUTH LOGIN"), Server::reply("334 VXNlcm5hbWU6"),
                                    Server::reply("334 UGFzc3dvcmQ6"), Server::reply("535 5.7.8 invalid")}
            << "5.7.8 invalid" << "Il server SMTP ha rifiutato l'accesso con il nome utente e la password impostati: 5.7.8 invalid";
        // The "hi" and "ok" steps answer the greeting and HELO, so the third reply refuses the
        // sender named by RecordingClient.
        QTest::newRow("sender") << false << QList<Server::Step> {hi, ok, Server::reply("553 5.1.8 no")} << "5.1.8 no"
                                << "Il server SMTP ha rifiutato il mittente <sender@example.com>: 5.1.8 no";
        QTest::newRow("recipient") << false << QList<Server::Step> {hi, ok, ok, Server::reply("550 5.1.1 unknown")}
                                   << "5.1.1 unknown"
                                   << "Il server SMTP ha rifiutato il destinatario <cliente@example.org>: 5.1.1 unknown";
        QTest::newRow("DATA") << false << QList<Server::Step> {hi, ok, ok, ok, Server::reply("554 5.5.1 no data")}
                              << "5.5.1 no data" << "Il server SMTP ha rifiutato l'invio del messaggio: 5.5.1 no data";
        QTest::newRow("message") << false
                                 << QList<Server::Step> {hi, ok, ok, ok, Server::reply("354 go"), Server::reply("552 5.3.4 too big")}
                                 << "5.3.4 too big" << "Il server SMTP ha rifiutato il messaggio: 5.3.4 too big";
        // The server cuts the connection during the data, so the explanation is the socket's error
        // text instead of a server reply.
        QTest::newRow("dropped in the data")
            << false << QList<Server::Step> {hi, ok, ok, ok, Server::dropInData(10)} << "The remote host closed the connection"
            << "Connessione con il server SMTP interrotta: The remote host closed the connection";
    }
    void refusalSaysWhatItRefused()
    {
        QFETCH(bool, login);
        QFETCH(QList<Server::Step>, script);
        QFETCH(QString, explanation);
        QFETCH(QString, inWords);
        Server server;
        QVERIFY(server.start());
        server.setScript(script);
        RecordingClient client(server.port());
        // Login is turned on only in the login row; the name and password are set in every row but
        // matter only there.
        client.mail.setUseAuthentication(login);
        client.mail.setUsername(QStringLiteral("user"));
        client.mail.setPassword(QStringLiteral("pw"));
        client.mail.setRecipient(QStringLiteral("cliente@example.org"));
        client.mail.setMessage(QStringLiteral("Testo"));
        client.mail.send();
        // The failures are read straight after send(), with no waiting, so send() has finished the
        // exchange by the time it returns.
        QCOMPARE(client.failures, QStringList {explanation + QStringLiteral("\r\n")});
        QCOMPARE(client.mail.FailureInWords(), inWords + QStringLiteral("\r\n"));
        // Nothing of it stays for the next failure.
        client.mail.AddError(QStringLiteral("Primo"));
        client.mail.SendFail();
        QCOMPARE(client.mail.FailureInWords(), QStringLiteral("Primo\r\n"));
    }

    void refusedConnectionNamesTheServer()
    {
        // The server is destroyed at the end of this scope, so its port is closed and connecting
        // to it is refused.
        quint16 closedPort = 0;
        {
            Server server;
            QVERIFY(server.start());
            closedPort = server.port();
        }
        RecordingClient client(closedPort);
        // Connect() returns false; SendFailed gets the socket error alone, while FailureInWords
        // adds the host and port it tried.
        QVERIFY(!client.mail.Connect());
        QCOMPARE(client.failures, QStringList {QStringLiteral("Connection refused\r\n")});
        QCOMPARE(client.mail.FailureInWords(), QStringLiteral("Impossibile collegarsi al server SMTP 127.0.0.1:%1: "
                                                              "Connection refused\r\n").arg(closedPort));
    }
};

QV_TEST(TestSmtpFailureWords)
#include "tst_SmtpFailureWords.moc"
