// Every way a run can fail says why: the client's explanation, in Italian, in the log's ERRORE
// line and in the error box (a refused blind-copy address named), the status list never left at
// a step that did not end, and no password, plain or as the login sent it, anywhere.
#include "QvTest.h"
#include "ScriptedSmtpServer.h"
#include "SendFixture.h"
#include "TestCertificate.h"
#include "mail/compose/RecipientEntry.h"
#include "mail/compose/SendCommand.h"
#include "platform/QtTranslations.h"
#include "settings/modQuorvantaSettings.h"

#include <QSslSocket>
#include <QTranslator>

using namespace SendTest;
using Server = ScriptedSmtpServer;

namespace {

// The password set for the run. Every test checks that neither this text nor its Base64 form
// appears in the log, the box or the status list.
const QString kPassword = QStringLiteral("s3greta!");
// Replies the scripted server sends after AUTH LOGIN, one per login step, in script order.
const QByteArray kUserChallenge = "334 VXNlcm5hbWU6";
const QByteArray kPassChallenge = "334 UGFzc3dvcmQ6";
// A multi-line EHLO reply: the "250-" lines continue it and "250 AUTH LOGIN" ends it. It
// advertises STARTTLS so the client upgrades before logging in.
const QByteArray kOffersTls = "250-mail\r\n250-STARTTLS\r\n250 AUTH LOGIN";
// Every failure box is expected to begin with this text.
const QString kFailed = QStringLiteral("Si sono verificati errori durante la spedizione. \r\n");

// How each row's peer behaves. ClosedPort closes the server after taking its port. Trusted
// installs trust in the test certificate for the run, while Untrusted leaves the certificate
// unknown to the client.
enum Peer { Scripted, ClosedPort, Untrusted, Trusted };

} // namespace

class TestSendFailures : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTranslator> m_italian;
    TestCertificate m_certificate;

