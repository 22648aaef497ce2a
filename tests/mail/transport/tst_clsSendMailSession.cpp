// The SMTP session against the scripted peer: greeting, HELO/EHLO, AUTH LOGIN, STARTTLS, the
// waits and their time-outs, the failure report and QUIT.
#include "QvTest.h"
#include "ScriptedSmtpServer.h"
#include "SmtpClientFixture.h"
#include "TestCertificate.h"
#include "mail/transport/modMXQuery.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSslSocket>
#include <optional>

using Server = ScriptedSmtpServer;

namespace {
// Status and failure texts are compared character for character with what the client emits, so any
// change to the client's wording must be mirrored here.
const QString kConnecting = QStringLiteral("Connessione al Server in corso...");
const QString kWaiting = QStringLiteral("In attesa di risposta...");
const QString kGreeting = QStringLiteral("Inizializzazione comunicazione...");
const QString kLoginSent = QStringLiteral("Sending Login Authentication...");
const QString kLoginOk = QStringLiteral("Host Login OK!");
const QString kLoginFailed = QStringLiteral("Host Login Failed!");
const QString kNoLogin = QStringLiteral("Autenticazione non supportata dall'host SMTP, ignoro e continuo...");
const QString kClosing = QStringLiteral("Chiusura Connessione!");
// The trailing space is part of the text; failures append "\r\n" right after it.
const QString kTimeout = QStringLiteral("Errore di Timeout: Il server SMTP non ha risposto alla richiesta. ");
// Only a prefix: the failure adds the socket's or the server's reason after it, then "\r\n".
const QString kTlsFailed = QStringLiteral("Connessione sicura (STARTTLS) non riuscita: ");

const QByteArray kUserChallenge = "334 VXNlcm5hbWU6";   // "Username:"
const QByteArray kPassChallenge = "334 UGFzc3dvcmQ6";   // "Password:"

// Greeting, the EHLO reply written in the given pieces, two challenges and a 235. Callers may
// overwrite the last step, as loginRefused does to turn the success into a refusal.
QList<Server::Step> loginScript(const QList<QByteArray> &ehloPieces)
{
    return {Server::reply("220 mail.example.com ESMTP"), Server::pieces(ehloPieces),
            Server::reply(kUserChallenge), Server::reply(kPassChallenge), Server::reply("235 2.7.0 ok")};
}
} // namespace

// Needed so QList<Step> can serve as a QTest data column in the _data functions below.
Q_DECLARE_METATYPE(QList<ScriptedSmtpServer::Step>)

class TestclsSendMailSession : public QObject
{
    Q_OBJECT

    std::optional<TestSettingsStore> m_store;
    // Made once in initTestCase and shared by both STARTTLS tests.
    TestCertificate m_certificate;
    // Holds why the certificate could not be made; the STARTTLS tests fail with this text.
    QString m_certificateError;

private Q_SLOTS:
    void initTestCase()
    {
        // Emplaced once before any test runs and kept for the whole run.
        m_store.emplace();
        // A certificate is made only where Qt has TLS. A failure only warns, so the tests that do
        // not need TLS still run.
        if (QSslSocket::supportsSsl() && !m_certificate.make(&m_certificateError))
            qWarning("%s", qPrintable(m_certificateError));
    }

    // HELO with the domain part of the sender; the statuses of a connection in their order.
    void connectsWithHelo()
    {
        // Each test owns its server, so connection index 0 is always this test's first connection.
        Server server;
        QVERIFY(server.start());
        server.setScript({Server::reply("220 mail.example.com ESMTP"), Server::reply("250 mail.example.com")});
        RecordingClient client(server.port());
        // The fixture's default sender yields the domain example.com that HELO names below.
        QVERIFY(client.mail.Connect());
        QCOMPARE(client.statuses, (QStringList {kConnecting, kWaiting, kGreeting}));
        // units(0) lists the lines received on the first connection, one per command.
        QCOMPARE(server.units(0), QList<QByteArray> {"HELO example.com\r\n"});

        // Connected already: True at once, nothing said, nothing sent.
        client.statuses.clear();
        // A second Connect on an open session returns true without a status or a command.
        QVERIFY(client.mail.Connect());
        QVERIFY(client.statuses.isEmpty());

        client.mail.Disconnect();
        QCOMPARE(client.statuses, QStringList {kClosing});
        QCOMPARE(server.units(0), (QList<QByteArray> {"HELO example.com\r\n", "QUIT\r\n"}));
        // QTRY waits until the server sees the close, since QUIT reaching it and the close
        // arriving are separate events.
        QTRY_VERIFY(!server.isOpen(0));
        QVERIFY(client.failures.isEmpty());

        // Closed: Disconnect says and sends nothing.
        client.statuses.clear();
        client.mail.Disconnect();
        QVERIFY(client.statuses.isEmpty());
        // Still one connection: neither the repeated Connect nor this Disconnect opened another.
        QCOMPARE(server.connectionCount(), 1);
    }

