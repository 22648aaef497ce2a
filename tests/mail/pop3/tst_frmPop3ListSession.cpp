// The session inside the mailbox window, as the user meets it: the band's server, login and
// password, the remote list's rows and their downloaded mark, the counters, the terminal, the
// band's tools and the main window's progress bar; against the scripted server and Dovecot.
#include "MainWindowFixture.h"
#include "DovecotServer.h"
#include "QvTest.h"
#include "ScriptedPop3Server.h"
#include "mail/pop3/RemoteRows.h"
#include "mail/pop3/frmPop3List.h"
#include "platform/ui/ProgressBar.h"
#include "settings/modQuorvantaSettings.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

using S = ScriptedPop3Server;

class TestfrmPop3ListSession : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    frmPop3List *window() const { return static_cast<frmPop3List *>(Forms::find(QStringLiteral("frmPop3List"))); }
    void click(const char *tool) { m_fx->main->BarToolClick(QLatin1String(tool)); }
    QTreeWidget *list() const { return window()->RemoteList(); }
    QString label(const char *name) const { return window()->findChild<QLabel *>(QLatin1String(name))->text(); }
    QString terminal() const { return window()->findChild<QPlainTextEdit *>(QStringLiteral("txtTerminal"))->toPlainText(); }
    bool enabled(const char *tool) const { return m_fx->tool("barPop3", tool)->isEnabled(); }

    // The user picks the server and types login and password in the band, then "Connetti".
    void connectTo(quint16 port, const QString &password)
    {
        qputenv("QUORVANTA_POP3_PORT", QByteArray::number(port));
        m_fx->tool("barPop3", "miPop3TxtServer")->setText(QStringLiteral("127.0.0.1"));
        m_fx->tool("barPop3", "miPop3TxtLogin")->setText(DovecotServer::user());
        // txtPassword, hosted by the band's password tool.
        auto *txtPassword = qobject_cast<QLineEdit *>(m_fx->tool("barPop3", "miPop3TxtPassword")->attached());
        QVERIFY(txtPassword);
        txtPassword->setText(password);
        click("miPop3Connect");
    }
    void select(const QList<int> &numbers)
    {
        list()->clearSelection();
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = list()->topLevelItem(i);
            if (numbers.contains(int(RemoteRows::Number(row)))) {
                list()->setCurrentItem(row, 0, QItemSelectionModel::Select);
                row->setSelected(true);
            }
        }
    }

    // The greeting, the login and the list of two messages with their headers.
    static QList<S::Step> TwoMessagesListed()
    {
        return {S::reply("+OK ready"), S::reply("-ERR"), S::reply("+OK"), S::reply("+OK"),
                S::reply("+OK 2 300"), S::multiLine({"From: a@x", "Subject: Uno", "", "b"}),
                S::multiLine({"From: b@x", "Subject: Due", "", "b"}), S::multiLine({"1 100", "2 200"})};
    }
    // Connects to the server started here and selects its second message for deletion.
    void ConnectAndSelectTheSecond(S &server)
    {
        QVERIFY(server.start());
        m_fx->boxes.answer(vbYes);
        connectTo(server.port(), QStringLiteral("segreta"));
        QTRY_COMPARE(label("lblMessageSize"), QStringLiteral("0 KB"));
        select({2});
        m_fx->boxes.answer(vbOK);   // "Messaggi eliminati dal server: 1"
    }

