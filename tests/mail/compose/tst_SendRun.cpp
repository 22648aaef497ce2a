// The bulk run against a scripted SMTP peer: what each recipient gets, what the log and the
// progress window show, failures that skip one message (time-out, dropped connection, refusal)
// while the run goes on over a new connection, and Stop between messages and during the pause.
#include "QvTest.h"
#include "ScriptedSmtpServer.h"
#include "SendFixture.h"
#include "mail/compose/RecipientEntry.h"
#include "mail/compose/SendRun.h"
#include "mail/transport/clsSendMail.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

using namespace SendTest;
using Server = ScriptedSmtpServer;

namespace {

// Each call opens its own archive connection, runs the statement and returns the first column of
// the first row, or an invalid QVariant when no row comes back.
QVariant ArchiveQueryValue(const QString &sql)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql);
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

// Drives SendRun against a ScriptedSmtpServer. init gives each test a fresh Env, peer and
// contacts. cleanup fails a test that showed any message box it had not announced through boxes.
class TestSendRun : public QObject
{
    Q_OBJECT

    std::optional<Env> m_env;
    std::optional<ScriptedPeer> m_peer;
    // The four entries built in init for Anna, Bruno, Carla and Dario, in that order; tests pick
    // recipients from them by index.
    QStringList m_entries;

    FakeHost &host() { return m_env->host; }
    RecordingProgressView &view() { return *host().view; }
    QStringList log() { return LogLines(host().logFile); }

    // OpenProgress must come first because the run reports into the host's progress view. A new
    // SendRun is built for each call, so nothing carries over between two runs of one test. quick
    // selects SendBcc instead of SendEmail.
    bool run(bool quick = false)
    {
        host().OpenProgress();
        SendRun run(m_peer->mail, host());
        return quick ? run.SendBcc() : run.SendEmail();
    }

private Q_SLOTS:
    void init()
    {
        m_env.emplace();
        m_peer.emplace();
        // A peer that failed to start listening would make every script below meaningless, so the
        // test stops here.
        QVERIFY(m_peer->started);
        m_entries.clear();
        const QStringList names {"Anna", "Bruno", "Carla", "Dario"};
        for (const QString &name : names) {
            const QString address = name.toLower() + QStringLiteral("@example.com");
            m_entries << RecipientEntry::Make(address, AddContact(address, name, QStringLiteral("Rossi")));
        }
        // By default only the first three entries are sent; Dario is reached only where a test
        // widens the list.
        host().recipients = m_entries.mid(0, 3);
    }
    void cleanup()
    {
        m_peer.reset();
        // Any box left in unexpected() fails the test that has just run.
        QCOMPARE(m_env->boxes.unexpected(), QStringList());
        m_env.reset();
    }

    void everyRecipientGetsOwnMessageOverOneConnection()
    {
        // One scripted session that accepts three complete messages.
        m_peer->server.setScript(Session(3));
        // A blind-copy list left by an earlier quick send reaches none of these messages.
        m_peer->mail.setBccRecipient(QStringLiteral("vecchio@example.com"));
        QVERIFY(run());
        // All three messages must share a single SMTP connection.
        QCOMPARE(m_peer->server.connectionCount(), 1);
        QCOMPARE(RcptTo(m_peer->server), (QStringList {"RCPT TO: <anna@example.com>", "RCPT TO: <bruno@example.com>",
                                                  "RCPT TO: <carla@example.com>"}));
        QVERIFY(m_peer->server.received().contains("Gentile Bruno Rossi"));
        // host().sent gets each recipient whose message left, in send order, so it must equal the
        // list that was sent.
        QCOMPARE(host().sent, host().recipients);

        const QStringList lines = log();
        // Ten lines: five header lines, one line per message, FINE OPERAZIONI and the summary.
        QCOMPARE(lines.size(), 10);
        QVERIFY(lines.at(0).startsWith(QStringLiteral("REGISTRAZIONE ATTIVITA' INVIO MAIL - ")));
        QCOMPARE(lines.at(1), QStringLiteral("Quorvanta - Ver. 8.0 Build: 48-746"));
        QCOMPARE(lines.at(2), QStringLiteral("SMTP: 127.0.0.1"));
        QCOMPARE(lines.at(3), QStringLiteral("Oggetto: Offerte di giugno"));
        QCOMPARE(lines.at(4), QStringLiteral("Da: vendite@example.com"));
        for (int i = 0; i < 3; ++i)
            QVERIFY2(lines.at(5 + i).endsWith(QLatin1Char('|') + m_entries.at(i)), qPrintable(lines.at(5 + i)));
        QCOMPARE(lines.at(8), QStringLiteral("FINE OPERAZIONI"));
        QVERIFY(lines.at(9).startsWith(QStringLiteral("3 messaggi inviati in ")));

        QCOMPARE(view().barMaximum, 3);
        QCOMPARE(view().barValue, 3);
        QCOMPARE(view().caption, QStringLiteral("Invio mail: 100% completato"));
        // The progress window's time label shows the same summary text as the log's last line.
        QCOMPARE(view().time, lines.at(9));
        QCOMPARE(view().progress, QStringLiteral("Invio completato!"));
        QVERIFY(view().finished);
        QVERIFY(!view().timeLeftVisible);
        QVERIFY(view().status.contains(QStringLiteral("Trasmissione Completata...")));
        QVERIFY(view().timers.isEmpty() || view().timers.last().isEmpty());
    }

