// The send command over a fake composer and a scripted peer: the early exits leave the old log
// alone, the confirmation, the outcome boxes, and the history rows of exactly what left.
#include "QvTest.h"
#include "ScriptedSmtpServer.h"
#include "SendFixture.h"
#include "mail/compose/SendRunHistory.h"
#include "mail/compose/SendCommand.h"
#include "mail/transport/clsSendMail.h"

#include <QTcpServer>

using namespace SendTest;
using Server = ScriptedSmtpServer;

namespace {

const QString kConfirm = QStringLiteral("Selezionati  %1 contatti\r\n Confermi invio?");

} // namespace

// Each test gets a fresh environment and a fresh scripted peer. Cleanup fails the test if the box
// script reports any unexpected box, so every box a test causes must have a queued answer.
class TestSendCommand : public QObject
{
    Q_OBJECT

    std::optional<Env> m_env;
    // Holds the scripted server and the clsSendMail that run() sends through. Its started flag is
    // checked in init.
    std::optional<ScriptedPeer> m_peer;
    qint64 m_anna = 0, m_obrien = 0;

    FakeHost &host() { return m_env->host; }
    MsgBoxScript &boxes() { return m_env->boxes; }
    void run() { SendCommand::Run(host(), m_peer->mail); }
    // Writes a line the early-exit tests expect to find unchanged. Opening WriteOnly replaces
    // whatever log was there before.
    void writeOldLog()
    {
        QFile file(host().logFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("run precedente\r\n");
    }

private Q_SLOTS:
    void init()
    {
        m_env.emplace();
        m_peer.emplace();
        QVERIFY(m_peer->started);
        m_anna = AddContact(QStringLiteral("anna@example.com"), QStringLiteral("Anna"));
        // The apostrophe in the address and the accent in the name test that such characters pass
        // through expansion, SQL and history as plain data.
        m_obrien = AddContact(QStringLiteral("o'brien@example.com"), QStringLiteral("Seán"));
        AddList(QStringLiteral("Clienti"), {m_anna, m_obrien});
    }
    // The peer is reset first, then the box script is checked, and only then is the environment
    // released.
    void cleanup()
    {
        m_peer.reset();
        QCOMPARE(m_env->boxes.unexpected(), QStringList());
        m_env.reset();
    }

    // An unknown address aborts before confirmation. The test expects one box quoting the token
    // with its leading space, the old log left as it was, no connection to the server, sending
    // re-enabled, no recipients kept, and no after-run step.
    void addressOfNoContactStopsBeforeAnything()
    {
        writeOldLog();
        host().to = QStringLiteral("Clienti; ignoto@example.com");
        boxes().answer(vbOK);
        run();
        QCOMPARE(boxes().texts(), QStringList {"Si è verificato un errore nella preparazione della mailing list. \r\n"
                                               "L'indirizzo ' ignoto@example.com' non esiste come contatto. \r\n"
                                               "L'invio è stato annullato."});
        QCOMPARE(LogLines(host().logFile), QStringList {"run precedente"});
        QCOMPARE(m_peer->server.connectionCount(), 0);
        QVERIFY(host().sendEnabled);
        QVERIFY(host().recipients.isEmpty());
        QCOMPARE(host().afterRuns, 0);
    }

    // A field that expands to nothing gives an exclamation box and creates no log file. The only
    // other side effect is one call to re-enable sending.
    void nothingToSendSaysSo()
    {
        host().to = QStringLiteral("nessuna lista;");
        boxes().answer(vbOK);
        run();
        QCOMPARE(boxes().texts(), QStringList {"Nessun destinatario individuato per l'invio!"});
        QCOMPARE(boxes().boxes().at(0).icon, int(vbExclamation));
        QVERIFY(!QFile::exists(host().logFile));
        QCOMPARE(host().afterRuns, 0);
        QCOMPARE(host().enables, 1);
    }

    // Declining appends the cancellation to the existing log instead of replacing it. The
    // confirmation box is Yes/No with a question icon and default button 2, and no connection is
    // made.
    void declinedConfirmationAppendsToTheOldLog()
    {
        writeOldLog();
        host().to = QStringLiteral("clienti");
        boxes().answer(vbNo);
        boxes().answer(vbOK);
        run();
        QCOMPARE(boxes().texts(), (QStringList {kConfirm.arg(2), "Invio mailing annullato!"}));
        const MsgBoxCall &ask = boxes().boxes().at(0);
        QCOMPARE(ask.title, QStringLiteral("Conferma invio mailing "));
        QCOMPARE(ask.buttons, int(vbYesNo));
        QCOMPARE(ask.icon, int(vbQuestion));
        QCOMPARE(ask.defaultButton, 2);
        QCOMPARE(LogLines(host().logFile), (QStringList {"run precedente", "Invio mailing annullato!"}));
        QCOMPARE(m_peer->server.connectionCount(), 0);
    }

    // Session(3) scripts three accepted messages. The duplicate o'brien entry is sent twice, and
    // each delivery gets its own history row, all tied to the host's emailId.
    void successfulRunRecordsEveryMessage()
    {
        m_peer->server.setScript(Session(3));
        host().to = QStringLiteral("Clienti; o'brien@example.com");
        boxes().answer(vbYes);
        run();
        QCOMPARE(boxes().texts(), QStringList {kConfirm.arg(3)});
        QVERIFY(host().result);
        QVERIFY(!host().inProgress);
        const QString id = QString::number(host().emailId);
        QCOMPARE(History(), (QStringList {"anna@example.com|" + QString::number(m_anna) + '|' + id,
                                          "o'brien@example.com|" + QString::number(m_obrien) + '|' + id,
                                          "o'brien@example.com|" + QString::number(m_obrien) + '|' + id}));
        QCOMPARE(LogLines(host().logFile).last(), QStringLiteral("Invio email completato con successo!"));
        QCOMPARE(host().afterRuns, 1);
        QVERIFY(host().sendEnabled);
        // After a completed run the recipient and sent lists are left empty.
        QVERIFY(host().recipients.isEmpty() && host().sent.isEmpty());
    }

    void failedMessageGetsNoHistoryRow()
    {
        // The first scripted connection takes anna's message, then accepts MAIL FROM and refuses
        // o'brien's RCPT with 550. A second, empty session is also queued.
        m_peer->server.setScripts({Session(1) << Server::reply("250 Ok") << Server::reply("550 5.1.1 unknown"), Session(0)});
        host().to = QStringLiteral("Clienti");
        boxes().answer(vbYes);
        boxes().answer(vbOK);
        run();
        // "1 di 2" counts the delivered messages against the entries. The box adds the refused
        // recipient with the server's reply minus its code. The log's last two lines hold only
        // this text, split at CRLF.
        const QString text = QStringLiteral("Si sono verificati errori durante la spedizione. \r\nSono state inviate 1 di 2 mail.");
        QCOMPARE(boxes().texts(), (QStringList {kConfirm.arg(2),
                                                text + QStringLiteral("\r\nIl server SMTP ha rifiutato il destinatario "
                                                                      "<o'brien@example.com>: 5.1.1 unknown")}));
        QCOMPARE(boxes().boxes().at(1).icon, int(vbCritical));
        QCOMPARE(History().size(), 1);
        QVERIFY(History().at(0).startsWith(QStringLiteral("anna@example.com|")));
        QVERIFY(host().view->finished);
        const QStringList lines = LogLines(host().logFile);
        QCOMPARE(lines.mid(lines.size() - 2), text.split(QStringLiteral("\r\n")));
        QCOMPARE(host().afterRuns, 1);
    }

    // A run that reached no server still stamps the message, with the sender it ends with; a
    // stamp the archive refuses is told, before the run's outcome, and is the only thing told.
    void theMessageIsStampedWhateverTheOutcome_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("written") << false;
        QTest::newRow("refused by the archive") << true;
    }
    void theMessageIsStampedWhateverTheOutcome()
    {
        QFETCH(bool, refused);
        // Creates a real tab_email row so the run has a message to stamp.
        host().emailId = ArchiveInsert(ArchiveConnection(), QStringLiteral("INSERT INTO tab_email (subject) VALUES ('x')"));
        if (refused)
            Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tab_email BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
        // Listening and then closing gives a local port that is known to refuse connections, so
        // the run never reaches a server.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        m_peer->mail.setSMTPPort(closed.serverPort());
        closed.close();
        host().to = QStringLiteral("Clienti");
        // The single-shot handler changes the sender name at the first status update. The stamp is
        // then expected to carry "Ufficio Estero", the name the run ends with.
        connect(&m_peer->mail, &clsSendMail::Status, this, [this] { host().fromName = QStringLiteral("Ufficio Estero"); },
                Qt::SingleShotConnection);
        boxes().answer(vbYes);
        boxes().answer(vbOK);
        // The refused stamp adds its own error box, which needs a third answer.
        if (refused)
            boxes().answer(vbOK);
        run();

        const QStringList texts = boxes().texts();
        // With a refused stamp, its error box sits between the confirmation and the outcome, at
        // index 1.
        QCOMPARE(texts.size(), refused ? 3 : 2);
        QVERIFY2(texts.constLast().startsWith(QStringLiteral("Si sono verificati errori durante la spedizione. ")),
                 qPrintable(texts.constLast()));
        ArchiveConnection cn;
        ArchiveQuery stamp(cn, QStringLiteral("SELECT lastSend, senderName FROM tab_email WHERE emailID = ?"), {host().emailId});
        QVERIFY(stamp.next());
        if (refused) {
            QVERIFY2(texts.at(1).startsWith(QStringLiteral("Error in UpdateEmail: ")) && texts.at(1).contains(QStringLiteral("rifiutato")),
                     qPrintable(texts.at(1)));
            QVERIFY(stamp.isNull(0));
        } else {
            QVERIFY(!stamp.isNull(0));
            QCOMPARE(stamp.value(1).toString(), QStringLiteral("Ufficio Estero"));
        }
        QVERIFY(History().isEmpty());
        QCOMPARE(host().afterRuns, 1);
    }

