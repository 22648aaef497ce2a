// The POP3 session against a scripted server: the bytes on the wire, the terminal, the rows and
// the boxes, for a whole listing and for each way a server can fail.
#include "BoxScript.h"
#include "FakePop3View.h"
#include "FullDisk.h"
#include "QvTest.h"
#include "ScriptedPop3Server.h"
#include "TestCertificate.h"
#include "TestHome.h"
#include "mail/pop3/engine/MemoryAttachmentSink.h"
#include "mail/pop3/engine/Pop3Session.h"

#include <QSignalSpy>
#include <QSslSocket>
#include <optional>

using S = ScriptedPop3Server;
using Steps = QList<S::Step>;

namespace {

QList<QByteArray> Header(int n, const QByteArray &id)
{
    QList<QByteArray> lines{"From: Sender " + QByteArray::number(n) + " <s" + QByteArray::number(n) + "@example.org>",
                            "Subject: Message " + QByteArray::number(n)};
    // An empty id leaves the Message-ID out. dotStuffedAndSharedIds relies on this to give message
    // 1 no identifier.
    if (!id.isEmpty())
        lines.append("Message-ID: " + id);
    // The blank line ends the headers, and the single body line after it gives the block the shape
    // of a reply to "TOP n 1".
    return lines + QList<QByteArray>{"", "first body line"};
}

// Greeting to LIST for a mailbox of two messages; `cut` replaces one step by index.
Steps Listing(const QByteArray &capa = "-ERR no CAPA")
{
    // The steps are the server's replies in order, and each index matches a command in
    // kListingWire. Index 0 is the greeting, 1 answers CAPA, 2 USER, 3 PASS, 4 STAT, 5 TOP 1, 6
    // TOP 2 and 7 LIST. Tests replace steps by these indices. A capa value that starts with '+'
    // becomes a multi-line reply of the words after its first four characters, so "+OK TOP USER
    // UIDL" yields the lines TOP, USER and UIDL. Any other value is sent as one line.
    return {S::reply("+OK POP3 ready"),
            capa.startsWith('+') ? S::multiLine(capa.mid(4).split(' ')) : S::reply(capa),
            S::reply("+OK"),
            S::reply("+OK logged in"),
            S::reply("+OK 2 320"),
            S::multiLine(Header(1, "<one@example.org>")),
            S::multiLine(Header(2, "<two@example.org>")),
            S::multiLine({"1 120", "2 200"})};
}

// These are the exact bytes the client sends for a Listing() session, each command ending in CRLF.
// Nothing comes before CAPA, because the greeting comes from the server.
const QByteArray kListingWire = "CAPA\r\nUSER anna\r\nPASS s3cret\r\nSTAT\r\nTOP 1 1\r\nTOP 2 1\r\nLIST\r\n";
// The terminal shows the commands without line ends. It masks the password as "PASS ***** " with a
// trailing space, and it shows TOP without its line count.
const QStringList kListingTerminal{"CAPA", "USER anna", "PASS ***** ", "STAT", "TOP 1", "TOP 2", "LIST"};

} // namespace

// Every test function gets fresh fixtures from init() and releases them in cleanup(). Boxes are
// answered from a queue that each test fills before the session shows them.
class TestPop3Session : public QObject
{
    Q_OBJECT

    std::optional<BoxScript> m_boxes;
    // The fixtures are held in std::optional so that init() can build new ones for each test and
    // cleanup() can destroy them in a chosen order.
    std::optional<S> m_server;
    std::optional<FakePop3View> m_view;
    std::optional<Pop3Session> m_session;
    // This is a plain member that lives across all tests. It is emptied in init() instead of being
    // rebuilt.
    MemoryAttachmentSink m_sink;

    // The script is set before the server starts, so the first connection is answered from it. The
    // port reaches the session through the QUORVANTA_POP3_PORT environment variable, which is set
    // before Connect and always targets 127.0.0.1.
    void start(const Steps &script)
    {
        m_server->setScript(script);
        QVERIFY(m_server->start());
        qputenv("QUORVANTA_POP3_PORT", QByteArray::number(m_server->port()));
        m_session->Connect(QStringLiteral("127.0.0.1"), QStringLiteral("anna"), QStringLiteral("s3cret"));
    }
    // Connects, answers Yes to the question and waits for the sizes.
    void listTwo(const Steps &extra = {})
    {
        // Yes is queued first, because the question about listing the headers is the first box the
        // session shows, after STAT.
        m_boxes->answer(vbYes);
        // The extra steps follow the LIST reply, so they answer whatever the test sends after the
        // listing, such as DELE or RETR.
        start(Listing() + extra);
        // The test waits for "0 KB" as the sign that the listing has finished; the sizes from LIST
        // are the last thing the view receives.
        QTRY_COMPARE(m_view->messageSize, QStringLiteral("0 KB"));
    }
    // Returns the bytes the server has read from the client on its connection.
    // reconnectStartsClean reads a second connection's bytes with received(1).
    QByteArray wire() const { return m_server->received(); }

private slots:
    // QtTest calls this before each test function. The session is built last, because it takes the
    // view and the sink.
    void init()
    {
        m_boxes.emplace();
        m_server.emplace();
        m_view.emplace();
        // The session is handed the view and the sink, so both must outlive it. For that reason
        // cleanup() resets the session before the view.
        m_session.emplace(&*m_view, &m_sink);
        m_sink.clear();
    }
    void cleanup()
    {
        // This check runs while every fixture still exists. It fails the test if BoxScript counted
        // any box as unexpected.
        QCOMPARE(m_boxes->unexpected(), QStringList());
        m_session.reset();
        m_view.reset();
        m_server.reset();
        m_boxes.reset();
        // The variable is removed so that a later test cannot pick up this test's port.
        qunsetenv("QUORVANTA_POP3_PORT");
    }

    // This is the whole listing with no faults: the wire bytes, the terminal, the one question
    // box, the rows and the view's state afterwards.
    void headerListing()
    {
        m_boxes->answer(vbYes);
        start(Listing());
        QTRY_COMPARE(m_view->messageSize, QStringLiteral("0 KB"));
        QCOMPARE(wire(), kListingWire);
        QCOMPARE(m_view->terminal, kListingTerminal);
        // Only one box appears: the question shown after STAT. A successful listing shows nothing
        // else.
        QCOMPARE(m_boxes->boxes().size(), 1);
        const BoxCall &question = m_boxes->boxes().first();
        // The 2 in the text comes from the STAT reply "+OK 2 320" in Listing().
        QCOMPARE(question.text, QStringLiteral("Ci sono 2 Messaggi!\r\nElenco tutte le intestazioni?"));
        QCOMPARE(question.buttons, int(vbYesNo));
        QCOMPARE(question.icon, 0);
        QCOMPARE(question.defaultButton, 1);
        QCOMPARE(m_view->rows.size(), 2);
        // A row's tag holds the message's Message-ID. The subject and the From come from the TOP
        // reply.
        QCOMPARE(m_view->rows[0].tag, QStringLiteral("<one@example.org>"));
        QCOMPARE(m_view->rows[1].subject, QStringLiteral("Message 2"));
        // The byte counts come from the LIST lines "1 120" and "2 200", not from STAT's total of
        // 320.
        QCOMPARE(m_view->rows[0].bytes, QStringLiteral("120"));
        QCOMPARE(m_view->rows[1].bytes, QStringLiteral("200"));
        QCOMPARE(m_view->messageCount, QStringLiteral("2"));
        QCOMPARE(m_view->status, QString());
        QVERIFY(!m_view->connectEnabled);
        QVERIFY(m_view->disconnectEnabled);
        QCOMPARE(m_view->messagesCleared, 1);
        // 4 is the value State() has after a finished listing; pipelinedDele expects 7 after
        // deletions, and the disconnect tests expect 9.
        QCOMPARE(m_session->State(), 4);
    }

