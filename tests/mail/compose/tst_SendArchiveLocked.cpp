// A campaign while another program (the sqlite3 shell) holds the archive's write lock for longer
// than a statement waits for it, against Debian's aiosmtpd: the run waits for the archive, says
// so in its status list, and every message the server took has its history row, once, by the
// time the run reports its end; a Stop pressed meanwhile ends the run only after that. Through
// the whole wait, at the first delivery and the quick send too, the windows' events keep coming:
// a timer ticks on time, so the window paints and Stop answers.
#include "QvTest.h"
#include "SendFixture.h"
#include "ShellLock.h"
#include "SmtpSink.h"
#include "mail/compose/SendCommand.h"
#include "mail/transport/clsSendMail.h"
#include "platform/Archive.h"
#include "settings/modQuorvantaSettings.h"

#include <QJsonArray>
#include <QTimer>

using namespace SendTest;

namespace {

const QString kWaiting =
    QStringLiteral("Archivio bloccato da un altro programma: attendo di poter registrare i messaggi inviati...");
const QString kFree = QStringLiteral("Archivio di nuovo disponibile: messaggi inviati registrati.");
constexpr int kRecipients = 6;
// Well past the time a statement waits for a lock.
constexpr int kLockMs = Archive::BusyTimeoutMs + 2000;

} // namespace

class TestSendArchiveLocked : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString missing = SmtpSink::Missing(); !missing.isEmpty())
            QFAIL(qPrintable(missing));
    }

    void deliveredMessagesAreRecordedOnceTheLockGoes_data()
    {
        QTest::addColumn<int>("lockAfter");   // messages delivered before the lock; 0: before the run
        QTest::addColumn<bool>("quick");
        QTest::addColumn<bool>("stop");       // Stop pressed while the run waits for the archive

        QTest::newRow("lock during the run") << 2 << false << false;
        QTest::newRow("lock during the run, Stop meanwhile") << 2 << false << true;
        QTest::newRow("lock before the first message") << 0 << false << false;
        QTest::newRow("quick send, lock before it") << 0 << true << false;
    }
    void deliveredMessagesAreRecordedOnceTheLockGoes()
    {
        QFETCH(int, lockAfter);
        QFETCH(bool, quick);
        QFETCH(bool, stop);

        Env env;
        QList<qint64> ids;
        for (int i = 1; i <= kRecipients; ++i)
            ids << AddContact(QStringLiteral("socio%1@example.org").arg(i), QStringLiteral("Socio%1").arg(i));
        AddList(QStringLiteral("Soci"), ids);
        SmtpSink sink;
        QVERIFY(sink.ready);
        clsSendMail mail;
        mail.setConnectRetry(1);
        mail.setConnectTimeout(2);
        mail.setMessageTimeout(5);
        mail.setSMTPPort(sink.port);
        gstrSmtpServer = QStringLiteral("127.0.0.1");
        FakeHost &host = env.host;
        host.to = QStringLiteral("Soci");
        host.quick = quick;
        host.bccName = QStringLiteral("Ufficio Vendite");
        host.bccEmail = QStringLiteral("vendite@example.com");
        host.body = QStringLiteral("Le nostre offerte.");

        TimedShellLock lock;
        QObject timers;   // goes first: the stop below never outlives the test
        bool locked = false;
        const auto takeLock = [&] {
            QVERIFY(lock.take(Archive::Path(), kLockMs));
            locked = true;
            if (stop)
                QTimer::singleShot(Archive::BusyTimeoutMs + 1000, &timers, [&] { host.aborted = true; });
        };
        int delivered = 0;
        connect(&mail, &clsSendMail::SendSuccesful, this, [&] {
            if (++delivered == lockAfter)
                takeLock();
        });
        if (lockAfter == 0)
            takeLock();
        env.boxes.answer(vbYes);
        if (stop) {
            env.boxes.answer(vbOK);
            env.boxes.answer(vbOK);
        }
        SendCommand::Run(host, mail);
        QVERIFY(locked);

        QStringList sent;
        for (int n = 1; n <= sink.count(); ++n)
            for (const QJsonValue &to : sink.message(n)[QStringLiteral("rcptTos")].toArray())
                if (to.toString() != host.bccEmail)
                    sent << to.toString();
        QStringList recorded;
        for (const QString &row : History())
            recorded << row.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(recorded, sent);
        QCOMPARE(env.boxes.unexpected(), QStringList());
        if (stop) {
            QVERIFY2(sent.size() < kRecipients, qPrintable(sent.join(u' ')));
            QCOMPARE(env.boxes.texts().mid(1).value(0), QStringLiteral("Invio annullato dall'utente!"));
        } else {
            QCOMPARE(sent.size(), kRecipients);
            QCOMPARE(env.boxes.texts().size(), 1);
            QVERIFY(host.result);
        }
        // A statement waiting for the lock in the program's own thread stops the loop for its
        // whole busy timeout.
        const qint64 longestGap = lock.longestGap();
        QVERIFY2(longestGap < Archive::BusyTimeoutMs / 2, qPrintable(QStringLiteral("%1 ms without events").arg(longestGap)));
        const QStringList &status = host.view->status;
        const qsizetype waiting = status.indexOf(kWaiting);
        QVERIFY2(waiting >= 0, qPrintable(status.join(u'\n')));
        QVERIFY2(status.indexOf(kFree, waiting) > waiting, qPrintable(status.join(u'\n')));
    }
};

QV_TEST(TestSendArchiveLocked)
#include "tst_SendArchiveLocked.moc"