    // A quick send carries one body for everyone, so the merge field %titolo% makes it stop before
    // connecting. The test expects a warning box, then a failure box with nothing after its CRLF,
    // then the explanation as the log's sixth line.
    void quickSendRefusesMergeFields()
    {
        host().to = QStringLiteral("Clienti");
        host().quick = true;
        host().bccEmail = QStringLiteral("ufficio@example.com");
        host().body = QStringLiteral("Egregio %titolo%");
        boxes().answer(vbYes);
        boxes().answer(vbOK);
        boxes().answer(vbOK);
        run();
        QCOMPARE(boxes().texts().size(), 3);
        QVERIFY(boxes().texts().at(1).startsWith(QStringLiteral("Attenzione: il messaggio contiene CAMPI DINAMICI")));
        QCOMPARE(boxes().texts().at(2), QStringLiteral("Si sono verificati errori durante la spedizione. \r\n"));
        QCOMPARE(m_peer->server.connectionCount(), 0);
        QVERIFY(History().isEmpty());
        QCOMPARE(LogLines(host().logFile).at(5), QStringLiteral("Il messaggio contiene CAMPI DINAMICI che non possono essere "
                                                                "utilizzati per invio tramite BCC. Invio annullato."));
        QCOMPARE(host().afterRuns, 1);
    }