    // The same session whatever the cuts: each reply byte by byte, or two replies in one read.
    void repliesCut_data()
    {
        // "step" is an index into Listing(). "pieces" are the separate writes that together carry
        // that step's full reply.
        QTest::addColumn<int>("step");
        QTest::addColumn<QList<QByteArray>>("pieces");
        // These lines build the exact wire form of the TOP 1 reply: the status line, the header
        // lines with CRLF and the closing dot line. The reply is then split into one-byte pieces.
        QByteArray top;
        for (const QByteArray &line : Header(1, "<one@example.org>"))
            top += line + "\r\n";
        top = "+OK\r\n" + top + ".\r\n";
        QList<QByteArray> bytes;
        for (char c : top)
            bytes.append(QByteArray(1, c));
        QTest::newRow("greeting in two") << 0 << QList<QByteArray>{"+OK PO", "P3 ready\r\n"};
        QTest::newRow("USER reply byte by byte") << 2 << QList<QByteArray>{"+", "O", "K", "\r", "\n"};
        // The CR and the LF arrive in separate reads, so a line must not be treated as ended at
        // the CR alone.
        QTest::newRow("STAT split before its line end") << 4 << QList<QByteArray>{"+OK 2 320\r", "\n"};
        QTest::newRow("TOP byte by byte") << 5 << bytes;
        // The closing "." arrives without its CRLF, so the multi-line reply must not end until the
        // line end follows in a later read.
        QTest::newRow("end line split") << 7 << QList<QByteArray>{"+OK\r\n1 120\r\n2 200\r\n.", "\r", "\n"};
    }
    void repliesCut()
    {
        QFETCH(int, step);
        QFETCH(QList<QByteArray>, pieces);
        Steps script = Listing();
        // The chosen reply is replaced with the same bytes delivered in the listed pieces. The
        // rest of the script is unchanged.
        script[step] = S::pieces(pieces, 2);
        m_boxes->answer(vbYes);
        start(script);
        QTRY_COMPARE(m_view->messageSize, QStringLiteral("0 KB"));
        // The same wire and terminal as in headerListing show that how the reply is split has no
        // effect on the session.
        QCOMPARE(wire(), kListingWire);
        QCOMPARE(m_view->terminal, kListingTerminal);
        QCOMPARE(m_view->rows.size(), 2);
        QCOMPARE(m_view->rows[0].tag, QStringLiteral("<one@example.org>"));
        QCOMPARE(m_view->rows[1].bytes, QStringLiteral("200"));
    }

    // An answer of 0 marks the rows where the only box is the "no messages" notice, which is
    // answered with OK.
    void emptyMailboxAndNo_data()
    {
        QTest::addColumn<QByteArray>("stat");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");
        QTest::newRow("STAT 0") << QByteArray("+OK 0 0") << 0 << QStringLiteral("Nessun messaggio sul server.");
        // A STAT count that is not a number ends the session the same way a count of 0 does.
        QTest::newRow("not a number") << QByteArray("+OK many") << 0 << QStringLiteral("Nessun messaggio sul server.");
        QTest::newRow("user says No") << QByteArray("+OK 3 999") << int(vbNo)
                                      << QStringLiteral("Ci sono 3 Messaggi!\r\nElenco tutte le intestazioni?");
        // The octet total 3221225472 is above 2^31 - 1. The question box must still show the
        // message count of 40000 correctly.
        QTest::newRow("40,000 messages, No") << QByteArray("+OK 40000 3221225472") << int(vbNo)
                                             << QStringLiteral("Ci sono 40000 Messaggi!\r\nElenco tutte le intestazioni?");
    }
    void emptyMailboxAndNo()
    {
        QFETCH(QByteArray, stat);
        QFETCH(int, answer);
        QFETCH(QString, box);
        if (answer)
            m_boxes->answer(answer);
        else
            m_boxes->answer(vbOK);
        // The server answers the greeting, refuses CAPA, and answers USER, PASS and STAT. It has
        // no step for TOP, so the session must stop right after STAT.
        start({S::reply("+OK"), S::reply("-ERR"), S::reply("+OK"), S::reply("+OK"), S::reply(stat)});
        QTRY_VERIFY(m_view->connectEnabled);
        QCOMPARE(m_boxes->texts(), QStringList{box});
        // The first four terminal lines are CAPA, USER, the masked PASS and STAT. Everything after
        // them is the two QUIT entries.
        QCOMPARE(m_view->terminal.mid(4), (QStringList{"QUIT", "QUIT"}));
        QTRY_VERIFY(wire().endsWith("STAT\r\nQUIT\r\n"));
        QCOMPARE(m_view->rows.size(), 0);
        // 9 is the same State() value that disconnectAndAbort expects after QUIT or RSET.
        QCOMPARE(m_session->State(), 9);
    }

    // A negative reply anywhere ends the session with the server's line in the error box.
    void negativeReplies_data()
    {
        // "lastSent" is the command expected last on the wire before the session stops.
        QTest::addColumn<int>("step");
        QTest::addColumn<QByteArray>("lastSent");
        // When the greeting is refused, nothing is sent. The empty QByteArray makes the endsWith
        // check pass for any wire content, so this row checks only the box.
        QTest::newRow("greeting") << 0 << QByteArray();
        // There is no row for step 1. A refused CAPA leads to a plain login, as capaAndStlsRefused
        // shows, not to an error.
        QTest::newRow("USER") << 2 << QByteArray("USER anna\r\n");
        QTest::newRow("PASS") << 3 << QByteArray("PASS s3cret\r\n");
        QTest::newRow("STAT") << 4 << QByteArray("STAT\r\n");
        QTest::newRow("TOP") << 5 << QByteArray("TOP 1 1\r\n");
        QTest::newRow("second TOP") << 6 << QByteArray("TOP 2 1\r\n");
        QTest::newRow("LIST") << 7 << QByteArray("LIST\r\n");
    }
    void negativeReplies()
    {
        QFETCH(int, step);
        QFETCH(QByteArray, lastSent);
        Steps script = Listing();
        // Every row uses the same negative line, so one expected box text serves them all.
        script[step] = S::reply("-ERR [AUTH] Authentication failed.");
        // From step 5 on, the failure comes after STAT. The question's Yes must therefore be
        // queued ahead of the OK for the error box.
        if (step >= 5)
            m_boxes->answer(vbYes);
        m_boxes->answer(vbOK);
        // The script is cut after the refused step, so the server has nothing left to answer.
        start(script.mid(0, step + 1));
        // The box text is "POP3 Error: " followed by the server's line and a CRLF.
        QTRY_VERIFY(m_boxes->texts().contains("POP3 Error: -ERR [AUTH] Authentication failed.\r\n"));
        const BoxCall &box = m_boxes->boxes().last();
        QCOMPARE(box.title, QStringLiteral("POP3 Error"));
        QCOMPARE(box.icon, int(vbExclamation));
        QTRY_COMPARE(m_server->isOpen(0), false);
        QVERIFY(wire().endsWith(lastSent));
        QCOMPARE(m_view->status, QString());
        QVERIFY(!m_view->connectEnabled);
    }