private Q_SLOTS:
    // Stops the whole suite early if the Italian Qt catalogue, TLS support or the test certificate
    // is missing, because several expected texts depend on them.
    void initTestCase()
    {
        // The program speaks Italian through Qt's own catalogue too: the socket's words.
        m_italian.reset(QtTranslations::InstallItalian());
        QVERIFY2(m_italian, "Qt's Italian catalogue (qt6-translations-l10n) is missing");
        QVERIFY2(QSslSocket::supportsSsl(), "Qt has no TLS support here: STARTTLS cannot be tested");
        QString error;
        QVERIFY2(m_certificate.make(&error), qPrintable(error));
    }
    void cleanupTestCase() { m_italian.reset(); }

    void failureSaysWhy_data()
    {
        QTest::addColumn<int>("peer");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("quick");
        QTest::addColumn<bool>("login");
        QTest::addColumn<QList<Server::Step>>("script");
        // Every part listed here must appear both in the error box and in the single ERRORE line
        // of the log.
        QTest::addColumn<QStringList>("why");   // what the box and the log's ERRORE line say

        const QList<Server::Step> greeted {Server::reply("220 hi"), Server::reply("250 mail")};
        // The socket's own Italian text follows the host and port, so the row checks the two parts
        // separately.
        QTest::newRow("connection refused") << int(ClosedPort) << "127.0.0.1" << false << false << QList<Server::Step>()
                                            << QStringList {"Impossibile collegarsi al server SMTP 127.0.0.1:",
                                                            "Connessione rifiutata"};
        QTest::newRow("greeting refused") << int(Scripted) << "127.0.0.1" << false << false
                                          << QList<Server::Step> {Server::reply("554 5.3.2 busy")}
                                          << QStringList {"Il server SMTP ha rifiutato la connessione: 5.3.2 busy"};
        QTest::newRow("STARTTLS, untrusted certificate")
            << int(Untrusted) << "127.0.0.1" << false << true
            << QList<Server::Step> {Server::reply("220 hi"), Server::reply(kOffersTls), Server::startTls()}
            << QStringList {"Connessione sicura (STARTTLS) non riuscita: ", "auto-firmato"};
        // The certificate is trusted here, but the client connects to "localhost". The failure is
        // expected to mention the name rather than self-signing.
        QTest::newRow("STARTTLS, certificate of another host")
            << int(Trusted) << "localhost" << false << true
            << QList<Server::Step> {Server::reply("220 hi"), Server::reply(kOffersTls), Server::startTls()}
            << QStringList {"Connessione sicura (STARTTLS) non riuscita: ", "nome"};
        // The server quotes what it refused: the password's Base64 never reaches the user.
        QTest::newRow("login refused")
            << int(Scripted) << "127.0.0.1" << false << true
            << QList<Server::Step> {Server::reply("220 hi"), Server::reply("250-mail\r\n250 AUTH LOGIN"),
                                    Server::reply(kUserChallenge), Server::reply(kPassChallenge),
                                    Server::reply("535 5.7.8 " + kPassword.toLatin1().toBase64() + " refused")}
            << QStringList {"Il server SMTP ha rifiutato l'accesso con il nome utente e la password impostati: 5.7.8 *** refused"};
        // No answer to AUTH within the client's 5 seconds: the status's words, and why.
        QTest::newRow("login never confirmed")
            << int(Scripted) << "127.0.0.1" << false << true
            << QList<Server::Step> {Server::reply("220 hi"), Server::reply("250-mail\r\n250 AUTH LOGIN")}
            << QStringList {"Host Login Failed!",
                            "Il server SMTP non ha confermato l'accesso con il nome utente e la password impostati entro 5 secondi"};
        QTest::newRow("recipient refused")
            << int(Scripted) << "127.0.0.1" << false << false
            << (QList<Server::Step>(greeted) << Server::reply("250 ok") << Server::reply("550 5.1.1 unknown"))
            << QStringList {"Il server SMTP ha rifiutato il destinatario <anna@example.com>: 5.1.1 unknown"};
        // Quick send: the three 250s answer MAIL FROM, the blind copy and anna, and the 550
        // answers bruno. The refused address is named in the box.
        QTest::newRow("blind-copy address refused")
            << int(Scripted) << "127.0.0.1" << true << false
            << (QList<Server::Step>(greeted) << Server::reply("250 ok") << Server::reply("250 ok") << Server::reply("250 ok")
                        << Server::reply("550 5.1.1 unknown"))
            << QStringList {"Il server SMTP ha rifiutato il destinatario <bruno@example.com>: 5.1.1 unknown"};
        // The server drops the connection while the message data is arriving. The expected text
        // includes the socket's Italian reason.
        QTest::newRow("connection dropped during the data")
            << int(Scripted) << "127.0.0.1" << false << false
            << (QList<Server::Step>(greeted) << Server::reply("250 ok") << Server::reply("250 ok") << Server::dropInData(10))
            << QStringList {"Connessione con il server SMTP interrotta: ", "host remoto ha chiuso la connessione"};
    }
    void failureSaysWhy()
    {
        QFETCH(int, peer);
        QFETCH(QString, host);
        QFETCH(bool, quick);
        QFETCH(bool, login);
        QFETCH(QList<Server::Step>, script);
        QFETCH(QStringList, why);

        Env env;
        const qint64 anna = AddContact(QStringLiteral("anna@example.com"), QStringLiteral("Anna"));
        const qint64 bruno = AddContact(QStringLiteral("bruno@example.com"), QStringLiteral("Bruno"));
        // Only the quick send needs a second member, so that a blind-copy address can be refused.
        AddList(QStringLiteral("Clienti"), quick ? QList<qint64> {anna, bruno} : QList<qint64> {anna});
        // Kept in an optional so the trust lasts until the end of the test and covers the whole
        // run.
        std::optional<TrustedCertificate> trust;
        if (peer == Trusted)
            trust.emplace(m_certificate.certificate);
        Server server;
        QVERIFY(server.start());
        server.setIdentity(m_certificate.certificate, m_certificate.key);
        server.setScript(script);
        const quint16 port = server.port();
        // The port is kept after the server closes, so the client's connection is refused.
        if (peer == ClosedPort)
            server.close();

        clsSendMail mail;
        mail.setConnectRetry(1);
        mail.setConnectTimeout(2);
        mail.setMessageTimeout(2);
        mail.setSMTPPort(port);
        gstrSmtpServer = host;
        gstrSmtpUser = QStringLiteral("vendite");
        gstrSmtpPassword = kPassword;
        FakeHost &fake = env.host;
        fake.to = QStringLiteral("Clienti");
        fake.authenticate = login;
        fake.quick = quick;
        fake.bccEmail = QStringLiteral("ufficio@example.com");
        fake.body = QStringLiteral("Le nostre offerte");
        // The confirmation and the failure box are the only two boxes expected, so exactly two
        // answers are queued.
        env.boxes.answer(vbYes);
        env.boxes.answer(vbOK);
        SendCommand::Run(fake, mail);

        QCOMPARE(env.boxes.boxes().size(), 2);
        const MsgBoxCall box = env.boxes.boxes().at(1);
        QCOMPARE(box.icon, int(vbCritical));
        QVERIFY2(box.text.startsWith(kFailed), qPrintable(box.text));
        QStringList errorLines;
        for (const QString &line : LogLines(fake.logFile))
            if (line.startsWith(QStringLiteral("ERRORE:")))
                errorLines << line;
        QCOMPARE(errorLines.size(), 1);
        for (const QString &part : why) {
            QVERIFY2(box.text.contains(part), qPrintable(box.text));
            QVERIFY2(errorLines.at(0).contains(part), qPrintable(errorLines.at(0)));
        }
        const QStringList &status = fake.view->status;
        QVERIFY(!status.isEmpty());
        // The status list must not end on the opening step. STARTTLS failures must end with their
        // own explanation.
        QVERIFY2(status.last() != QStringLiteral("Inizializzazione comunicazione..."), qPrintable(status.join(u'|')));
        if (why.at(0).startsWith(QStringLiteral("Connessione sicura")))
            QVERIFY2(status.last().startsWith(why.at(0)), qPrintable(status.last()));

        QFile log(fake.logFile);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Joins the log, the box and the status list so one check covers all three for the plain
        // and the Base64 password.
        const QString shown = QString::fromUtf8(log.readAll()) + box.text + status.join(u'\n');
        QVERIFY(!shown.contains(kPassword));
        QVERIFY(!shown.contains(QString::fromLatin1(kPassword.toLatin1().toBase64())));
        QVERIFY(History().isEmpty());
    }
};

QV_TEST(TestSendFailures)
#include "tst_SendFailures.moc"