    void quickSendPutsEveryAddressInTheEnvelope()
    {
        // One session with one message and three RCPTs: the blind-copy address first, then each
        // list member.
        m_peer->server.setScript(Session(1, 3));
        host().to = QStringLiteral("Clienti");
        host().quick = true;
        host().bccEmail = QStringLiteral("ufficio@example.com");
        host().bccName = QStringLiteral("Ufficio");
        host().body = QStringLiteral("Offerte per tutti");
        boxes().answer(vbYes);
        run();
        QCOMPARE(boxes().texts(), QStringList {kConfirm.arg(2)});
        QCOMPARE(RcptTo(m_peer->server), (QStringList {"RCPT TO: <ufficio@example.com>", "RCPT TO: <anna@example.com>",
                                     "RCPT TO: <o'brien@example.com>"}));
        // The blind copies are in the envelope only.
        const QList<QByteArray> units = m_peer->server.units(0);
        // The unit after the DATA command is the message itself. Only the blind-copy address
        // appears in it, while the list members are found only in the envelope.
        const QByteArray data = units.at(units.indexOf("DATA\r\n") + 1);
        QVERIFY(data.contains("ufficio@example.com"));
        QVERIFY(!data.contains("anna@example.com"));
        QVERIFY(!data.contains("o'brien@example.com"));
        QCOMPARE(host().view->time, QStringLiteral("Invio messaggio 2 - ufficio@example.com"));
        // History gets one row per list member and none for the blind-copy address.
        QCOMPARE(History().size(), 2);
    }

