// The main window's commands that end the program or close the archive, given while a campaign
// runs. Closing the program as a user does it (the close box or File → Esci), against Debian's
// aiosmtpd and the scripted server, with and without another program holding the archive's lock
// at that moment: the program asks whether to stop the campaign; Yes stops it as Stop does, so
// the message in flight ends, its history row is written and the server gets its QUIT, and the
// program ends within seconds with a log that says what happened; No leaves the campaign running
// and the program open. Opening another archive or compacting this one waits the same way.
#include "../mail/compose/ComposeFixture.h"
#include "../mail/compose/SendFixture.h"
#include "QvTest.h"
#include "SmtpSink.h"
#include "platform/AppExit.h"
#include "platform/Archive.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QLineEdit>
#include <QTimer>
#include <optional>

namespace {

constexpr int kRecipients = 4;
const QString kStopAndClose = QStringLiteral("È in corso l'invio di una campagna. Interromperla e chiudere?");

// A main window over a fresh archive, a stored message to the mailing list "Soci", and the
// composer open on it with its SMTP client pointed at a server on 127.0.0.1, its time-outs as the
// program sets them (a wait that hangs shows). Every box is scripted.
struct Campaign
{
    Campaign(quint16 port)
    {
        ComposeTest::Start(fx);
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_mailingList (mailingListID, name) VALUES (1, 'Soci')"));
        for (int i = 1; i <= kRecipients; ++i) {
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, firstName, email) "
                                                   "VALUES (?, 1, ?, ?)"),
                                    {i, QStringLiteral("Socio%1").arg(i), QStringLiteral("socio%1@example.org").arg(i)});
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID) VALUES (1, ?)"),
                                    {i});
        }
        ComposeTest::InsertMessage(1, QStringLiteral("Offerte"), QStringLiteral("Gentile %NOME%"), false);
        gstrSmtpServer = QStringLiteral("127.0.0.1");
        composer = ComposeTest::OpenExisting(1);
        if (!composer)
            return;
        composer->poSendMail->setSMTPPort(port);
        composer->poSendMail->setConnectRetry(1);
        composer->txtTo->setText(QStringLiteral("Soci"));
        composer->txtFrom->setText(QStringLiteral("vendite@example.com"));
        logFile = composer->strLogFile;
    }

    // Runs the send command; returns when it has ended.
    void send() { ComposeTest::Click(composer, "mnuFile", "miFileSend"); }

    std::optional<MainWindowFixture> fx;
    QPointer<frmEmail> composer;
    QString logFile;
};

} // namespace