    // In the idle session too: RETR at once (no hang), DELE in the pipeline.
    void negativeRetrAndDele_data()
    {
        QTest::addColumn<bool>("dele");
        QTest::newRow("RETR") << false;
        QTest::newRow("DELE") << true;
    }
    void negativeRetrAndDele()
    {
        QFETCH(bool, dele);
        // The single negative reply answers whichever command follows the listing, RETR or DELE,
        // depending on the row.
        listTwo({S::reply("-ERR no such message")});
        m_view->select({1});
        m_boxes->answer(vbOK);
        m_boxes->answer(vbOK);
        dele ? m_session->RemoteDeleteSelected() : m_session->RemoteDownloadSelected();
        // For DELE, the error box adds that the one deletion made in this session stays on the
        // server, because the session ends without QUIT.
        const QString kept = dele ? QStringLiteral("I messaggi eliminati in questa sessione (1) non sono stati "
                                                   "cancellati: restano sul server.")
                                  : QString();
        QTRY_VERIFY(m_boxes->texts().contains("POP3 Error: -ERR no such message\r\n" + kept));
        QTRY_VERIFY(!m_server->isOpen(0));
        QVERIFY(!m_view->hourglass);
        QCOMPARE(m_view->status, QString());
        QVERIFY(!m_view->progressVisible);
        // Exactly two boxes appear: the question and the error. The list of texts is the failure
        // message, which shows any extra box.
        QVERIFY2(m_boxes->boxes().size() == 2, qPrintable(m_boxes->texts().join(" | ")));
    }

    // A DELE refused, cut or answered by no reply: its row stays and no box says it went; a
    // DELE the server took before it still goes. The box of the end says that both stay.
    void deleNotTaken_data()
    {
        QTest::addColumn<QList<qint64>>("selected");
        QTest::addColumn<Steps>("replies");   // to DELE 2, then DELE 1
        QTest::addColumn<QList<qint64>>("left");
        QTest::addColumn<QString>("told");
        const QString closed = QStringLiteral("La connessione con il server si è interrotta: il server ha chiuso la connessione.");
        const QString reconnect = QStringLiteral("\r\nPremere 'Disconnetti' e poi 'Connetti' per ricollegarsi.");
        const QString kept1 = QStringLiteral("\r\nI messaggi eliminati in questa sessione (1) non sono stati cancellati: restano sul server.");
        const QString kept2 = QStringLiteral("\r\nI messaggi eliminati in questa sessione (2) non sono stati cancellati: restano sul server.");
        // Only message 1 is selected, so the single step answers DELE 1. Both rows stay, and the
        // closing box counts one kept deletion.
        QTest::newRow("refused") << QList<qint64>{1} << Steps{S::reply("-ERR no such message")} << QList<qint64>{1, 2}
                                 << "POP3 Error: -ERR no such message" + kept1;
        QTest::newRow("closed before the reply") << QList<qint64>{1} << Steps{S::drop()} << QList<qint64>{1, 2}
                                                 << closed + kept1 + reconnect;
        S::Step cut = S::pieces({"+OK"}, 0);   // no line end: the reply is never whole
        cut.action = S::Action::Drop;
        QTest::newRow("reply cut") << QList<qint64>{1} << Steps{cut} << QList<qint64>{1, 2} << closed + kept1 + reconnect;
        // The 20004-byte line is over the 8 KB limit that the box names, so the session closes the
        // connection instead of taking the reply.
        QTest::newRow("over-long reply") << QList<qint64>{1} << Steps{S::reply("+OK " + QByteArray(20000, 'g'))}
                                         << QList<qint64>{1, 2}
                                         << "La risposta del server supera il limite di 8 KB: la connessione viene chiusa." + kept1;
        // Both messages are selected. DELE 2 is accepted and its row goes; DELE 1 is refused and
        // row 1 stays. The box still counts 2 kept deletions, since nothing is committed without
        // QUIT.
        QTest::newRow("second of two refused") << QList<qint64>{1, 2}
                                               << Steps{S::reply("+OK"), S::reply("-ERR no such message")}
                                               << QList<qint64>{1} << "POP3 Error: -ERR no such message" + kept2;
    }
    void deleNotTaken()
    {
        QFETCH(QList<qint64>, selected);
        QFETCH(Steps, replies);
        QFETCH(QList<qint64>, left);
        QFETCH(QString, told);
        listTwo(replies);
        m_view->select(selected);
        m_boxes->answer(vbOK);
        m_session->RemoteDeleteSelected();
        // The test waits for the socket to close before counting boxes, because the
        // end-of-connection box comes with the close.
        QTRY_COMPARE(m_session->Socket()->state(), QAbstractSocket::UnconnectedState);
        // There are two boxes, the question and the end box. No "deleted" box appears for any row.
        QTRY_VERIFY2(m_boxes->boxes().size() == 2, qPrintable(m_boxes->texts().join(" | ")));
        QCOMPARE(m_boxes->texts().last(), told);
        // The numbers of the rows left are collected in view order and compared with "left". The
        // message count must match how many rows remain.
        QList<qint64> numbers;
        for (const FakePop3View::Row &row : m_view->rows)
            numbers.append(row.number);
        QCOMPARE(numbers, left);
        QCOMPARE(m_view->messageCount, QString::number(left.size()));
        QCOMPARE(m_boxes->boxes().size(), 2);
    }

    // The connection lost in the middle of a download: nothing says it is still going on, and
    // the user learns how far it got.
    void downloadCutOff_data()
    {
        QTest::addColumn<Steps>("replies");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("firstKept");
        // The server sends part of the RETR 1 reply and then closes, so no message is complete and
        // the box says 0 of 2.
        QTest::newRow("in the first message")
            << Steps{S::drop("+OK\r\nSubject: one\r\nMessage-ID: <one@example.org>\r\n")}
            << "La connessione con il server si è interrotta durante lo scaricamento dei messaggi: scaricati 0 di 2." << false;
        // The first reply is complete and the server closes before the second, so message 1 is
        // kept and the box says 1 of 2.
        QTest::newRow("before the second")
            << Steps{S::multiLine({"Subject: one", "Message-ID: <one@example.org>", "", "body"}), S::drop()}
            << "La connessione con il server si è interrotta durante lo scaricamento dei messaggi: scaricati 1 di 2." << true;
        // The whole first reply and the close come in one step. The session still counts message 1
        // as downloaded, 1 of 2.
        QTest::newRow("closed right after the first")
            << Steps{S::drop("+OK\r\nSubject: one\r\nMessage-ID: <one@example.org>\r\n\r\nbody\r\n.\r\n")}
            << "La connessione con il server si è interrotta durante lo scaricamento dei messaggi: scaricati 1 di 2." << true;
    }
    void downloadCutOff()
    {
        QFETCH(Steps, replies);
        QFETCH(QString, box);
        QFETCH(bool, firstKept);
        listTwo(replies);
        m_view->select({1, 2});
        m_boxes->answer(vbOK);
        m_session->RemoteDownloadSelected();
        // The progress bar is visible as soon as RemoteDownloadSelected returns, before any reply
        // has arrived.
        QVERIFY(m_view->progressVisible);
        // The test waits for the socket error line in the terminal, which marks the moment the
        // session has seen the close.
        QTRY_VERIFY(!m_view->terminal.isEmpty() && m_view->terminal.last().startsWith("10054 : "));
        QVERIFY(!m_view->progressVisible);
        QCOMPARE(m_view->status, QString());
        QVERIFY(!m_view->hourglass);
        // After the question, the only box is the one that reports how far the download got.
        QCOMPARE(m_boxes->texts().mid(1), QStringList{box});
        QCOMPARE(m_boxes->boxes().last().icon, int(vbExclamation));
        // Row 1 has a message only when its reply reached the closing dot line before the
        // connection ended.
        QCOMPARE(m_view->find(1)->message != nullptr, firstKept);
    }