    // A delivery's rows go in one transaction stamped with its moment; the first one also
    // stamps the message. A row that cannot be written takes its whole delivery back with it.
    void historyOfOneDelivery()
    {
        const qint64 emailId = ArchiveInsert(ArchiveConnection(), QStringLiteral("INSERT INTO tab_email (subject) VALUES ('x')"));
        const QStringList sent {"o'brien@example.com|" + QString::number(m_obrien), "anna@example.com|" + QString::number(m_anna)};
        SendRunHistory history(emailId, QStringLiteral("Ufficio"), QStringLiteral("vendite@example.com"));
        // Polls Saved(100) until the state is neither Writing nor Locked, so the test reads the
        // archive only after a final state.
        const auto settled = [&history] {
            SendRunHistory::State state;
            do
                state = history.Saved(100);
            while (state == SendRunHistory::State::Writing || state == SendRunHistory::State::Locked);
            return state;
        };
        // Two deliveries are queued: two rows at 09:05:00 and one at 09:05:07. Rows keep their own
        // delivery's moment. lastSend takes the first delivery's 09:05:00 and is not moved by the
        // later one.
        QVERIFY(history.SaveLater(sent, QDateTime(QDate(2026, 6, 1), QTime(9, 5, 0))));
        QVERIFY(history.SaveLater({sent.at(1)}, QDateTime(QDate(2026, 6, 1), QTime(9, 5, 7))));
        QCOMPARE(settled(), SendRunHistory::State::Committed);
        ArchiveConnection cn;
        ArchiveQuery rows(cn, QStringLiteral("SELECT dateSend FROM tab_eMailContact ORDER BY eMailContactID"));
        QStringList dates;
        while (rows.next())
            dates << rows.value(0).toString();
        QCOMPARE(dates, (QStringList {"2026-06-01 09:05:00", "2026-06-01 09:05:00", "2026-06-01 09:05:07"}));
        ArchiveQuery stamp(cn, QStringLiteral("SELECT lastSend, senderName, senderEmail FROM tab_email WHERE emailID = ?"), {emailId});
        QVERIFY(stamp.next());
        QCOMPARE(stamp.value(0).toString(), QStringLiteral("2026-06-01 09:05:00"));
        QCOMPARE(stamp.value(1).toString(), QStringLiteral("Ufficio"));

        Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tab_eMailContact WHEN NEW.contactID = 0 "
                            "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
        QVERIFY(history.SaveLater({sent.at(0), "x@example.com|0"}, QDateTime::currentDateTime()));
        QCOMPARE(settled(), SendRunHistory::State::Failed);
        QVERIFY2(history.error().contains(QStringLiteral("rifiutato")), qPrintable(history.error()));
        QCOMPARE(History().size(), 3);
    }