class TestMainWindowDuringSend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        if (const QString missing = SmtpSink::Missing(); !missing.isEmpty())
            QFAIL(qPrintable(missing));
    }

    void closingDuringACampaign_data()
    {
        QTest::addColumn<bool>("scripted");   // the scripted server, else aiosmtpd
        QTest::addColumn<bool>("esci");       // File → Esci, else the window's close box
        QTest::addColumn<bool>("locked");     // another program holds the archive's lock meanwhile
        QTest::addColumn<int>("answer");      // to the question about the campaign

        QTest::newRow("aiosmtpd, close box") << false << false << false << int(vbYes);
        QTest::newRow("aiosmtpd, Esci, archive locked") << false << true << true << int(vbYes);
        QTest::newRow("scripted, close box, archive locked") << true << false << true << int(vbYes);
        QTest::newRow("scripted, Esci") << true << true << false << int(vbYes);
        QTest::newRow("campaign goes on") << false << false << false << int(vbNo);
    }
    void closingDuringACampaign()
    {
        QFETCH(bool, scripted);
        QFETCH(bool, esci);
        QFETCH(bool, locked);
        QFETCH(int, answer);

        std::optional<SmtpSink> sink;
        std::optional<ScriptedSmtpServer> server;
        if (scripted) {
            server.emplace();
            QVERIFY(server->start());
            server->setScript(SendTest::Session(kRecipients));
        } else {
            sink.emplace();
            QVERIFY(sink->ready);
        }
        Campaign run(scripted ? server->port() : sink->port);
        QVERIFY(run.composer);
        frmMain &main = *run.fx->main;
        main.show();

        QObject timers;   // goes first: no timer outlives what it uses
        std::optional<ArchiveLock> lock;
        QElapsedTimer sinceAsked;
        int delivered = 0;
        connect(run.composer->poSendMail, &clsSendMail::SendSuccesful, &timers, [&] {
            if (++delivered != 2)
                return;
            if (locked) {
                lock.emplace(run.fx->dir.archivePath(), ArchiveLock::Reserved);
                QTimer::singleShot(Archive::BusyTimeoutMs + 1500, &timers, [&] { lock.reset(); });
            }
            // The user's close arrives as the run goes on with the next message.
            QTimer::singleShot(0, &timers, [&] {
                sinceAsked.start();
                if (esci)
                    run.fx->click("mnuFile", "miFileExit");
                else
                    main.close();
            });
        });
        MsgBoxScript &boxes = run.fx->boxes;
        boxes.answer(vbYes);   // "Selezionati  4 contatti..."
        boxes.answer(vbYes);   // "Fine della sessione di lavoro? "
        boxes.answer(answer);
        run.send();
        QCOMPARE(boxes.texts().mid(1), (QStringList {"Fine della sessione di lavoro? ", kStopAndClose}));
        QCOMPARE(boxes.boxes().at(2).title, QStringLiteral("Chiusura applicazione"));
        QCOMPARE(boxes.boxes().at(2).buttons, int(vbYesNo));

        if (answer == vbNo) {
            QTest::qWait(100);
            QVERIFY(run.composer->blnSendResult);
            QVERIFY(main.isVisible());
            QVERIFY(!IsApplicationEnding());
            QVERIFY(Archive::IsOpen());
            QCOMPARE(SendTest::History().size(), kRecipients);
            QCOMPARE(boxes.unexpected(), QStringList());
            return;
        }

        // Within seconds of the question, not after the server's time-out of a minute.
        QTRY_VERIFY_WITH_TIMEOUT(IsApplicationEnding(), 5000);
        const qint64 closing = sinceAsked.elapsed() - (locked ? Archive::BusyTimeoutMs + 1500 : 0);
        QVERIFY2(closing < 15000, qPrintable(QStringLiteral("%1 ms after the question").arg(closing)));
        QVERIFY(!main.isVisible());
        QVERIFY(!Archive::IsOpen());
        QCOMPARE(boxes.boxes().size(), 3);
        QCOMPARE(boxes.unexpected(), QStringList());

        QStringList took;
        if (scripted) {
            took = SendTest::Delivered(*server);
            const int last = server->connectionCount() - 1;
            QCOMPARE(server->units(last).constLast(), QByteArray("QUIT\r\n"));
        } else {
            for (int n = 1; n <= sink->count(); ++n)
                took << sink->message(n)[QStringLiteral("rcptTos")].toArray().at(0).toString();
        }
        QVERIFY2(took.size() >= 2 && took.size() < kRecipients, qPrintable(took.join(u' ')));
        Archive::Open(run.fx->dir.archivePath());
        QStringList recorded;
        for (const QString &row : SendTest::History())
            recorded << row.section(u'|', 0, 0);
        QCOMPARE(recorded, took);

        const QStringList log = SendTest::LogLines(run.logFile);
        const QString text = log.join(u'\n');
        QVERIFY2(!text.contains(QStringLiteral("ERRORE:")), qPrintable(text));
        QVERIFY2(log.size() > 4 && log.at(log.size() - 4).endsWith(QStringLiteral("|Invio annullato dall'utente")),
                 qPrintable(text));
        QCOMPARE(log.mid(log.size() - 3), (QStringList {"", "L'invio è stato annullato dall'utente. ",
                                                        QStringLiteral("Sono state inviate %1 di %2 mail.")
                                                            .arg(took.size())
                                                            .arg(kRecipients)}));
    }

    // Apri Archivio or Compatta Archivio during a campaign: the same question; Yes stops the run,
    // and the command goes on once the run has ended, its rows in the archive it was sent from.
    void archiveCommandDuringACampaign_data()
    {
        QTest::addColumn<bool>("open");   // else compact
        QTest::newRow("Apri Archivio") << true;
        QTest::newRow("Compatta Archivio") << false;
    }
    void archiveCommandDuringACampaign()
    {
        QFETCH(bool, open);
        ScriptedSmtpServer server;
        QVERIFY(server.start());
        server.setScript(SendTest::Session(kRecipients));
        Campaign run(server.port());
        QVERIFY(run.composer);
        run.fx->main->show();
        const QString other = run.fx->dir.makeArchive(QStringLiteral("altro.QV"));
        const QString sentFrom = run.fx->dir.archivePath();

        QObject timers;
        int delivered = 0;
        connect(run.composer->poSendMail, &clsSendMail::SendSuccesful, &timers, [&] {
            if (++delivered == 2)
                QTimer::singleShot(0, &timers, [&] { run.fx->click("mnuFile", open ? "miFileOpen" : "miFileCompactDB"); });
        });
        MsgBoxScript &boxes = run.fx->boxes;
        boxes.answer(vbYes);   // "Selezionati  4 contatti..."
        if (open)
            run.fx->dialogs.answerPath(other);
        else
            boxes.answer(vbYes);   // "Confermi compattazione archivio?"
        boxes.answer(vbYes);       // the campaign
        if (!open)
            boxes.answer(vbOK);    // "Compattazione archivio terminata!..."
        run.send();
        QCOMPARE(boxes.texts().at(open ? 1 : 2), kStopAndClose);
        if (open)
            QTRY_COMPARE(Archive::Path(), other);
        else
            QTRY_COMPARE(boxes.boxes().size(), 4);
        QCOMPARE(boxes.unexpected(), QStringList());

        const QStringList took = SendTest::Delivered(server);
        QVERIFY2(took.size() >= 2 && took.size() < kRecipients, qPrintable(took.join(u' ')));
        QCOMPARE(server.units(server.connectionCount() - 1).constLast(), QByteArray("QUIT\r\n"));
        if (open)
            Archive::Open(sentFrom);
        QCOMPARE(Archive::Path(), sentFrom);
        QStringList recorded;
        for (const QString &row : SendTest::History())
            recorded << row.section(u'|', 0, 0);
        QCOMPARE(recorded, took);
    }
};

QV_TEST(TestMainWindowDuringSend)
#include "tst_MainWindowDuringSend.moc"