    // Rows still listed after the connection went (cut in a download, or closed by the server
    // while idle): download and delete say the connection is lost, send nothing, keep the rows
    // and leave no download going on.
    void commandsAfterLostConnection_data()
    {
        // There are six rows: each of the three commands after a connection cut during a download,
        // and after a close while idle.
        QTest::addColumn<bool>("cutInDownload");
        QTest::addColumn<QString>("command");
        for (const bool cut : {true, false})
            for (const char *command : {"download", "delete selected", "delete checked"})
                QTest::addRow("%s, %s", cut ? "cut in a download" : "closed while idle", command) << cut << command;
    }
    void commandsAfterLostConnection()
    {
        QFETCH(bool, cutInDownload);
        QFETCH(QString, command);
        if (cutInDownload) {
            // The server closes partway through the reply to RETR 1.
            listTwo({S::drop("+OK\r\nSubject: one\r\n")});
            m_view->select({1});
            m_boxes->answer(vbOK);
            m_session->RemoteDownloadSelected();
            QTRY_COMPARE(m_boxes->boxes().size(), 2);   // "scaricati 0 di 1"
        } else {
            Steps script = Listing();
            // Step 7 is the LIST reply. With the Drop action, the server sends the reply and then
            // closes, while the session is idle.
            script[7].action = S::Action::Drop;   // the LIST reply, then the server's own close
            m_boxes->answer(vbYes);
            m_boxes->answer(vbOK);
            start(script);
            QTRY_COMPARE(m_boxes->boxes().size(), 2);
            QCOMPARE(m_boxes->texts().last(),
                     QStringLiteral("La connessione con il server si è interrotta: il server ha chiuso la connessione.\r\n"
                                    "Premere 'Disconnetti' e poi 'Connetti' per ricollegarsi."));
            // The listing finished before the close, so the rows and sizes are in place when the
            // connection goes.
            QCOMPARE(m_view->messageSize, QStringLiteral("0 KB"));
        }
        QTRY_COMPARE(m_session->Socket()->state(), QAbstractSocket::UnconnectedState);
        // The wire, the terminal and the box count are recorded here, to show that the command
        // sends nothing and logs nothing.
        const QByteArray wireBefore = wire();
        const QStringList terminalBefore = m_view->terminal;
        const int boxesBefore = int(m_boxes->boxes().size());

        // Every row is both selected and checked, so each of the three commands has something to
        // act on.
        for (FakePop3View::Row &row : m_view->rows)
            row.selected = row.checked = true;
        m_boxes->answer(vbOK);
        if (command == "download")
            m_session->RemoteDownloadSelected();
        else if (command == "delete selected")
            m_session->RemoteDeleteSelected();
        else
            m_session->RemoteDeleteChecked();

        QCOMPARE(m_boxes->texts().mid(boxesBefore),
                 QStringList{"La connessione con il server si è interrotta: il comando non è stato eseguito.\r\n"
                             "Premere 'Disconnetti' e poi 'Connetti' per ricollegarsi."});
        QCOMPARE(m_boxes->boxes().last().icon, int(vbExclamation));
        QCOMPARE(m_boxes->boxes().last().title, QStringLiteral("POP3 Error"));
        QCOMPARE(m_view->rows.size(), 2);
        QCOMPARE(m_view->messageCount, QStringLiteral("2"));
        QCOMPARE(m_view->status, QString());
        QVERIFY(!m_view->progressVisible);
        QCOMPARE(m_view->terminal, terminalBefore);
        // The 50 ms wait gives any stray bytes time to arrive before the wire is compared.
        QTest::qWait(50);
        QCOMPARE(wire(), wireBefore);
        // The command does not open a new connection.
        QCOMPARE(m_server->connectionCount(), 1);

        // "Disconnetti" still ends the session as ever.
        m_session->Disconnect();
        // Disconnect acts at once: Connect is enabled again and the rows are cleared before the
        // call returns.
        QVERIFY(m_view->connectEnabled);
        QCOMPARE(m_view->rows.size(), 0);
    }

    // A DELE counts only with the QUIT that ends its session. Every box that tells of the
    // connection ended before it says that the messages told deleted are still on the server:
    // the server closing the idle session, a download cut, a negative reply, an over-long line;
    // then a command that finds the connection gone, and "Disconnetti" (once).
    void deletionsKeptWhenTheConnectionEnds_data()
    {
        QTest::addColumn<Steps>("afterList");   // the server's steps from the reply to DELE 1 on
        QTest::addColumn<bool>("download");     // message 2 is downloaded after the deletion
        QTest::addColumn<QString>("told");      // the box, up to the line of the deletions kept
        QTest::addColumn<QString>("after");     // and after it
        QTest::addColumn<bool>("taken");        // the server took the DELE: a box says it went
        const QString reconnect = QStringLiteral("\r\nPremere 'Disconnetti' e poi 'Connetti' per ricollegarsi.");
        // The server accepts DELE 1 and then closes the idle connection.
        QTest::newRow("server closes the idle session")
            << Steps{S::drop("+OK\r\n")} << false
            << "La connessione con il server si è interrotta: il server ha chiuso la connessione." << reconnect << true;
        // DELE 1 is accepted, and the server closes partway through the reply to RETR 2. The count
        // shows 0 of the one message asked for.
        QTest::newRow("download cut")
            << Steps{S::reply("+OK"), S::drop("+OK\r\nSubject: two\r\n")} << true
            << "La connessione con il server si è interrotta durante lo scaricamento dei messaggi: scaricati 0 di 1."
            << QString() << true;
        // DELE 1 is accepted and RETR 2 is refused.
        QTest::newRow("negative reply") << Steps{S::reply("+OK"), S::reply("-ERR no such message")} << true
                                        << "POP3 Error: -ERR no such message" << QString() << true;
        // The reply to DELE 1 is over the line limit and is never taken. No "deleted" box appears,
        // yet the closing box still says one deletion is kept.
        QTest::newRow("over-long line") << Steps{S::reply("+OK " + QByteArray(20000, 'g'))} << false
                                        << "La risposta del server supera il limite di 8 KB: la connessione viene chiusa."
                                        << QString() << false;
    }
    void deletionsKeptWhenTheConnectionEnds()
    {
        QFETCH(Steps, afterList);
        QFETCH(bool, download);
        QFETCH(QString, told);
        QFETCH(QString, after);
        QFETCH(bool, taken);
        // The kept count is 1 in every row, because one DELE was sent in each session.
        const QString kept = QStringLiteral("I messaggi eliminati in questa sessione (1) non sono stati cancellati: restano sul server.");
        listTwo(afterList);
        m_view->select({1});
        m_boxes->answer(vbOK);   // "Messaggi eliminati dal server: 1", unless the reply is refused
        m_boxes->answer(vbOK);   // the end of the connection, which may come first
        m_session->RemoteDeleteSelected();
        if (download) {
            m_view->select({2});
            m_session->RemoteDownloadSelected();
        }
        // The kept line sits between the cause of the end and the rest of the message: told, CRLF,
        // kept, and then any reconnect hint.
        QTRY_VERIFY2(m_boxes->texts().contains(told + "\r\n" + kept + after), qPrintable(m_boxes->texts().join(" | ")));
        // When the server took the DELE, there are three boxes: the question, the deletion notice
        // and the end box. Otherwise there are only the question and the end box.
        QCOMPARE(m_boxes->boxes().size(), taken ? 3 : 2);
        QCOMPARE(m_boxes->boxes().last().icon, int(vbExclamation));
        QCOMPARE(m_boxes->boxes().last().title, QStringLiteral("POP3 Error"));
        QTRY_COMPARE(m_session->Socket()->state(), QAbstractSocket::UnconnectedState);

        // A command after the loss gives the "not executed" box, and that box also repeats the
        // kept line.
        m_view->select({2});
        m_boxes->answer(vbOK);
        m_session->RemoteDeleteSelected();
        QCOMPARE(m_boxes->texts().last(),
                 QStringLiteral("La connessione con il server si è interrotta: il comando non è stato eseguito.\r\n") + kept
                     + QStringLiteral("\r\nPremere 'Disconnetti' e poi 'Connetti' per ricollegarsi."));

        m_boxes->answer(vbOK);
        // The first Disconnect after the loss says that the connection ended before disconnecting,
        // and it repeats the kept line.
        m_session->Disconnect();
        QCOMPARE(m_boxes->texts().last(),
                 QStringLiteral("La connessione con il server si è interrotta prima della disconnessione.\r\n") + kept);
        QCOMPARE(m_boxes->boxes().last().icon, int(vbExclamation));
        const int boxes = int(m_boxes->boxes().size());
        m_session->Disconnect();   // said once: the session's deletions are forgotten with it
        QCOMPARE(int(m_boxes->boxes().size()), boxes);
    }