    // A contact gone since the expansion gets empty merge values, never the previous recipient's.
    void missingContactGetsNoOneElsesData()
    {
        m_peer->server.setScript(Session(2));
        // Contact id 9999 does not exist, so the second message has no data to merge.
        host().recipients = {m_entries.at(0), QStringLiteral("ghost@example.com|9999")};
        QVERIFY(run());
        const QList<QByteArray> units = m_peer->server.units(0);
        QList<QByteArray> data;
        // The i + 1 bound keeps units.at(i + 1) in range. The unit after each DATA command is that
        // message's content.
        for (qsizetype i = 0; i + 1 < units.size(); ++i)
            if (units.at(i) == "DATA\r\n")
                data << units.at(i + 1);
        QCOMPARE(data.size(), 2);
        QVERIFY(data.at(0).contains("Gentile Anna Rossi"));
        // The salutation line is still written, but nothing follows "Gentile ".
        QVERIFY(data.at(1).contains("\r\nGentile "));
        QVERIFY(!data.at(1).contains("Anna"));
        QVERIFY(!data.at(1).contains("Rossi"));
    }

    void secondRunStartsANewLog()
    {
        m_peer->server.setScript(Session(3));
        QVERIFY(run());
        host().sent.clear();
        // The second run sends to Dario alone, under a new subject.
        host().recipients = m_entries.mid(3);
        host().subject = QStringLiteral("Secondo invio");
        QVERIFY(run());
        const QStringList lines = log();
        // Eight lines: five header lines, one message, FINE OPERAZIONI and the summary. None of
        // the first run's ten lines remain, so the log is rewritten rather than appended to.
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.at(3), QStringLiteral("Oggetto: Secondo invio"));
        QVERIFY(lines.at(5).endsWith(m_entries.at(3)));
    }

    // One message fails in each way; the run logs it, goes on over a new connection and ends
    // with the errors line. Only the messages that left count as sent.
    void failedMessageIsSkipped_data()
    {
        // One script per connection: the first fails on Bruno, the second delivers Carla.
        QTest::addColumn<QList<QList<Server::Step>>>("scripts");
        QTest::addColumn<QString>("explanation");
        const QList<Server::Step> second = Session(1);
        // Session(1) delivers Anna. Bruno's MAIL FROM then gets 250 and his RCPT TO gets 550.
        QTest::newRow("server refuses the recipient")
            << QList<QList<Server::Step>> {Session(1) << Server::reply("250 Ok") << Server::reply("550 5.1.1 unknown"),
                                           second}
            << "Il server SMTP ha rifiutato il destinatario <bruno@example.com>: 5.1.1 unknown";
        // The server accepts MAIL, RCPT and DATA (354) and then says nothing, so the client's
        // message time-out must fire.
        QTest::newRow("time-out after the data")
            << QList<QList<Server::Step>> {Session(1) << Server::reply("250 Ok") << Server::reply("250 Ok")
                                                      << Server::reply("354 go") << Server::silent(),
                                           second}
            << "Errore di Timeout";
        // The server closes the connection while the message data is still arriving.
        QTest::newRow("connection dropped in the data")
            << QList<QList<Server::Step>> {Session(1) << Server::reply("250 Ok") << Server::reply("250 Ok")
                                                      << Server::dropInData(10),
                                           second}
            << "Connessione con il server SMTP interrotta: The remote host closed the connection";
    }
    void failedMessageIsSkipped()
    {
        QFETCH(QList<QList<Server::Step>>, scripts);
        QFETCH(QString, explanation);
        m_peer->server.setScripts(scripts);
        // A run with any failed message returns false, even though it went on to the end.
        QVERIFY(!run());
        // The second connection is the one the client opens again after the failure, and it
        // carries Carla.
        QCOMPARE(m_peer->server.connectionCount(), 2);
        QCOMPARE(host().sent, (QStringList {m_entries.at(0), m_entries.at(2)}));

        const QStringList lines = log();
        QVERIFY(lines.at(5).endsWith(m_entries.at(0)));
        QVERIFY2(lines.at(6).startsWith(QStringLiteral("ERRORE:") + explanation), qPrintable(lines.at(6)));
        // The client's explanation ends with CR LF: the time and the entry start the next line.
        QVERIFY2(lines.at(7).endsWith(QLatin1Char('|') + m_entries.at(1)), qPrintable(lines.at(7)));
        QVERIFY(lines.at(8).endsWith(QStringLiteral("|Riprendo invio mail")));
        QVERIFY(lines.at(9).endsWith(m_entries.at(2)));
        QCOMPARE(lines.at(10), QStringLiteral("FINE OPERAZIONI"));
        QVERIFY(lines.at(11).startsWith(QStringLiteral("2 messaggi inviati in ")));
        QCOMPARE(lines.at(12), QStringLiteral("Invio completato con errori!"));
        QCOMPARE(view().errors, QStringLiteral("Errori durante l'invio - alla conclusione è possibile verificare il log"));
        QCOMPARE(view().progress, QStringLiteral("Invio completato con errori!"));
        // The bar still reaches 3: the failed message counts as progress, although it is not in
        // sent.
        QCOMPARE(view().barValue, 3);
    }

    void stopBetweenMessagesSendsNoMore()
    {
        m_peer->server.setScript(Session(3));
        host().recipients = m_entries;
        int delivered = 0;
        // Aborts after the second delivery. The run has to notice the flag before it starts a
        // third message.
        connect(&m_peer->mail, &clsSendMail::SendSuccesful, this, [&] {
            if (++delivered == 2)
                host().aborted = true;
        });
        // Queues the OK answer for the cancellation box that the run shows.
        m_env->boxes.answer(vbOK);
        QVERIFY(!run());
        QCOMPARE(RcptTo(m_peer->server).size(), 2);
        QCOMPARE(host().sent, m_entries.mid(0, 2));
        QCOMPARE(m_env->boxes.texts(), QStringList {"Invio annullato dall'utente!"});
        const QStringList lines = log();
        // Nine lines: five header lines, two messages, the stop line, and the empty string left
        // after the stop line's own break.
        QCOMPARE(lines.size(), 9);
        QVERIFY(lines.at(7).endsWith(QStringLiteral("|Invio annullato dall'utente")));
        QCOMPARE(lines.at(8), QString());   // the stop line ends with its own line break
    }

    void stopDuringThePauseSendsNothingMore()
    {
        m_peer->server.setScript(Session(3));
        host().pause = 2;
        // Fires 300 ms into a two-unit pause. No RCPT reaches the server, so this pause comes
        // before the first message.
        QTimer::singleShot(300, this, [&] { host().aborted = true; });
        m_env->boxes.answer(vbOK);
        QVERIFY(!run());
        QCOMPARE(RcptTo(m_peer->server).size(), 0);
        QVERIFY(host().sent.isEmpty());
        // The view recorded timer text, so the pause did run before the stop.
        QVERIFY(!view().timers.isEmpty());
        // The cancellation line follows the header directly, with no message line before it.
        QVERIFY(log().at(5).endsWith(QStringLiteral("|Invio annullato dall'utente")));
    }

    // The header block, then why: the client's explanation, with the time on the next line.
    void connectionThatDoesNotOpenEndsTheRun()
    {
        m_peer->mail.setSMTPPort(1);   // nothing listens there
        // The SendRun is built before OpenProgress here, the reverse of the order run() uses.
        SendRun sendRun(m_peer->mail, host());
        host().OpenProgress();
        QVERIFY(!sendRun.SendEmail());
        const QStringList lines = log();
        QCOMPARE(lines.size(), 7);
        QVERIFY2(lines.at(5).startsWith(QStringLiteral("ERRORE:Impossibile collegarsi al server SMTP 127.0.0.1:1: ")),
                 qPrintable(lines.at(5)));
        QVERIFY(lines.at(6).startsWith(QLatin1Char('|')));
        // failures() holds the error without its seven-character "ERRORE:" prefix.
        QCOMPARE(sendRun.failures(), QStringList {lines.at(5).mid(7)});
        QVERIFY(host().sent.isEmpty());
        QVERIFY(view().status.contains(QStringLiteral("Connessione al Server in corso...")));
    }

    // Each message's row is in the archive file the moment the server took it, with the
    // message's last-send date from the first one on: another connection reads them mid-run.
    // The archive is back to its one file afterwards.
    void historyIsWrittenAsMessagesLeave()
    {
        m_peer->server.setScript(Session(3));
        const QString path = m_env->dir.archivePath();
        // Reads through a separate QSQLITE connection named "reader", so it sees only what has
        // been committed to the file. The inner block destroys the QSqlDatabase handle before
        // removeDatabase; a handle still alive at that call makes Qt warn that the connection is
        // in use.
        const auto committed = [&path](const QString &sql) {
            QVariant value;
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
                other.setDatabaseName(path);
                if (other.open()) {
                    QSqlQuery q(other);
                    if (q.exec(sql) && q.next())
                        value = q.value(0);
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("reader"));
            return value;
        };
        const qint64 emailId = ArchiveInsert(ArchiveConnection(), QStringLiteral("INSERT INTO tab_email (subject) VALUES ('x')"));
        host().emailId = emailId;
        QList<int> seen;
        QVariant lastSend;
        // At each SendSuccesful, counts the history rows; at the second, also reads the message's
        // lastSend.
        connect(&m_peer->mail, &clsSendMail::SendSuccesful, this, [&] {
            seen << committed(QStringLiteral("SELECT count(*) FROM tab_eMailContact")).toInt();
            if (seen.size() == 2)
                lastSend = committed(QStringLiteral("SELECT lastSend FROM tab_email WHERE emailID = %1").arg(emailId));
        });
        QVERIFY(run());
        // {0, 1, 2}: when the signal for message n fires, n - 1 rows are committed, so each row is
        // written after its signal. The lastSend read at the second signal is therefore already
        // set by the first message's commit.
        QCOMPARE(seen, (QList<int> {0, 1, 2}));
        QVERIFY(!lastSend.isNull());
        QCOMPARE(committed(QStringLiteral("SELECT count(*) FROM tab_eMailContact")).toInt(), 3);
        // The journal mode must be back to delete, with no -wal file left beside the archive.
        QCOMPARE(ArchiveQueryValue(QStringLiteral("PRAGMA journal_mode")), QVariant(QStringLiteral("delete")));
        QVERIFY(!QFile::exists(m_env->dir.archivePath() + QStringLiteral("-wal")));
    }

    void unwritableLogIsAnErrorOfTheRun()
    {
        // The log path names a directory, created on the next line, so the log cannot be opened as
        // a file.
        host().logFile = m_env->dir.file(QStringLiteral("cartella"));
        QVERIFY(QDir(m_env->dir.path()).mkdir(QStringLiteral("cartella")));
        m_env->boxes.answer(vbOK);
        QVERIFY(!run());
        QCOMPARE(m_env->boxes.boxes().size(), 1);
        QVERIFY(m_env->boxes.boxes().at(0).text.startsWith(QStringLiteral("Error in SendEmail: ")));
        // The failure comes before any connection is made, so the log is opened before connecting.
        QCOMPARE(m_peer->server.connectionCount(), 0);
    }

    void timeLeft_data()
    {
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("text");
        // Cases: 10 s for one of four means 10 s each for three left, giving " secondi 30". 100 s
        // gives 300 s, shown as " minuti 5". 20 s gives exactly 60 s, which is already " minuti
        // 1".
        QTest::newRow("10 s for 1 of 4") << 10 << 4 << 1 << " secondi 30";
        QTest::newRow("100 s for 1 of 4") << 100 << 4 << 1 << " minuti 5";
        QTest::newRow("just a minute") << 20 << 4 << 1 << " minuti 1";
        QTest::newRow("last one") << 7 << 3 << 3 << " secondi 0";
        // 1 s for two of three leaves 0.5 s, which must come out as 0.
        QTest::newRow("half rounds to even") << 1 << 3 << 2 << " secondi 0";
        // 90 s for one of two leaves 90 s = 1.5 minutes, which must come out as 2.
        QTest::newRow("minutes half away from zero") << 90 << 2 << 1 << " minuti 2";
    }
    void timeLeft()
    {
        QFETCH(int, elapsed);
        QFETCH(int, total);
        QFETCH(int, sent);
        QFETCH(QString, text);
        QCOMPARE(SendRun::TimeLeftText(elapsed, total, sent), text);
    }
};

QV_TEST(TestSendRun)
#include "tst_SendRun.moc"