    // A message the server took whose history cannot be written: the run stops with the reason
    // before another message is delivered, and the message counts as sent.
    void historyThatCannotBeWrittenStopsTheRun_data()
    {
        QTest::addColumn<bool>("quick");
        QTest::newRow("per recipient") << false;
        QTest::newRow("blind copy") << true;
    }
    void historyThatCannotBeWrittenStopsTheRun()
    {
        QFETCH(bool, quick);
        // A third contact makes a list of three. o'brien is the middle one, so the failure falls
        // after one good delivery.
        const qint64 third = AddContact(QStringLiteral("terzo@example.com"));
        AddList(QStringLiteral("Tre"), {m_anna, m_obrien, third});
        // The doubled quote escapes the apostrophe in SQL. Every history insert for o'brien aborts
        // with "disco pieno".
        Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tab_eMailContact WHEN NEW.eMailRecipient LIKE 'o''brien%' "
                            "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
        // In per-recipient mode there are three separate messages. In quick mode there is one
        // message with four RCPTs: the blind copy plus three members.
        m_peer->server.setScript(quick ? Session(1, 4) : Session(3));
        host().to = QStringLiteral("Tre");
        host().quick = quick;
        host().bccEmail = QStringLiteral("ufficio@example.com");
        host().body = QStringLiteral("Offerte");
        boxes().answer(vbYes);
        boxes().answer(vbOK);
        boxes().answer(vbOK);
        run();

        // Three boxes: the confirmation, the SaveList error, and the outcome. The outcome's reason
        // is built from the error text after its "Error in SaveList: " prefix.
        QCOMPARE(boxes().texts().size(), 3);
        const QString error = boxes().texts().at(1);
        QVERIFY2(error.startsWith(QStringLiteral("Error in SaveList: ")), qPrintable(error));
        const QString why = QStringLiteral("Messaggio inviato, ma non registrato nell'archivio: ")
                            + error.mid(QStringLiteral("Error in SaveList: ").size());
        // Per recipient, "2 di 3" counts anna and o'brien, whose message the server took even
        // though its row failed. The quick send has no count line.
        QCOMPARE(boxes().texts().at(2), quick ? QStringLiteral("Si sono verificati errori durante la spedizione. \r\n") + why
                                              : QStringLiteral("Si sono verificati errori durante la spedizione. \r\n"
                                                               "Sono state inviate 2 di 3 mail.\r\n") + why);
        // o'brien's row is written while the third message is on its way; the failure is known
        // before that message's end, which never goes out.
        QCOMPARE(RcptTo(m_peer->server).size(), quick ? 4 : 3);
        // Counts the message terminators the server received. Per recipient, the third message got
        // its RCPT but never its end. The quick send's single message did end.
        QCOMPARE(m_peer->server.received(0).count("\r\n.\r\n"), quick ? 1 : 2);
        // Per recipient, only anna's row survives. In the quick send all rows belong to one
        // delivery, so o'brien's failure takes the whole delivery back.
        QCOMPARE(History().size(), quick ? 0 : 1);
        const QStringList lines = LogLines(host().logFile);
        // The ERRORE line must exist after at least one other line. Per recipient, the line just
        // before it is the log entry for o'brien's delivery.
        const qsizetype at = lines.indexOf(QStringLiteral("ERRORE:") + why);
        QVERIFY2(at > 0, qPrintable(lines.join(u'\n')));
        if (!quick)
            QVERIFY(lines.at(at - 1).endsWith(QStringLiteral("|o'brien@example.com|") + QString::number(m_obrien)));
        QCOMPARE(host().afterRuns, 1);
    }
};

QV_TEST(TestSendCommand)
#include "tst_SendCommand.moc"
