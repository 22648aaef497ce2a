// A send run killed midway (kill -9, as a crash or a power cut ends it) against Debian's
// aiosmtpd: the run goes on in a child process, the test kills it once the server has taken a
// number of messages, and the archive then holds the history of exactly what the server
// received, less at most the message in flight, and the message's last-send date; the send log
// has a line for every message recorded.
#include "QvTest.h"
#include "SendFixture.h"
#include "SmtpSink.h"
#include "mail/compose/RecipientExpansion.h"
#include "mail/compose/SendRun.h"
#include "mail/transport/clsSendMail.h"
#include "platform/Archive.h"
#include "platform/ArchiveTransaction.h"
#include "settings/modQuorvantaSettings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QProcess>

using namespace SendTest;

namespace {

const QString kChild = QStringLiteral("SendKilledChild");
const QString kList = QStringLiteral("Soci");
// Far more recipients than are sent before the kill: on a loaded machine the test may notice
// the twentieth message late, and the child must not have finished by then.
constexpr int kRecipients = 400;
constexpr int kKillAfter = 20;

} // namespace

// The child's side: a run over the parent's archive and sink, named in its environment. It is
// registered under a name of its own, so CTest never runs it by itself.
class SendKilledChild : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void run()
    {
        const QString archive = qEnvironmentVariable("QV_KILL_ARCHIVE");
        if (archive.isEmpty())
            QSKIP("runs only as the child of TestSendKilled");
        Archive::Open(archive);
        FakeHost host;
        host.logFile = qEnvironmentVariable("QV_KILL_LOG");
        host.emailId = qEnvironmentVariableIntValue("QV_KILL_EMAIL");
        host.OpenProgress();
        QCOMPARE(RecipientExpansion::Expand(kList, host.recipients).kind, RecipientExpansion::Result::Ok);
        clsSendMail mail;
        mail.setConnectRetry(1);
        mail.setConnectTimeout(2);
        mail.setMessageTimeout(5);
        mail.setSMTPPort(qEnvironmentVariableIntValue("QV_KILL_PORT"));
        gstrSmtpServer = QStringLiteral("127.0.0.1");
        SendRun run(mail, host);
        QVERIFY(run.SendEmail());
    }
};

static const bool kChildRegistered =
    QvTestRegistry::add("SendKilledChild", [] { return std::make_unique<SendKilledChild>(); });

class TestSendKilled : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString missing = SmtpSink::Missing(); !missing.isEmpty())
            QFAIL(qPrintable(missing));
    }

    void killedRunLeavesTheDeliveredRecorded()
    {
        Env env;
        QList<qint64> ids;
        {
            ArchiveTransaction tx {ArchiveConnection()};
            for (int i = 1; i <= kRecipients; ++i)
                ids << AddContact(QStringLiteral("socio%1@example.org").arg(i), QStringLiteral("Socio%1").arg(i));
            AddList(kList, ids);
            tx.commit();
        }
        qint64 emailId = 0;
        {
            ArchiveConnection cn;
            emailId = ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_email (subject, body) VALUES ('Offerte', 'Testo')"));
        }
        const QString archive = Archive::Path();
        Archive::Close();

        SmtpSink sink;
        QVERIFY(sink.ready);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QV_KILL_ARCHIVE"), archive);
        environment.insert(QStringLiteral("QV_KILL_LOG"), env.host.logFile);
        environment.insert(QStringLiteral("QV_KILL_EMAIL"), QString::number(emailId));
        environment.insert(QStringLiteral("QV_KILL_PORT"), QString::number(sink.port));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {kChild});
        QVERIFY(child.waitForStarted());
        const QDeadlineTimer deadline(60000);
        while (sink.count() < kKillAfter && child.state() == QProcess::Running && !deadline.hasExpired())
            QTest::qWait(1);
        QVERIFY2(sink.count() >= kKillAfter, "the child sent too few messages");
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // A message the child had wholly sent is still taken by the server after its death.
        QTest::qWait(500);

        QStringList delivered;
        for (int n = 1; n <= sink.count(); ++n)
            delivered << sink.message(n)[QStringLiteral("rcptTos")].toArray().at(0).toString();
        QVERIFY2(delivered.size() < kRecipients, "the run was not killed midway");
        Archive::Open(archive);
        QStringList recorded;
        for (const QString &row : History()) {
            QVERIFY(row.endsWith(QLatin1Char('|') + QString::number(emailId)));
            recorded << row.section(QLatin1Char('|'), 0, 0);
        }
        QVERIFY2(recorded.size() >= delivered.size() - 1,
                 qPrintable(QStringLiteral("%1 delivered, %2 recorded").arg(delivered.size()).arg(recorded.size())));
        QCOMPARE(recorded, delivered.mid(0, recorded.size()));
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT lastSend FROM tab_email WHERE emailID = ?"), {emailId});
        QVERIFY(q.next());
        QVERIFY(!q.isNull(0));

        QFile log(env.host.logFile);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logText = QString::fromUtf8(log.readAll());
        for (const QString &address : std::as_const(recorded))
            QVERIFY2(logText.contains(QLatin1Char('|') + address + QLatin1Char('|')), qPrintable(address + QStringLiteral(" is not in the log")));
    }
};

QV_TEST(TestSendKilled)
#include "tst_SendKilled.moc"