private slots:
    void init()
    {
        m_fx.emplace();
        m_fx->main->resize(1280, 800);
        m_fx->main->show();
        click("miPOP3");   // "Posta in ingresso"
        QVERIFY(window());
    }
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
        qunsetenv("QUORVANTA_POP3_PORT");
    }

    void listDownloadDisconnect()
    {
        S server;
        server.setScript({S::reply("+OK ready"), S::reply("-ERR"), S::reply("+OK"), S::reply("+OK"), S::reply("+OK 2 300"),
                          S::multiLine({"From: a@x", "Subject: Uno", "", "b"}),   // no Message-ID
                          S::multiLine({"From: b@x", "Subject: Due", "", "b"}),
                          S::multiLine({"1 1000", "2 3000"}),
                          S::multiLine({"From: a@x", "Subject: Uno", "", "corpo uno"}),
                          S::multiLine({"From: b@x", "Subject: Due", "", "corpo due"})});
        QVERIFY(server.start());
        m_fx->boxes.answer(vbYes);
        connectTo(server.port(), QStringLiteral("segreta"));
        QVERIFY(!enabled("miPop3Connect"));
        QVERIFY(enabled("miPop3Disconnect"));
        QCOMPARE(m_fx->tool("barPop3", "miPop3TxtPassword")->text(), QStringLiteral("segreta"));
        QTRY_COMPARE(list()->topLevelItemCount(), 2);
        QTRY_VERIFY(server.lines().contains("LIST\r\n"));
        QTRY_COMPARE(list()->topLevelItem(1)->text(RemoteRows::ColBytes), QStringLiteral("3000"));
        QCOMPARE(label("lblMessageCount"), QStringLiteral("2"));
        QCOMPARE(label("lblRemoteStatus"), QString());
        QCOMPARE(terminal(), QStringLiteral("CAPA\nUSER anna\nPASS ***** \nSTAT\nTOP 1\nTOP 2\nLIST\n"));
        QVERIFY(!terminal().contains("segreta"));

        // Both rows lack a Message-ID: each keeps the message fetched for its number.
        select({1, 2});
        click("miPop3RemoteDownloadSelected");
        QVERIFY(gfrmMain->ProgressMain()->isVisible());
        QTRY_VERIFY(RemoteRows::IsDownloaded(list()->topLevelItem(1)));
        QTRY_VERIFY(!gfrmMain->ProgressMain()->isVisible());
        for (int i = 0; i < 2; ++i) {
            const QTreeWidgetItem *row = list()->topLevelItem(i);
            QVERIFY(RemoteRows::IsDownloaded(row));
            QCOMPARE(window()->m_colMessages.Item(RemoteRows::MessageKey(row))->subject(), row->text(RemoteRows::ColSubject));
        }
        QCOMPARE(window()->m_colMessages.count(), 2);

        click("miPop3Disconnect");
        QVERIFY(enabled("miPop3Connect"));
        QCOMPARE(list()->topLevelItemCount(), 0);
        QCOMPARE(label("lblMessageCount"), QStringLiteral("0"));
        QCOMPARE(label("lblMessageSize"), QStringLiteral("0"));
        QTRY_VERIFY(!server.isOpen(0));
        QVERIFY(terminal().endsWith("RETR 1\nRETR 2\nQUIT\n"));
    }

    // The server gone in the middle of a message: the window stops saying it is downloading;
    // the rows stay, but what needs the server says the connection is lost and changes nothing;
    // "Disconnetti" and a new "Connetti" start clean.
    void connectionLostDuringADownload()
    {
        S server;
        const QList<S::Step> listing{S::reply("+OK ready"), S::reply("-ERR"), S::reply("+OK"), S::reply("+OK"),
                                     S::reply("+OK 1 300"), S::multiLine({"From: a@x", "Subject: Uno", "", "b"}),
                                     S::multiLine({"1 300"})};
        server.setScripts({listing + QList<S::Step>{S::drop("+OK\r\nFrom: a@x\r\nSubject: Uno\r\n")}, listing});
        QVERIFY(server.start());
        m_fx->boxes.answer(vbYes);
        connectTo(server.port(), QStringLiteral("segreta"));
        QTRY_COMPARE(label("lblMessageSize"), QStringLiteral("0 KB"));
        select({1});
        m_fx->boxes.answer(vbOK);
        click("miPop3RemoteDownloadSelected");
        QVERIFY(gfrmMain->ProgressMain()->isVisible());
        QCOMPARE(label("lblRemoteStatus"), QStringLiteral("Scaricamento messaggio: 1 di 1 ..."));
        QTRY_VERIFY(terminal().contains("10054 : "));
        QVERIFY(!gfrmMain->ProgressMain()->isVisible());
        QCOMPARE(label("lblRemoteStatus"), QString());
        QCOMPARE(m_fx->boxes.texts().last(),
                 QStringLiteral("La connessione con il server si è interrotta durante lo scaricamento dei messaggi: "
                                "scaricati 0 di 1."));
        QVERIFY(!RemoteRows::IsDownloaded(list()->topLevelItem(0)));

        const QString lost = QStringLiteral("La connessione con il server si è interrotta: il comando non è stato "
                                            "eseguito.\r\nPremere 'Disconnetti' e poi 'Connetti' per ricollegarsi.");
        const QString terminalBefore = terminal();
        m_fx->boxes.answer(vbOK);
        click("miPop3RemoteDownloadSelected");
        QCOMPARE(m_fx->boxes.texts().last(), lost);
        QCOMPARE(label("lblRemoteStatus"), QString());
        QVERIFY(!gfrmMain->ProgressMain()->isVisible());
        m_fx->boxes.answer(vbOK);
        click("miPop3RemoteDeleteSelected");
        QCOMPARE(m_fx->boxes.texts().last(), lost);
        QCOMPARE(list()->topLevelItemCount(), 1);
        QCOMPARE(label("lblMessageCount"), QStringLiteral("1"));
        QCOMPARE(terminal(), terminalBefore);
        QVERIFY(server.received().endsWith("RETR 1\r\n"));

        click("miPop3Disconnect");
        QVERIFY(!gfrmMain->ProgressMain()->isVisible());
        m_fx->boxes.answer(vbYes);
        click("miPop3Connect");
        QTRY_COMPARE(label("lblMessageSize"), QStringLiteral("0 KB"));
        QCOMPARE(list()->topLevelItemCount(), 1);
        QCOMPARE(label("lblRemoteStatus"), QString());
        QVERIFY(!gfrmMain->ProgressMain()->isVisible());
    }

    // A message deleted, then the server gone: the box that tells of the loss, whether the
    // server cut a download or closed the idle session, and "Disconnetti" or the program's end
    // after it, say that the deleted message is still on the server.
    void deletionsKeptWhenTheServerGoes_data()
    {
        QTest::addColumn<bool>("download");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("exit");
        const QString cut =
            QStringLiteral("La connessione con il server si è interrotta durante lo scaricamento dei messaggi: scaricati 0 di 1.");
        const QString closed = QStringLiteral("La connessione con il server si è interrotta: il server ha chiuso la connessione.");
        const QString reconnect = QStringLiteral("\r\nPremere 'Disconnetti' e poi 'Connetti' per ricollegarsi.");
        QTest::newRow("download cut, Disconnetti") << true << cut << QString() << false;
        QTest::newRow("download cut, Esci") << true << cut << QString() << true;
        QTest::newRow("idle session closed, Disconnetti") << false << closed << reconnect << false;
    }
    void deletionsKeptWhenTheServerGoes()
    {
        QFETCH(bool, download);
        QFETCH(QString, told);
        QFETCH(QString, after);
        QFETCH(bool, exit);
        S server;
        QList<S::Step> script = TwoMessagesListed();
        script += download ? QList<S::Step>{S::reply("+OK"), S::drop("+OK\r\nFrom: a@x\r\n")}
                           : QList<S::Step>{S::drop("+OK\r\n")};
        server.setScript(script);
        ConnectAndSelectTheSecond(server);
        m_fx->boxes.answer(vbOK);   // the loss
        click("miPop3RemoteDeleteSelected");
        if (download) {
            select({1});
            click("miPop3RemoteDownloadSelected");
        }
        const QString kept = QStringLiteral("I messaggi eliminati in questa sessione (1) non sono stati cancellati: "
                                            "restano sul server.");
        QTRY_VERIFY(terminal().contains("10054 : il server ha chiuso la connessione"));
        QTRY_COMPARE(m_fx->boxes.texts().size(), 3);
        // The server's close may come while the deletion's own box is still to show.
        QVERIFY2(m_fx->boxes.texts().contains(told + "\r\n" + kept + after), qPrintable(m_fx->boxes.texts().join(" | ")));
        QVERIFY(!gfrmMain->ProgressMain()->isVisible());

        if (exit) {
            m_fx->boxes.answer(vbYes);   // "Fine della sessione di lavoro?"
            m_fx->boxes.answer(vbOK);
            QVERIFY(m_fx->main->close());
            QCOMPARE(m_fx->boxes.texts().last(), kept);
            QCOMPARE(m_fx->boxes.boxes().last().icon, int(vbExclamation));
            // The ending told Qt's loop to quit: let it run out, so that the modal loops of the
            // later tests still wait.
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
            return;
        }
        m_fx->boxes.answer(vbOK);
        click("miPop3Disconnect");
        QCOMPARE(m_fx->boxes.texts().last(),
                 QStringLiteral("La connessione con il server si è interrotta prima della disconnessione.\r\n") + kept);
        QVERIFY(enabled("miPop3Connect"));
    }

    // A DELE the server refuses: the row stays listed with its count, and the only box is the
    // error's, which says the message is still on the server.
    void refusedDeletionKeepsTheRow()
    {
        S server;
        server.setScript(TwoMessagesListed() << S::reply("-ERR message locked"));
        QVERIFY(server.start());
        m_fx->boxes.answer(vbYes);
        connectTo(server.port(), QStringLiteral("segreta"));
        QTRY_COMPARE(label("lblMessageSize"), QStringLiteral("0 KB"));
        select({2});
        m_fx->boxes.answer(vbOK);
        click("miPop3RemoteDeleteSelected");
        QTRY_COMPARE(m_fx->boxes.texts().size(), 2);
        QTRY_VERIFY(!server.isOpen(0));
        QCOMPARE(m_fx->boxes.texts().last(),
                 QStringLiteral("POP3 Error: -ERR message locked\r\nI messaggi eliminati in questa sessione (1) non "
                                "sono stati cancellati: restano sul server."));
        QCOMPARE(list()->topLevelItemCount(), 2);
        QCOMPARE(list()->topLevelItem(1)->text(RemoteRows::ColSubject), QStringLiteral("Due"));
        QCOMPARE(label("lblMessageCount"), QStringLiteral("2"));
        QCOMPARE(m_fx->boxes.texts().size(), 2);
    }

    // Apri and Compatta Archivio unload the window with the session still open: no QUIT goes,
    // and the user is told that the session's deletions stay on the server.
    void deletionsKeptWhenTheArchiveCommandUnloadsTheWindow_data()
    {
        QTest::addColumn<bool>("open");   // else compact
        QTest::newRow("Apri Archivio") << true;
        QTest::newRow("Compatta Archivio") << false;
    }
    void deletionsKeptWhenTheArchiveCommandUnloadsTheWindow()
    {
        QFETCH(bool, open);
        S server;
        server.setScript(TwoMessagesListed() << S::reply("+OK"));
        ConnectAndSelectTheSecond(server);
        click("miPop3RemoteDeleteSelected");
        QTRY_COMPARE(m_fx->boxes.texts().size(), 2);

        if (open)
            m_fx->dialogs.answerPath(m_fx->dir.makeArchive(QStringLiteral("altro.QV")));
        else
            m_fx->boxes.answer(vbYes);   // "Confermi compattazione archivio?"
        m_fx->boxes.answer(vbOK);        // the deletions kept
        if (!open)
            m_fx->boxes.answer(vbOK);    // "Compattazione archivio terminata!..."
        m_fx->click("mnuFile", open ? "miFileOpen" : "miFileCompactDB");
        QTRY_VERIFY2(!window(), qPrintable(m_fx->boxes.texts().join(" | ")));
        const QString kept = QStringLiteral("I messaggi eliminati in questa sessione (1) non sono stati cancellati: "
                                            "restano sul server.");
        QVERIFY2(m_fx->boxes.texts().contains(kept), qPrintable(m_fx->boxes.texts().join(" | ")));
        QVERIFY(!server.lines().contains(QByteArray("QUIT\r\n")));
    }

    void socketErrorLine()
    {
        quint16 port;
        {
            S closed;
            QVERIFY(closed.start());
            port = closed.port();
        }
        connectTo(port, QStringLiteral("x"));
        QTRY_VERIFY(terminal().startsWith("10061 : "));
        QVERIFY(!enabled("miPop3Connect"));   // until the user disconnects
        click("miPop3Abort");
        QVERIFY(enabled("miPop3Connect"));
    }

    // A user of a Dovecot mailbox: lists, downloads a message whose attachments land in the
    // attachment folder identical to what was sent, deletes one and disconnects.
    void dovecotMailbox()
    {
        DovecotServer server;
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(2000, '\x9c') + "\n%%EOF\n";
        QVERIFY(server.deliver("From: a@example.org\r\nSubject: Allegato\r\nMessage-ID: <a@example.org>\r\n"
                               "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"x\"\r\n\r\n"
                               "--x\r\nContent-Type: text/plain\r\n\r\n.riga col punto\r\n--x\r\n"
                               "Content-Type: application/pdf\r\nContent-Transfer-Encoding: base64\r\n"
                               "Content-Disposition: attachment; filename=\"offerta.pdf\"\r\n\r\n"
                               + pdf.toBase64() + "\r\n--x--\r\n"));
        QVERIFY(server.deliver("From: b@example.org\r\nSubject: Semplice\r\nMessage-ID: <b@example.org>\r\n\r\nciao\r\n"));
        QTemporaryDir attachments;
        gstrPop3AttachDir = attachments.path();

        m_fx->boxes.answer(vbYes);
        connectTo(server.port(), DovecotServer::password());
        QTRY_VERIFY_WITH_TIMEOUT(label("lblMessageSize").endsWith(" KB"), 15000);
        QCOMPARE(list()->topLevelItemCount(), 2);
        QVERIFY(!list()->topLevelItem(0)->icon(RemoteRows::ColAttach).isNull());

        select({1});
        click("miPop3RemoteDownloadSelected");
        QTRY_VERIFY_WITH_TIMEOUT(RemoteRows::IsDownloaded(list()->topLevelItem(0)), 15000);
        QFile file(attachments.filePath(QStringLiteral("offerta.pdf")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), pdf);

        // "Anteprima" shows the downloaded message, its body as plain text.
        bool viewed = false;
        QTimer::singleShot(0, [&] {
            auto *viewer = Forms::find(QStringLiteral("frmPop3Email"));
            QVERIFY(viewer && viewer->isVisible());
            QCOMPARE(viewer->findChild<QLineEdit *>(QStringLiteral("txtFrom"))->text(), QStringLiteral("a@example.org"));
            QVERIFY(viewer->findChild<QTextEdit *>(QStringLiteral("rtfEmail"))->toPlainText().contains(".riga col punto"));
            viewed = true;
            viewer->Unload();
        });
        click("miPop3RemoteEmailDetail");
        QVERIFY(viewed);

        select({2});
        m_fx->boxes.answer(vbOK);
        click("miPop3RemoteDeleteSelected");
        QTRY_COMPARE_WITH_TIMEOUT(list()->topLevelItemCount(), 1, 15000);   // once Dovecot took the DELE
        click("miPop3Disconnect");
        QTRY_COMPARE_WITH_TIMEOUT(server.messageCount(), 1, 15000);
    }
};

QV_TEST(TestfrmPop3ListSession)
#include "tst_frmPop3ListSession.moc"