    // A message over the size limit is not kept; when it is the last of the queue, nothing says
    // a download is still going on.
    void oversizedMessageEndsTheQueue()
    {
        // Eighty body lines of 1000 bytes each make 80,000 bytes, which is over the 65,536-byte
        // limit set below.
        QList<QByteArray> big{"Subject: two", "Message-ID: <two@example.org>", ""};
        for (int i = 0; i < 80; ++i)
            big.append(QByteArray(1000, 'b'));
        listTwo({S::multiLine({"Subject: one", "Message-ID: <one@example.org>", "", "x"}), S::multiLine(big)});
        // The limit is set after the listing and before the download, and it applies to RETR
        // replies.
        m_session->SetRetrLimit(64 * 1024);
        m_view->select({1, 2});
        m_boxes->answer(vbOK);
        m_session->RemoteDownloadSelected();
        QTRY_COMPARE(m_boxes->boxes().size(), 2);
        // The box names message 2 and gives the limit as 64 KB, which matches 64 * 1024.
        QCOMPARE(m_boxes->texts().last(), QStringLiteral("Il messaggio 2 supera il limite di 64 KB e non viene scaricato."));
        QCOMPARE(m_view->status, QString());
        QVERIFY(!m_view->progressVisible);
        QVERIFY(!m_view->hourglass);
        QVERIFY(m_view->find(1)->message);
        QVERIFY(!m_view->find(2)->message);
        // An oversized message keeps the connection open, unlike the 8 KB line limit, which closes
        // it.
        QVERIFY(m_server->isOpen(0));
    }

    void capaAndStlsRefused_data()
    {
        QTest::addColumn<QByteArray>("capa");
        QTest::addColumn<bool>("userSent");
        QTest::newRow("CAPA -ERR: plain login") << QByteArray("-ERR") << true;
        QTest::newRow("CAPA without STLS") << QByteArray("+OK TOP USER UIDL") << true;
        // When STLS is advertised, the client sends STLS instead of USER. If STLS is refused, no
        // login follows.
        QTest::newRow("STLS refused") << QByteArray("+OK TOP STLS USER") << false;
    }
    void capaAndStlsRefused()
    {
        QFETCH(QByteArray, capa);
        QFETCH(bool, userSent);
        Steps script = Listing(capa);
        if (!userSent) {
            // The refusal is inserted at index 2, so it answers STLS, and the later steps are
            // never reached.
            script.insert(2, S::reply("-ERR TLS not available"));
            m_boxes->answer(vbOK);
            start(script);
            QTRY_COMPARE(m_boxes->texts(),
                         QStringList{"Connessione sicura (STLS) non riuscita: -ERR TLS not available"});
            QCOMPARE(m_boxes->boxes().first().title, QStringLiteral("POP3 Error"));
            QTRY_VERIFY(!m_server->isOpen(0));
            // Only CAPA and STLS are sent, so no credentials go out in clear after the refusal.
            QCOMPARE(wire(), QByteArray("CAPA\r\nSTLS\r\n"));
            QCOMPARE(m_view->terminal, (QStringList{"CAPA", "STLS"}));
            return;
        }
        m_boxes->answer(vbYes);
        start(script);
        QTRY_COMPARE(m_view->messageSize, QStringLiteral("0 KB"));
        QCOMPARE(wire(), kListingWire);
    }