    // HELO names the part of the sender after its first "@", or the whole sender.
    void heloDomain_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QByteArray>("helo");
        QTest::newRow("address") << "anna@mail.example.com" << QByteArray("HELO mail.example.com\r\n");
        QTest::newRow("no @") << "example.com" << QByteArray("HELO example.com\r\n");
        // The split is at the first "@", so the rest keeps its second "@".
        QTest::newRow("two @") << "a@b@example.com" << QByteArray("HELO b@example.com\r\n");
        // The sender carries a line end and a second command; only the text before the line end
        // reaches HELO, so nothing after it arrives at the server as a command of its own.
        QTest::newRow("line end cut") << "a@example.com\r\nMAIL FROM:<x@y.it>" << QByteArray("HELO example.com\r\n");
    }
    void heloDomain()
    {
        QFETCH(QString, from);
        QFETCH(QByteArray, helo);
        Server server;
        QVERIFY(server.start());
        server.setScript({Server::reply("220 hi"), Server::reply("250 ok")});
        RecordingClient client(server.port());
        client.mail.setFrom(from);
        QVERIFY(client.mail.Connect());
        // Exactly one unit: the cut text was not sent as a further line.
        QCOMPARE(server.units(0), QList<QByteArray> {helo});
    }

    // AUTH LOGIN wherever the EHLO reply names LOGIN among its mechanisms, whatever the reads;
    // each answer is one Base64 line however long.
    void logsIn_data()
    {
        // Each element is written as a separate piece, so the client must join reads before it
        // looks for LOGIN.
        QTest::addColumn<QList<QByteArray>>("ehloPieces");
        QTest::addColumn<QString>("user");
        QTest::newRow("LOGIN after PLAIN, one read")
            << QList<QByteArray> {"250-mail.example.com\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n"}
            << "user";
        QTest::newRow("LOGIN first, last line") << QList<QByteArray> {"250-mail\r\n250 AUTH LOGIN PLAIN\r\n"}
                                                << "user";
        QTest::newRow("old form") << QList<QByteArray> {"250-mail\r\n250-AUTH=LOGIN\r\n250 HELP\r\n"} << "user";
        // The mechanism name is split across three reads, so a check made per read would miss it.
        QTest::newRow("split inside a line")
            << QList<QByteArray> {"250-mail\r\n250-AU", "TH PLAIN LO", "GIN\r\n250 HELP\r\n"} << "user";
        // 211 and 214 lines come before the real EHLO reply and must not end the wait for it.
        QTest::newRow("211 and 214 ignored")
            << QList<QByteArray> {"211 status\r\n", "214 help\r\n", "250-mail\r\n250 AUTH LOGIN\r\n"} << "user";
        // 68 characters encode to 4 × ceil(68/3) = 92 Base64 characters; an encoder that wrapped
        // lines would send more than one unit.
        QTest::newRow("long user name")
            << QList<QByteArray> {"250-mail\r\n250 AUTH LOGIN\r\n"}
            << "a.rather.long.user.name.for.a.mailbox@mail.some-provider.example.com";
    }
    void logsIn()
    {
        QFETCH(QList<QByteArray>, ehloPieces);
        QFETCH(QString, user);
        Server server;
        QVERIFY(server.start());
        server.setScript(loginScript(ehloPieces));
        RecordingClient client(server.port());
        client.mail.setUseAuthentication(true);
        client.mail.setUsername(user);
        // The "è" is sent as the single Latin-1 byte \xe8, which the expected wire below encodes,
        // rather than as UTF-8.
        client.mail.setPassword(QStringLiteral("s3cret\u00e8"));
        QVERIFY(client.mail.Connect());
        // The two login statuses follow the three connection statuses in this order.
        QCOMPARE(client.statuses, (QStringList {kConnecting, kWaiting, kGreeting, kLoginSent, kLoginOk}));
        const QList<QByteArray> wire {"EHLO example.com\r\n", "AUTH LOGIN\r\n",
                                      user.toLatin1().toBase64() + "\r\n",
                                      QByteArray("s3cret\xe8").toBase64() + "\r\n"};
        QCOMPARE(server.units(0), wire);
        QVERIFY(client.failures.isEmpty());
        // No status may carry the password text.
        for (const QString &status : std::as_const(client.statuses))
            QVERIFY(!status.contains(QStringLiteral("s3cret")));
    }

    // The challenges are answered by their order, whatever their texts: the first with the
    // name, the second with the password, a third with "*" (cancel).
    void answersChallengesInOrder_data()
    {
        QTest::addColumn<QList<QByteArray>>("challenges");
        QTest::addColumn<QList<QByteArray>>("answers");
        const QByteArray user = "dXNlcg==\r\n", password = "cHc=\r\n";
        // Prompts whose texts differ from the usual ones are still answered by their position.
        QTest::newRow("aiosmtpd's prompts") << QList<QByteArray> {"334 VXNlciBOYW1lAA==", "334 UGFzc3dvcmQA"}
                                            << QList<QByteArray> {user, password};
        // The order of the texts is swapped, yet the name still goes first.
        QTest::newRow("prompts in the other order") << QList<QByteArray> {kPassChallenge, kUserChallenge}
                                                    << QList<QByteArray> {user, password};
        // An empty challenge and one that is not Base64 are still answered.
        QTest::newRow("empty and not Base64") << QList<QByteArray> {"334 ", "334 Password:"}
                                              << QList<QByteArray> {user, password};
        // A third challenge gets "*", which cancels the exchange.
        QTest::newRow("a third challenge") << QList<QByteArray> {"334 Zm9v", "334 YmFy", "334 YmF6"}
                                           << QList<QByteArray> {user, password, "*\r\n"};
    }
    void answersChallengesInOrder()
    {
        QFETCH(QList<QByteArray>, challenges);
        QFETCH(QList<QByteArray>, answers);
        Server server;
        QVERIFY(server.start());
        QList<Server::Step> script {Server::reply("220 hi"), Server::reply("250-mail\r\n250 AUTH LOGIN PLAIN")};
        for (const QByteArray &challenge : std::as_const(challenges))
            script << Server::reply(challenge);
        script << Server::reply("235 2.7.0 ok");
        server.setScript(script);
        RecordingClient client(server.port());
        client.mail.setUseAuthentication(true);
        client.mail.setUsername(QStringLiteral("user"));
        client.mail.setPassword(QStringLiteral("pw"));
        // The result is not checked here; only the lines on the wire matter. QTRY allows for the
        // server still reading them.
        client.mail.Connect();
        const QList<QByteArray> wire = QList<QByteArray> {"EHLO example.com\r\n", "AUTH LOGIN\r\n"} + answers;
        QTRY_COMPARE(server.units(0), wire);
    }

    // The login stops at the first reply that is not a challenge; a refusal is reported once,
    // and never with the credentials in it, however the server echoes them.
    void loginStopsAtRefusal_data()
    {
        QTest::addColumn<QList<Server::Step>>("afterAuth");
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<QString>("explanation");
        // A challenge that follows the refusal in the same read is not answered. The explanation
        // drops the reply code, so "535 5.7.8 no" becomes "5.7.8 no\r\n".
        QTest::newRow("a challenge after the refusal")
            << QList<Server::Step> {Server::reply(kUserChallenge), Server::reply("535 5.7.8 no\r\n" + kPassChallenge)}
            << QByteArray("AUTH LOGIN\r\ndXNlcg==\r\n") << QStringLiteral("5.7.8 no\r\n");
        // Only the first of two refusals in one read is reported.
        QTest::newRow("two refusals in one read")
            << QList<Server::Step> {Server::reply(kUserChallenge), Server::reply(kPassChallenge),
                                    Server::reply("501 5.7.0 Auth aborted\r\n535 5.7.8 Authentication credentials invalid")}
            << QByteArray("AUTH LOGIN\r\ndXNlcg==\r\nc2VncmV0bw==\r\n") << QStringLiteral("5.7.0 Auth aborted\r\n");
        // The encoded password echoed by the server is replaced by "***".
        QTest::newRow("encoded password echoed")
            << QList<Server::Step> {Server::reply(kUserChallenge), Server::reply(kPassChallenge),
                                    Server::reply("500 Error: command \"c2VncmV0bw==\" not recognized")}
            << QByteArray("AUTH LOGIN\r\ndXNlcg==\r\nc2VncmV0bw==\r\n")
            << QStringLiteral("Error: command \"***\" not recognized\r\n");
        // The name and the password are masked as whole words: "usermail" contains the name and is
        // kept as it is.
        QTest::newRow("plain credentials echoed")
            << QList<Server::Step> {Server::reply(kUserChallenge), Server::reply(kPassChallenge),
                                    Server::reply("535 5.7.8 user (segreto) refused, usermail kept")}
            << QByteArray("AUTH LOGIN\r\ndXNlcg==\r\nc2VncmV0bw==\r\n")
            << QStringLiteral("5.7.8 *** (***) refused, usermail kept\r\n");
    }
    void loginStopsAtRefusal()
    {
        QFETCH(QList<Server::Step>, afterAuth);
        QFETCH(QByteArray, wire);
        QFETCH(QString, explanation);
        Server server;
        QVERIFY(server.start());
        server.setScript(QList<Server::Step> {Server::reply("220 hi"), Server::reply("250-mail\r\n250 AUTH LOGIN")}
                         + afterAuth);
        RecordingClient client(server.port());
        client.mail.setUseAuthentication(true);
        client.mail.setUsername(QStringLiteral("user"));
        client.mail.setPassword(QStringLiteral("segreto"));
        // Connect fails, the failure list holds one entry, and the server then sees QUIT before
        // the close.
        QVERIFY(!client.mail.Connect());
        QCOMPARE(client.failures, QStringList {explanation});
        QTRY_VERIFY(!server.isOpen(0));
        // received(0) is the raw byte stream, so any extra line or missing QUIT changes it.
        QCOMPARE(server.received(0), "EHLO example.com\r\n" + wire + "QUIT\r\n");
    }

    // A refused login reports the server's text once and closes with QUIT.
    void loginRefused()
    {
        Server server;
        QVERIFY(server.start());
        QList<Server::Step> script = loginScript({"250-mail\r\n250 AUTH LOGIN\r\n"});
        // The final 235 becomes a refusal; the two challenges before it are still answered.
        script.last() = Server::reply("535 5.7.8 Authentication credentials invalid");
        server.setScript(script);
        RecordingClient client(server.port());
        client.mail.setUseAuthentication(true);
        // No name or password is set, so the fixture's defaults are sent.
        QVERIFY(!client.mail.Connect());
        QCOMPARE(client.failures, QStringList {QStringLiteral("5.7.8 Authentication credentials invalid\r\n")});
        QVERIFY(client.statuses.contains(kLoginFailed));
        QVERIFY(server.received().endsWith("QUIT\r\n"));
        // The exit flag stays set after the failure.
        QVERIFY(client.mail.pbExitImmediately);
    }

    // A login refused at any step ends the session at once: QUIT is the next line the server
    // gets, and a server that hangs up after refusing is not waited for. The waits this guards
    // against are the login's 5 seconds and the 2 seconds for the answer to QUIT.
    void refusedLoginEndsAtOnce_data()
    {
        QTest::addColumn<QList<Server::Step>>("afterAuth");
        QTest::addColumn<QByteArray>("login");
        const QByteArray refused = "535 5.7.8 Authentication credentials invalid";
        // The refusal comes straight after AUTH LOGIN, before any challenge.
        QTest::newRow("AUTH refused") << QList<Server::Step> {Server::reply("504 5.5.4 Unrecognized authentication type")}
                                      << QByteArray("AUTH LOGIN\r\n");
        QTest::newRow("name refused") << QList<Server::Step> {Server::reply(kUserChallenge), Server::reply(refused)}
                                      << QByteArray("AUTH LOGIN\r\ndXNlcg==\r\n");
        QTest::newRow("password refused")
            << QList<Server::Step> {Server::reply(kUserChallenge), Server::reply(kPassChallenge), Server::reply(refused)}
            << QByteArray("AUTH LOGIN\r\ndXNlcg==\r\ncHc=\r\n");
        // The server sends the refusal and closes, so the client's QUIT may find no one to read
        // it.
        QTest::newRow("refused, then hung up")
            << QList<Server::Step> {Server::reply(kUserChallenge), Server::reply(kPassChallenge), Server::drop(refused + "\r\n")}
            << QByteArray("AUTH LOGIN\r\ndXNlcg==\r\ncHc=\r\n");
    }
    void refusedLoginEndsAtOnce()
    {
        QFETCH(QList<Server::Step>, afterAuth);
        QFETCH(QByteArray, login);
        Server server;
        QVERIFY(server.start());
        server.setScript(QList<Server::Step> {Server::reply("220 hi"), Server::reply("250-mail\r\n250 AUTH LOGIN")} + afterAuth);
        RecordingClient client(server.port());
        client.mail.setConnectTimeout(10);
        client.mail.setMessageTimeout(10);
        client.mail.setUseAuthentication(true);
        client.mail.setUsername(QStringLiteral("user"));
        client.mail.setPassword(QStringLiteral("pw"));
        QElapsedTimer sinceRefusal;
        // Starts the clock when the refusal is reported, so the measurement covers only what
        // happens after it.
        QObject::connect(&client.mail, &clsSendMail::SendFailed, [&] { sinceRefusal.start(); });
        QVERIFY(!client.mail.Connect());
        // Read as soon as Connect returns: the time from the report to the end of the session.
        const qint64 closing = sinceRefusal.elapsed();
        QCOMPARE(client.failures.size(), 1);
        // From the login onwards the statuses are exactly these three, with the closing status
        // before the failure status.
        QCOMPARE(client.statuses.mid(client.statuses.indexOf(kLoginSent)), (QStringList {kLoginSent, kClosing, kLoginFailed}));
        const QByteArray received = server.received(0);
        // Only the hung-up case may lack QUIT, since the server may already be gone when QUIT is
        // written.
        QVERIFY(received == "EHLO example.com\r\n" + login + "QUIT\r\n"
                || (QTest::currentDataTag() == QByteArray("refused, then hung up") && received == "EHLO example.com\r\n" + login));
        // Under a second, well below the 5-second and 2-second waits named in the comment above.
        QVERIFY2(closing < 1000, qPrintable(QStringLiteral("the session ended %1 ms after the refusal").arg(closing)));
        QTRY_VERIFY(!server.isOpen(0));
    }

    // No LOGIN among the mechanisms: the client says so and goes on without logging in.
    void loginNotOffered_data()
    {
        QTest::addColumn<QByteArray>("ehloReply");
        // AUTH is advertised, but without LOGIN.
        QTest::newRow("PLAIN only") << QByteArray("250-mail\r\n250 AUTH PLAIN CRAM-MD5");
        QTest::newRow("no AUTH") << QByteArray("250-mail\r\n250 8BITMIME");
        // LOGIN outside an AUTH line, and X-LOGIN, do not count as the mechanism.
        QTest::newRow("LOGIN as a word elsewhere") << QByteArray("250-mail LOGIN\r\n250 X-LOGIN");
    }
    void loginNotOffered()
    {
        QFETCH(QByteArray, ehloReply);
        Server server;
        QVERIFY(server.start());
        server.setScript({Server::reply("220 hi"), Server::reply(ehloReply)});
        RecordingClient client(server.port());
        client.mail.setUseAuthentication(true);
        QVERIFY(client.mail.Connect());
        // The session goes on: the last status says the login is skipped and Connect succeeds.
        QCOMPARE(client.statuses.last(), kNoLogin);
        // Only EHLO: AUTH is never sent.
        QCOMPARE(server.units(0), QList<QByteArray> {"EHLO example.com\r\n"});
    }

    // Every way a connection fails raises SendFailed exactly once, with its own text.
    void connectFails_data()
    {
        QTest::addColumn<QList<Server::Step>>("script");
        QTest::addColumn<QString>("explanation");
        // No greeting at all ends in the time-out text.
        QTest::newRow("silent greeting") << QList<Server::Step> {Server::silent()} << kTimeout + "\r\n";
        QTest::newRow("silent after HELO") << QList<Server::Step> {Server::reply("220 hi"), Server::silent()}
                                           << kTimeout + "\r\n";
        // The reply code is dropped; the rest of the reply is the explanation.
        QTest::newRow("greeting refused") << QList<Server::Step> {Server::reply("554 5.3.2 busy")}
                                          << "5.3.2 busy\r\n";
        QTest::newRow("HELO refused") << QList<Server::Step> {Server::reply("220 hi"), Server::reply("501 5.5.4 bad")}
                                      << "5.5.4 bad\r\n";
        // Only the first of two refusals in one read is reported.
        QTest::newRow("two refusals in one read")
            << QList<Server::Step> {Server::reply("220 hi"), Server::reply("501 5.5.4 first\r\n502 5.5.1 second")}
            << "5.5.4 first\r\n";
        // A closed connection reports the socket's own error text.
        QTest::newRow("dropped before the greeting") << QList<Server::Step> {Server::drop()}
                                                     << "The remote host closed the connection\r\n";
        QTest::newRow("dropped after HELO") << QList<Server::Step> {Server::reply("220 hi"), Server::drop()}
                                            << "The remote host closed the connection\r\n";
    }
    void connectFails()
    {
        QFETCH(QList<Server::Step>, script);
        QFETCH(QString, explanation);
        Server server;
        QVERIFY(server.start());
        server.setScript(script);
        RecordingClient client(server.port());
        QVERIFY(!client.mail.Connect());
        QCOMPARE(client.failures, QStringList {explanation});
        // After every failure the exit flag is set and nothing is left pending to be reported
        // again.
        QVERIFY(client.mail.pbExitImmediately);
        QVERIFY(client.mail.PendingErrors().isEmpty());
        QTRY_VERIFY(!server.isOpen(0));
    }

    // A server that streams continuation lines: the reply outgrows the reader, the socket is
    // closed at once (no QUIT owed), and the attempt fails once, also when the flood answers
    // the QUIT of an earlier refusal (a QUIT the server leaves unanswered).
    void floodOfContinuationLines_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<bool>("quitSent");
        // The reader's own text for a reply that is too long; no QUIT is sent.
        QTest::newRow("flood as the reply") << QByteArray() << SmtpReplyReader::TooLongText() + "\r\n" << false;
        // The refusal is reported and QUIT is sent. The flood then arrives as the reply to QUIT
        // and adds no second failure.
        QTest::newRow("flood after a refusal") << QByteArray("501 5.5.4 bad\r\n") << QStringLiteral("5.5.4 bad\r\n")
                                               << true;
    }
    void floodOfContinuationLines()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, explanation);
        QFETCH(bool, quitSent);
        QByteArray lines;
        // 400 lines of 49 bytes make 19,600 bytes per block; 25 blocks send 490,000 bytes of
        // continuation lines with no final line.
        for (int i = 0; i < 400; ++i)
            lines += "250-flooding the client with continuation lines\r\n";
        QList<QByteArray> flood {before};
        for (int i = 0; i < 25; ++i)
            flood << lines;
        Server server;
        QVERIFY(server.start());
        // Silent after the flood, so the session can end only by the client giving up on the
        // reply.
        server.setScript({Server::reply("220 hi"), Server::pieces(flood, 5), Server::silent()});
        RecordingClient client(server.port());
        client.mail.setConnectTimeout(30);
        QVERIFY(!client.mail.Connect());
        QCOMPARE(client.failures, QStringList {explanation});
        QTRY_VERIFY(!server.isOpen(0));
        QCOMPARE(server.received(0).contains("QUIT"), quitSent);
    }

    // No host and no mail exchanger: the MX look-up says why, the attempt stops with the host
    // text and the socket's own.
    void noHostNoExchanger()
    {
        QTemporaryDir dir;
        const QString resolvConf = dir.filePath(QStringLiteral("resolv.conf"));
        QFile file(resolvConf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A file without a nameserver line, so the MX look-up has no server to ask.
        file.write("# no name servers\n");
        file.close();
        // The module reads this path, and ResetDnsInfo drops what it read before.
        modMXQuery::SetResolvConfPath(resolvConf);
        modMXQuery::ResetDnsInfo();
        RecordingClient client;
        client.mail.setSMTPHost(QString());
        const bool connected = client.mail.Connect();
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the module reading the temporary file.
        modMXQuery::SetResolvConfPath(QStringLiteral("/etc/resolv.conf"));
        modMXQuery::ResetDnsInfo();
        QVERIFY(!connected);
        QCOMPARE(client.statuses.mid(0, 3),
                 (QStringList {QStringLiteral("Performing MX Query"),
                               QStringLiteral("No DNS entries found, MX Query cannot contine."), kConnecting}));
        // The host text and the socket's text make one entry, each ending in "\r\n".
        QCOMPARE(client.failures, QStringList {QStringLiteral("Nome Host non valido o mancante\r\nHost not found\r\n")});
    }

    // A refused port: the socket's own text, at once and once.
    void connectionRefused()
    {
        quint16 closedPort = 0;
        {
            Server server;
            QVERIFY(server.start());
            closedPort = server.port();
        }
        RecordingClient client(closedPort);
        // Three retries still give a single failure entry.
        client.mail.setConnectRetry(3);
        client.mail.setConnectTimeout(30);
        QVERIFY(!client.mail.Connect());
        QCOMPARE(client.failures, QStringList {QStringLiteral("Connection refused\r\n")});
        // The socket in error is closed on the way.
        QCOMPARE(client.statuses, (QStringList {kConnecting, kWaiting, kClosing, kWaiting}));
    }

    // No 235 within five seconds of AUTH LOGIN: the failure keeps the status's words and the user
    // reads why.
    void loginTimesOut()
    {
        Server server;
        QVERIFY(server.start());
        // The client sends AUTH LOGIN after this EHLO reply, and no answer ever comes.
        server.setScript({Server::reply("220 hi"), Server::reply("250 AUTH LOGIN"), Server::silent()});
        RecordingClient client(server.port());
        client.mail.setUseAuthentication(true);
        QVERIFY(!client.mail.Connect());
        // The two statuses before the last one: the login attempt and its failure.
        QCOMPARE(client.statuses.mid(client.statuses.size() - 3, 2), (QStringList {kLoginSent, kLoginFailed}));
        QCOMPARE(client.failures, QStringList {kLoginFailed + "\r\n"});
        // FailureInWords puts the explanation in front of the stored failure text.
        QCOMPARE(client.mail.FailureInWords(),
                 "Il server SMTP non ha confermato l'accesso con il nome utente e la password impostati entro 5 "
                 "secondi: " + kLoginFailed + "\r\n");
    }

    // The stop flag set by a handler that runs inside a wait ends the connection as interrupted.
    void stopFlagFromHandler()
    {
        Server server;
        QVERIFY(server.start());
        // The server never greets, so without the flag Connect would wait for the time-out.
        server.setScript({Server::silent()});
        RecordingClient client(server.port());
        client.mail.setConnectTimeout(60);
        // The handler runs inside the client's wait, when it announces that it is waiting; the
        // wait must notice the flag and stop.
        connect(&client.mail, &clsSendMail::Status, this, [&](const QString &text) {
            if (text == kWaiting)
                client.mail.pbExitImmediately = true;
        });
        QVERIFY(!client.mail.Connect());
        // An interrupted attempt reports its own text, not the time-out text.
        QCOMPARE(client.failures, QStringList {QStringLiteral("Invio interrotto\r\n")});
    }

    // The pending list: texts are held once (without regard to case), reported in order, then gone.
    void sendFailReportsOnce()
    {
        RecordingClient client;
        client.mail.AddError(QStringLiteral("Primo"));
        client.mail.AddError(QStringLiteral("Secondo"));
        // Differs from "Primo" only in case, so it is dropped.
        client.mail.AddError(QStringLiteral("PRIMO"));
        // One report with both texts, each ending in "\r\n", in the order they were added.
        client.mail.SendFail();
        QCOMPARE(client.failures, QStringList {QStringLiteral("Primo\r\nSecondo\r\n")});
        QVERIFY(client.mail.PendingErrors().isEmpty());
        QVERIFY(client.mail.pbExitImmediately);
        // The client never connected, so SendFail emits no closing status.
        QVERIFY(client.statuses.isEmpty());   // a closed socket is not closed again
    }

    // Two objects, two sockets: releasing one leaves the other's session running.
    void objectsOwnTheirSockets()
    {
        Server server;
        QVERIFY(server.start());
        server.setScript({Server::reply("220 hi"), Server::reply("250 ok")});
        // On the heap so it can be destroyed mid-test; its destruction sends QUIT on its own
        // connection.
        auto first = std::make_unique<RecordingClient>(server.port());
        RecordingClient second(server.port());
        QVERIFY(first->mail.Connect());
        QVERIFY(second.mail.Connect());
        QCOMPARE(server.connectionCount(), 2);
        first.reset();
        QTRY_VERIFY(!server.isOpen(0));
        QVERIFY(server.units(0).endsWith("QUIT\r\n"));
        // The second client's connection stays open after the first one is released.
        QVERIFY(server.isOpen(1));
        second.statuses.clear();
        // Still connected: Connect returns true without any status.
        QVERIFY(second.mail.Connect());
        QVERIFY(second.statuses.isEmpty());
        second.mail.Disconnect();
        QCOMPARE(server.units(1).last(), QByteArray("QUIT\r\n"));
    }

    // STARTTLS before the login, checked against the trusted certificates; nothing of the
    // login in clear, and what the first EHLO reply advertised is forgotten.
    void startTls_data()
    {
        QTest::addColumn<QByteArray>("secondEhlo");
        QTest::addColumn<bool>("logsIn");
        QTest::newRow("login after the upgrade") << QByteArray("250-mail\r\n250 AUTH PLAIN LOGIN") << true;
        QTest::newRow("login offered only in clear") << QByteArray("250-mail\r\n250 AUTH PLAIN") << false;
    }
    void startTls()
    {
        QFETCH(QByteArray, secondEhlo);
        QFETCH(bool, logsIn);
        if (!QSslSocket::supportsSsl())
            QFAIL("Qt has no TLS support here: STARTTLS cannot be tested");
        if (m_certificate.certificate.isNull())
            QFAIL(qPrintable(m_certificateError));
        TrustedCertificate trust(m_certificate.certificate);
        Server server;
        QVERIFY(server.start());
        server.setIdentity(m_certificate.certificate, m_certificate.key);
        // The first EHLO reply offers STARTTLS and LOGIN. After the handshake a second EHLO is
        // sent, and only its reply decides whether the client logs in.
        server.setScript({Server::reply("220 hi"), Server::reply("250-mail\r\n250-STARTTLS\r\n250 AUTH LOGIN"),
                          Server::startTls(), Server::reply(secondEhlo), Server::reply(kUserChallenge),
                          Server::reply(kPassChallenge), Server::reply("235 ok")});
        RecordingClient client(server.port());
        client.mail.setUseAuthentication(true);
        client.mail.setUsername(QStringLiteral("user"));
        client.mail.setPassword(QStringLiteral("pw"));
        QVERIFY(client.mail.Connect());
        QVERIFY(client.failures.isEmpty());
        QVERIFY(server.handshakeDone(0));
        // Only EHLO and STARTTLS travel in clear.
        QCOMPARE(server.receivedInClear(0), QByteArray("EHLO example.com\r\nSTARTTLS\r\n"));
        const QByteArray login = "AUTH LOGIN\r\ndXNlcg==\r\ncHc=\r\n";
        // After the upgrade the session restarts with EHLO; the login follows only if the second
        // reply offers LOGIN.
        QCOMPARE(server.receivedEncrypted(0), "EHLO example.com\r\n" + (logsIn ? login : QByteArray()));
        QCOMPARE(client.statuses.last(), logsIn ? kLoginOk : kNoLogin);

        // The next connection starts in clear again.
        client.mail.Disconnect();
        // The new script serves the second connection, which uses HELO in clear since
        // authentication is now off.
        server.setScript({Server::reply("220 hi"), Server::reply("250 mail")});
        client.mail.setUseAuthentication(false);
        QVERIFY(client.mail.Connect());
        // Nothing of the upgrade carries over to the second connection.
        QCOMPARE(server.receivedInClear(1), QByteArray("HELO example.com\r\n"));
    }

    // An upgrade that fails ends the connection without a word of the login, never in clear.
    void startTlsRefused_data()
    {
        QTest::addColumn<bool>("offerTls");
        QTest::addColumn<QString>("reason");
        // No TrustedCertificate here, so the client rejects the self-signed certificate and the
        // socket's text becomes the reason.
        QTest::newRow("untrusted certificate") << true << QStringLiteral("The certificate is self-signed, and untrusted");
        // The server answers STARTTLS with 454; the text after the code is the reason.
        QTest::newRow("server refuses") << false << QStringLiteral("4.7.0 TLS not available");
    }
    void startTlsRefused()
    {
        QFETCH(bool, offerTls);
        QFETCH(QString, reason);
        if (!QSslSocket::supportsSsl())
            QFAIL("Qt has no TLS support here: STARTTLS cannot be tested");
        if (m_certificate.certificate.isNull())
            QFAIL(qPrintable(m_certificateError));
        Server server;
        QVERIFY(server.start());
        server.setIdentity(m_certificate.certificate, m_certificate.key);
        // A challenge waits after the upgrade step; a client that went on would answer it.
        server.setScript({Server::reply("220 hi"), Server::reply("250-mail\r\n250-STARTTLS\r\n250 AUTH LOGIN"),
                          offerTls ? Server::startTls() : Server::reply("454 " + reason.toLatin1()),
                          Server::reply(kUserChallenge)});
        RecordingClient client(server.port());
        client.mail.setUseAuthentication(true);
        client.mail.setUsername(QStringLiteral("user"));
        client.mail.setPassword(QStringLiteral("pw"));
        QVERIFY(!client.mail.Connect());
        QCOMPARE(client.failures.size(), 1);
        QCOMPARE(client.failures.first(), kTlsFailed + reason + "\r\n");
        // Neither AUTH nor the encoded name ever reaches the server.
        QVERIFY(!server.received(0).contains("AUTH"));
        QVERIFY(!server.received(0).contains("dXNlcg=="));
        // No bytes were received after a handshake.
        QVERIFY(server.receivedEncrypted(0).isEmpty());
    }
};

QV_TEST(TestclsSendMailSession)
#include "tst_clsSendMailSession.moc"