    // STLS: trusted, the login goes inside TLS; untrusted, nothing of it is ever sent.
    void stls_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("trusted certificate") << true;
        QTest::newRow("untrusted certificate") << false;
    }
    void stls()
    {
        QFETCH(bool, trusted);
        // The certificate is made at run time, and any error from make() is shown as the failure
        // message.
        TestCertificate certificate;
        QString error;
        QVERIFY2(certificate.make(&error), qPrintable(error));
        m_server->setIdentity(certificate.certificate, certificate.key);
        // Only the trusted row creates the TrustedCertificate. It is held until the end of the
        // test.
        std::optional<TrustedCertificate> trust;
        if (trusted)
            trust.emplace(certificate.certificate);
        Steps script = Listing("+OK STLS TOP USER");
        // At index 2, the startTls step answers STLS and starts the handshake on the server.
        script.insert(2, S::startTls());
        trusted ? m_boxes->answer(vbYes) : m_boxes->answer(vbOK);
        start(script);
        if (!trusted) {
            QTRY_COMPARE(m_boxes->boxes().size(), 1);
            QCOMPARE(m_boxes->texts().first(),
                     QStringLiteral("Connessione sicura (STLS) non riuscita: il certificato del server è autofirmato e "
                                    "non è tra quelli ritenuti attendibili"));
            QCOMPARE(m_boxes->boxes().first().title, QStringLiteral("POP3 Error"));
            // The 100 ms wait lets any late bytes arrive, so the check below shows that nothing
            // was sent after STLS.
            QTest::qWait(100);
            QCOMPARE(m_server->received(), QByteArray("CAPA\r\nSTLS\r\n"));
            QCOMPARE(m_view->terminal, (QStringList{"CAPA", "STLS"}));
            return;
        }
        QTRY_COMPARE(m_view->messageSize, QStringLiteral("0 KB"));
        QVERIFY(m_server->handshakeDone());
        // Only CAPA and STLS travel before the handshake.
        QCOMPARE(m_server->receivedInClear(), QByteArray("CAPA\r\nSTLS\r\n"));
        // "CAPA\r\n" and "STLS\r\n" are 6 bytes each. mid(12) skips both, and kListingWire.mid(6)
        // drops CAPA, so everything from USER on went through TLS with no second CAPA.
        QCOMPARE(m_server->received().mid(12), kListingWire.mid(6));
        QCOMPARE(m_view->terminal.mid(0, 3), (QStringList{"CAPA", "STLS", "USER anna"}));
    }

    void dotStuffedAndSharedIds()
    {
        // Message 1 has no Message-ID, 2 and 3 share one: each row keeps its own message.
        Steps script{S::reply("+OK"), S::reply("-ERR"), S::reply("+OK"), S::reply("+OK"), S::reply("+OK 3 300")};
        // Message 1 has no Message-ID, and messages 2 and 3 share one, so a row cannot find its
        // message by that identifier.
        script << S::multiLine(Header(1, {})) << S::multiLine(Header(2, "<same@x>")) << S::multiLine(Header(3, "<same@x>"))
               << S::multiLine({"1 100", "2 100", "3 100"});
        // These are the three RETR replies. Each body contains a line starting with a dot and a
        // line that is a single dot, and the check below expects both back unchanged in the stored
        // text.
        for (int n = 1; n <= 3; ++n)
            script << S::multiLine(Header(n, n == 1 ? QByteArray() : "<same@x>") + QList<QByteArray>{".starts with a dot", ".", "end " + QByteArray::number(n)});
        m_boxes->answer(vbYes);
        start(script);
        QTRY_COMPARE(m_view->messageSize, QStringLiteral("0 KB"));
        m_view->select({1, 2, 3});
        m_session->RemoteDownloadSelected();
        // The progress maximum is set to the number of selected messages as soon as the download
        // starts.
        QCOMPARE(m_view->progressMax, 3);
        QVERIFY(m_view->progressVisible);
        QTRY_VERIFY(!m_view->progressVisible);
        // The first eight terminal lines are CAPA, USER, PASS, STAT, three TOPs and LIST. The RETR
        // lines follow them in order.
        QCOMPARE(m_view->terminal.mid(8), (QStringList{"RETR 1", "RETR 2", "RETR 3"}));
        for (int n = 1; n <= 3; ++n) {
            // Each row is looked up by message number, and its own subject proves that it received
            // its own reply.
            const auto &message = m_view->find(n)->message;
            QVERIFY(message);
            QCOMPARE(message->subject(), QStringLiteral("Message %1").arg(n));
            QVERIFY2(message->MessageStringText().contains("\r\n.starts with a dot\r\n.\r\nend " + QString::number(n)),
                     qPrintable(message->MessageStringText()));
        }
        QCOMPARE(m_view->status, QString());
        QVERIFY(!m_view->hourglass);
    }

    void sizesFollowNumbersAfterSort()
    {
        Steps script = Listing();
        // The LIST reply arrives in two pieces with a pause between them, which gives the test
        // time to reorder the rows in the middle.
        script[7] = S::pieces({"+OK\r\n1 120\r\n", "2 200\r\n.\r\n"}, 300);
        m_boxes->answer(vbYes);
        start(script);
        // Once LIST is on the wire, the rows exist but their sizes have not yet arrived.
        QTRY_VERIFY(wire().endsWith("LIST\r\n"));
        std::reverse(m_view->rows.begin(), m_view->rows.end());   // the user sorts meanwhile
        QTRY_COMPARE(m_view->messageSize, QStringLiteral("0 KB"));
        // After the reversal, row 0 is message 2 and receives 200. Sizes follow message numbers,
        // not row positions.
        QCOMPARE(m_view->rows[0].number, 2);
        QCOMPARE(m_view->rows[0].bytes, QStringLiteral("200"));
        QCOMPARE(m_view->rows[1].bytes, QStringLiteral("120"));
    }

    // DELE replies come joined after both commands; a download after them gets its own reply.
    void pipelinedDele()
    {
        // The silent step gives no reply to DELE 2. The next step sends both DELE replies in one
        // write, so the session must match them to the two commands in order.
        listTwo({S::silent(), S::reply("+OK 1 deleted\r\n+OK 2 deleted"), S::multiLine(Header(1, "<one@example.org>"))});
        m_view->select({1, 2});
        m_boxes->answer(vbOK);
        m_session->RemoteDeleteSelected();
        // There are two boxes: the question and the deletion notice.
        QTRY_COMPARE(m_boxes->boxes().size(), 2);
        QCOMPARE(m_boxes->texts().last(),
                 QStringLiteral("Messaggi eliminati dal server: 2\r\nNota: affinchè la cancellazione sia "
                                "effettivamente realizzata è necessario cliccare sul bottone 'Disconnetti'."));
        QCOMPARE(m_boxes->boxes().last().icon, int(vbInformation));
        // The DELE commands go out highest number first.
        QCOMPARE(m_view->terminal.mid(7), (QStringList{"DELE 2", "DELE 1"}));
        QCOMPARE(m_view->rows.size(), 0);
        QCOMPARE(m_view->messageCount, QStringLiteral("0"));
        QTRY_VERIFY(wire().endsWith("LIST\r\nDELE 2\r\nDELE 1\r\n"));
        // 7 is the State() value after deletions, while the connection is still open.
        QCOMPARE(m_session->State(), 7);

        m_boxes->answer(vbOK);
        // With nothing ticked, the box still appears, with a count of 0.
        m_session->RemoteDeleteChecked();   // nothing ticked: the box still reports
        QCOMPARE(m_boxes->texts().last().left(32), QStringLiteral("Messaggi eliminati dal server: 0"));
        QTest::qWait(100);
        // The connection stays open after deleting. The deletions wait for the QUIT that
        // Disconnect sends.
        QVERIFY(m_server->isOpen(0));
    }

    void disconnectAndAbort_data()
    {
        QTest::addColumn<bool>("abort");
        QTest::newRow("Disconnetti") << false;
        QTest::newRow("Chiudi connessione senza salvare") << true;
    }
    void disconnectAndAbort()
    {
        QFETCH(bool, abort);
        listTwo();
        abort ? m_session->Abort() : m_session->Disconnect();
        // Disconnect sends QUIT and Abort sends RSET. Both clear the view and end with State() 9.
        const QByteArray command = abort ? "RSET" : "QUIT";
        QCOMPARE(m_view->terminal.last(), QString::fromLatin1(command));
        QVERIFY(m_view->connectEnabled);
        QCOMPARE(m_view->rows.size(), 0);
        QCOMPARE(m_view->messageCount, QStringLiteral("0"));
        // After the reset, the size shows "0", not the "0 KB" that marks a finished listing.
        QCOMPARE(m_view->messageSize, QStringLiteral("0"));
        QTRY_VERIFY(!m_server->isOpen(0));   // the reply closes the socket
        QVERIFY(wire().endsWith(QByteArray("LIST\r\n" + command + "\r\n")));
        QCOMPARE(m_session->State(), 9);
    }

    // A large message still arriving when the user disconnects is read to its end and dropped,
    // and the download ends there.
    void disconnectDuringDownload()
    {
        // Each body part contains a line that begins "-ERR", which must be read as message text
        // and not as a status reply. Twenty parts of more than 8000 bytes each arrive slowly.
        QByteArray big = "+OK\r\nSubject: big\r\nMessage-ID: <one@example.org>\r\n\r\n";
        QList<QByteArray> parts{big};
        for (int i = 0; i < 20; ++i)
            parts.append(QByteArray(8000, 'x') + "\r\n-ERR looks like a reply\r\n");
        parts.append(".\r\n");
        // The pieces are spaced out, so Disconnect is called while the reply is still arriving.
        listTwo({S::pieces(parts, 10)});
        m_view->select({1});
        m_session->RemoteDownloadSelected();
        // The hourglass shows that the download is under way before the test disconnects.
        QTRY_VERIFY(m_view->hourglass);
        m_session->Disconnect();
        QTRY_VERIFY(!m_server->isOpen(0));
        QCOMPARE(m_boxes->boxes().size(), 1);   // the question only
        // QUIT is sent after RETR 1, once the message being read has been received to its end.
        QVERIFY(wire().endsWith("RETR 1\r\nQUIT\r\n"));
        QVERIFY(!m_view->progressVisible);   // the abandoned download leaves no bar behind
        QCOMPARE(m_view->status, QString());
    }

    // A download started while another runs: each reply goes to the row it was fetched for.
    void downloadWhileDownloading()
    {
        // The first reply arrives slowly in two pieces. The second download is therefore requested
        // while the first reply is still coming in.
        listTwo({S::pieces({"+OK\r\n", "Subject: first\r\n\r\nbody\r\n.\r\n"}, 200),
                 S::multiLine({"Subject: second", "", "body"})});
        m_view->select({1});
        m_session->RemoteDownloadSelected();
        m_view->select({2});
        m_session->RemoteDownloadSelected();
        // Both messages must arrive, each with the subject of its own reply.
        QTRY_VERIFY(m_view->find(1)->message && m_view->find(2)->message);
        QCOMPARE(m_view->find(1)->message->subject(), QStringLiteral("first"));
        QCOMPARE(m_view->find(2)->message->subject(), QStringLiteral("second"));
        QTRY_VERIFY(!m_view->progressVisible);
    }

    // A deletion while a download queue runs: the queue goes on with the next message.
    void deleteDuringDownload()
    {
        Steps script{S::reply("+OK"), S::reply("-ERR"), S::reply("+OK"), S::reply("+OK"), S::reply("+OK 3 300")};
        for (int n = 1; n <= 3; ++n)
            script << S::multiLine(Header(n, "<" + QByteArray::number(n) + "@x>"));
        // After LIST, the replies come in this order: a slow RETR 1, then DELE 2, then RETR 3.
        script << S::multiLine({"1 100", "2 100", "3 100"})
               << S::pieces({"+OK\r\n", "Subject: one\r\n\r\nx\r\n.\r\n"}, 200) << S::reply("+OK deleted")
               << S::multiLine({"Subject: three", "", "x"});
        m_boxes->answer(vbYes);
        start(script);
        QTRY_COMPARE(m_view->messageSize, QStringLiteral("0 KB"));
        m_view->select({1, 3});
        m_session->RemoteDownloadSelected();
        m_view->select({2});
        m_boxes->answer(vbOK);
        m_session->RemoteDeleteSelected();
        QTRY_VERIFY(!m_view->progressVisible);
        QCOMPARE(m_view->find(1)->message->subject(), QStringLiteral("one"));
        QCOMPARE(m_view->find(3)->message->subject(), QStringLiteral("three"));
        // DELE 2 is sent between RETR 1 and RETR 3. It waits for the running retrieval and does
        // not stop the queue.
        QVERIFY(wire().endsWith("RETR 1\r\nDELE 2\r\nRETR 3\r\n"));
    }

    // The error log on a full disk: the listing of three headers it refuses, and the download
    // of one more, tell it once for the connection; the next connection tells it again.
    void logFailureToldOncePerConnection()
    {
        FullDisk disk;
        // The test is skipped when the full disk is not mounted.
        QV_SKIP_UNLESS_MOUNTED(disk);
        TestHome home;
        // A page of earlier entries: the next one needs room the disk no longer has.
        const QString log = disk.fullWith(QStringLiteral("Pop3LogErr.txt"), QByteArray(4096, 'v'));
        QVERIFY(!log.isEmpty());
        // The log file in the test home is a link to a file on the full disk, so writing to the
        // log fails.
        QVERIFY(QFile::link(log, home.file(QStringLiteral("Pop3LogErr.txt"))));
        // Every message starts with the header line "MessageUnread: forse". The expected box shows
        // that the session tries to log this as an error, for all three TOP replies and for the
        // RETR.
        const auto bad = [](int n) {
            return QList<QByteArray>{"MessageUnread: forse", "Subject: Message " + QByteArray::number(n), "", "x"};
        };
        Steps script{S::reply("+OK"), S::reply("-ERR"), S::reply("+OK"), S::reply("+OK"), S::reply("+OK 3 300")};
        for (int n = 1; n <= 3; ++n)
            script << S::multiLine(bad(n));
        // The last step answers RETR 2 on each connection.
        script << S::multiLine({"1 100", "2 100", "3 100"}) << S::multiLine(bad(2));
        const QString told = QStringLiteral("Impossibile scrivere il registro degli errori di ricezione \"%1\": il disco è "
                                            "pieno.\r\nL'errore rilevato nel messaggio non è stato registrato.")
                                 .arg(home.file(QStringLiteral("Pop3LogErr.txt")));
        for (int connection = 1; connection <= 2; ++connection) {
            m_boxes->answer(vbYes);
            // The OK answers the box about the log, which is expected once per connection.
            m_boxes->answer(vbOK);
            if (connection == 1)
                start(script);   // every connection follows the same script
            else
                m_session->Connect(QStringLiteral("127.0.0.1"), QStringLiteral("anna"), QStringLiteral("s3cret"));
            QTRY_COMPARE(m_view->messageSize, QStringLiteral("0 KB"));
            QCOMPARE(m_view->rows.size(), 3);
            m_view->select({2});
            m_session->RemoteDownloadSelected();
            QTRY_VERIFY(m_view->find(2)->message);
            QTRY_VERIFY(!m_view->progressVisible);
            // The "told" text appears once per connection: once after the first connection, twice
            // after the second.
            QVERIFY2(m_boxes->texts().count(told) == connection, qPrintable(m_boxes->texts().join(" | ")));
            m_session->Disconnect();
        }
        // There are four boxes in all: the question and the log box, for each of the two
        // connections.
        QCOMPARE(m_boxes->boxes().size(), 4);
    }

    void downloadTwiceKeepsFirst()
    {
        listTwo({S::multiLine({"Subject: first copy", "", "x"}), S::multiLine({"Subject: second copy", "", "x"})});
        m_view->select({2});
        m_session->RemoteDownloadSelected();
        QTRY_VERIFY(m_view->find(2)->message);
        // The same row is downloaded again, so RETR 2 goes out a second time.
        m_session->RemoteDownloadSelected();
        QTRY_VERIFY(wire().endsWith("RETR 2\r\nRETR 2\r\n"));
        QTRY_VERIFY(!m_view->progressVisible);
        QTest::qWait(50);
        // The second reply is read and discarded. The row keeps the message from the first
        // download.
        QCOMPARE(m_view->find(2)->message->subject(), QStringLiteral("first copy"));
    }

    void oversizedReplies()
    {
        Steps script = Listing();
        QList<QByteArray> huge = Header(1, "<one@example.org>");
        // A single line of 1,048,576 bytes pushes the TOP 1 reply past the 1 MB limit named in the
        // box.
        huge.append(QByteArray(1024 * 1024, 'h'));
        script[5] = S::multiLine(huge);
        m_boxes->answer(vbYes);
        m_boxes->answer(vbOK);
        start(script);
        QTRY_COMPARE(m_view->messageSize, QStringLiteral("0 KB"));
        QCOMPARE(m_boxes->texts().last(),
                 QStringLiteral("L'intestazione del messaggio 1 supera il limite di 1 MB e non viene mostrata."));
        QCOMPARE(wire(), kListingWire);   // the queue went on in step
        // The oversized header is not shown, but row 0 still gets its size from LIST.
        QCOMPARE(m_view->rows.size(), 2);
        QCOMPARE(m_view->rows[1].tag, QStringLiteral("<two@example.org>"));
        QCOMPARE(m_view->rows[0].bytes, QStringLiteral("120"));
    }

    void oversizedLine()
    {
        m_boxes->answer(vbOK);
        // The greeting itself is over the 8 KB line limit. The session closes the connection
        // without sending anything.
        start({S::reply("+OK " + QByteArray(20000, 'g'))});
        QTRY_COMPARE(m_boxes->texts(),
                     QStringList{"La risposta del server supera il limite di 8 KB: la connessione viene chiusa."});
        QTRY_VERIFY(!m_server->isOpen(0));
        QCOMPARE(wire(), QByteArray());
    }

    void silentServer()
    {
        // The server never answers USER, and no box is queued, so none is expected.
        start({S::reply("+OK"), S::reply("-ERR"), S::silent()});
        QTRY_VERIFY(wire().endsWith("USER anna\r\n"));
        QTest::qWait(100);
        // The status stays on the connecting message while the session waits for the reply.
        QCOMPARE(m_view->status, QStringLiteral("Connessione al server in corso..."));
        // Abort sends RSET even while a reply to USER is still pending, and Connect becomes
        // available again.
        m_session->Abort();
        QTRY_VERIFY(wire().endsWith("RSET\r\n"));
        QVERIFY(m_view->connectEnabled);
    }

    // In the program's words: a connection dropped mid-session is told in a box too; one that
    // never came up only in the terminal.
    void socketErrors()
    {
        m_boxes->answer(vbOK);
        // The drop step answers USER by closing the connection. The terminal then holds CAPA, USER
        // and the error line.
        start({S::reply("+OK"), S::reply("-ERR"), S::drop()});
        QTRY_COMPARE(m_view->terminal.size(), 3);
        QCOMPARE(m_view->terminal.last(), QStringLiteral("10054 : il server ha chiuso la connessione"));
        QCOMPARE(m_boxes->texts(),
                 QStringList{"La connessione con il server si è interrotta: il server ha chiuso la connessione.\r\n"
                             "Premere 'Disconnetti' e poi 'Connetti' per ricollegarsi."});
        QVERIFY(!m_view->connectEnabled);

        // The port is taken before the server closes and is given to the next Connect, which is
        // then refused.
        const quint16 port = m_server->port();
        m_server->close();
        qputenv("QUORVANTA_POP3_PORT", QByteArray::number(port));
        m_session->Connect(QStringLiteral("127.0.0.1"), QStringLiteral("anna"), QStringLiteral("x"));
        // The terminal holds only the refusal, so the new Connect started the terminal afresh.
        QTRY_COMPARE(m_view->terminal.size(), 1);
        QCOMPARE(m_view->terminal.first(), QStringLiteral("10061 : il server ha rifiutato la connessione"));
        QTest::qWait(50);
        // The refused connection adds no box. The count stays at the one box from the dropped
        // session.
        QCOMPARE(m_boxes->boxes().size(), 1);
    }

    void connectChecks_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("box");
        // Each row leaves one field empty. The check box appears before any socket is opened.
        QTest::newRow("no server") << "" << "a" << "b" << "Selezionare un Mail Server!";
        QTest::newRow("no login") << "h" << "" << "b" << "Indicare la Login!";
        QTest::newRow("no password") << "h" << "a" << "" << "Indicare la password";
    }
    void connectChecks()
    {
        QFETCH(QString, server);
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, box);
        m_boxes->answer(vbOK);
        m_session->Connect(server, login, password);
        QCOMPARE(m_boxes->texts(), QStringList{box});
        QCOMPARE(m_boxes->boxes().first().icon, int(vbExclamation));
        QVERIFY(m_view->connectEnabled);
        QCOMPARE(m_session->Socket()->state(), QAbstractSocket::UnconnectedState);
    }

    // A session cut off in the middle of a reply leaves nothing for the next one.
    void reconnectStartsClean()
    {
        Steps script = Listing();
        // The server closes partway through the header lines of the TOP 1 reply.
        script[5] = S::drop("+OK\r\nFrom: half@x\r\n");
        m_boxes->answer(vbYes);
        m_boxes->answer(vbOK);   // the connection lost
        start(script);
        QTRY_VERIFY(!m_view->terminal.isEmpty() && m_view->terminal.last().startsWith("10054 : "));
        // The second connection is answered from a fresh, complete Listing script.
        m_server->setScript(Listing());
        m_boxes->answer(vbYes);
        m_session->Connect(QStringLiteral("127.0.0.1"), QStringLiteral("anna"), QStringLiteral("s3cret"));
        QTRY_COMPARE(m_view->messageSize, QStringLiteral("0 KB"));
        QCOMPARE(m_view->rows[0].tag, QStringLiteral("<one@example.org>"));
        // The second connection's bytes match a full listing exactly, so nothing left over from
        // the cut session was sent.
        QCOMPARE(m_server->received(1), kListingWire);
    }

    // The cases take text, a field index n and the expected result, with a single space as the
    // separator.
    void getAfterSeperator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("answer");
        // For n = 0, the result is the text before the first separator.
        QTest::newRow("n 0") << "+OK 2 320" << 0 << "+OK";
        QTest::newRow("n 0, no blank") << "+OK" << 0 << "+OK";
        QTest::newRow("count") << "+OK 2 320\r\n" << 1 << "2";
        // The last field runs to the end of the text, including the trailing CRLF.
        QTest::newRow("last runs to the end") << "+OK 2 320\r\n" << 2 << "320\r\n";
        QTest::newRow("too far") << "+OK 2 320" << 3 << "NOT FOUND";
        // The field after the separator is empty, and that counts as "NOT FOUND".
        QTest::newRow("nothing after the blank") << "+OK " << 1 << "NOT FOUND";
        // When there is no separator, both n = 0 and n = 1 return the whole text, and n = 2
        // returns "NOT FOUND".
        QTest::newRow("no blank, n 1: whole text") << "+OK" << 1 << "+OK";
        QTest::newRow("no blank, n 2") << "+OK" << 2 << "NOT FOUND";
    }
    void getAfterSeperator()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, answer);
        // This is called on the class, without a session, with the separator passed as a string.
        QCOMPARE(Pop3Session::Get_After_Seperator(text, n, QStringLiteral(" ")), answer);
    }
};

QV_TEST(TestPop3Session)
#include "tst_Pop3Session.moc"
