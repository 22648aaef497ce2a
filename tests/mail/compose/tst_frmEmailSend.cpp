// The send command from the composer a user works: the field checks, the road from a mailing
// list to delivered mail with the progress window, Stop and the close box during a run, the
// pause field and the quick-send frame.
#include "ComposerSendFixture.h"
#include "QvTest.h"
#include "ScriptedSmtpServer.h"
#include "SendFixture.h"
#include "mail/compose/frmEmailSendProgress.h"
#include "mail/transport/clsSendMail.h"
#include "settings/modQuorvantaSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <QTreeWidget>

using namespace ComposeTest;
using Server = ScriptedSmtpServer;
using SendTest::Session;

namespace {

frmEmailSendProgress *Progress()
{
    return qobject_cast<frmEmailSendProgress *>(Forms::find(QStringLiteral("frmEmailSendProgress")));
}

} // namespace

class TestfrmEmailSend : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;
    std::optional<Server> m_server;
    frmEmail *m_c = nullptr;

    MsgBoxScript &boxes() { return m_fx->boxes; }
    void send() { Click(m_c, "mnuFile", "miFileSend"); }

private Q_SLOTS:
    void init()
    {
        Start(m_fx);
        m_server.emplace();
        QVERIFY(m_server->start());
        m_c = OpenToSendToList(QStringLiteral("(1, 1, 'Anna', 'Rossi', 'anna@example.com'), (2, 1, 'Luca', 'D''Angelo', "
                                              "'luca@example.com'), (3, 1, 'Eva', 'Neri', 'eva@example.com')"),
                               QStringLiteral("Gentile %NOME%"), m_server->port(), 1);
        QVERIFY(m_c);
    }
    void cleanup()
    {
        m_c = nullptr;
        Finish(m_fx);
        m_server.reset();
    }

    void faultyFieldsStopTheCommand_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("sender name") << "txtFromName" << "Inserire un nome per il mittente";
        QTest::newRow("sender address") << "txtFrom" << "Inserire un indirizzo per il mittente";
        QTest::newRow("recipients") << "txtTo" << "Specificare almeno un destinatario";
        QTest::newRow("subject") << "txtSubject" << "Inserire un oggetto per l'email.";
    }
    void faultyFieldsStopTheCommand()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        m_c->findChild<QLineEdit *>(field)->setText(QStringLiteral("   "));
        boxes().answer(vbOK);
        send();
        QCOMPARE(boxes().texts(), QStringList {text});
        QCOMPARE(boxes().boxes().at(0).icon, int(vbExclamation));
        QCOMPARE(QApplication::focusWidget() == nullptr || QApplication::focusWidget()->objectName() == field, true);
        QVERIFY(!Progress());
        QCOMPARE(m_server->connectionCount(), 0);
    }

    void quickSendNeedsAValidVisibleAddress()
    {
        m_c->chkBcc->click();
        m_c->txtBccEmail->setText(QStringLiteral("non-valido"));
        boxes().answer(vbOK);
        boxes().answer(vbOK);
        send();
        QCOMPARE(boxes().boxes().size(), 2);
        QVERIFY(boxes().texts().at(1).startsWith(QStringLiteral("Attenzione: nel caso di invio tramite Ccn")));
        QCOMPARE(m_server->connectionCount(), 0);
    }

    // From a mailing list to delivered, personalised mail recorded in the history; meanwhile only
    // the send tool is disabled.
    void wholeRoadFromTheComposer()
    {
        m_server->setScript(Session(3));
        QList<bool> duringRun;
        connect(m_c->poSendMail, &clsSendMail::SendSuccesful, this, [&] {
            duringRun = {ToolEnabled(m_c, "mnuFile", "miFileSend"), ToolEnabled(m_c, "barMain", "miFileSend"),
                         gfrmMain->isEnabled(), m_c->isEnabled(), m_c->bSendInProgress, Progress()->isVisible()};
        });
        boxes().answer(vbYes);
        send();
        QCOMPARE(boxes().texts(), QStringList {"Selezionati  3 contatti\r\n Confermi invio?"});
        QCOMPARE(duringRun, (QList<bool> {false, false, true, true, true, true}));
        QVERIFY(m_server->received().contains("Gentile Luca"));
        QVERIFY(m_c->blnSendResult);
        QVERIFY(!m_c->bSendInProgress);
        QVERIFY(ToolEnabled(m_c, "mnuFile", "miFileSend"));
        QVERIFY(m_c->colRecipients.isEmpty());

        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT count(*) FROM tab_eMailContact WHERE eMailID = 1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 3);
        QVERIFY(!Row(1).value(QStringLiteral("lastSend")).toString().isEmpty());

        frmEmailSendProgress *p = Progress();
        QVERIFY(p && p->isVisible());
        QVERIFY(!p->cmdStop->isEnabled());
        QVERIFY(p->cmdClose->isEnabled());
        QCOMPARE(p->ProgressBar1->value(), 3);
        QCOMPARE(p->windowTitle(), QStringLiteral("Invio mail: 100% completato"));
        QVERIFY(p->lblTime->text().startsWith(QStringLiteral("3 messaggi inviati in ")));
        QVERIFY(p->lstStatus->count() > 0);
        QVERIFY(p->lblTimeLeft[1]->isHidden());
        // Closed after the run: no question.
        p->close();
        QVERIFY(!Progress());
    }

    // A second send while the window is still open from a first run with errors: the window
    // starts again clean, with no word of the earlier run's errors.
    void secondSendStartsTheWindowClean()
    {
        m_server->setScripts({Session(1) << Server::reply("250 Ok") << Server::reply("550 5.1.1 unknown"), Session(1),
                              Session(3)});
        boxes().answer(vbYes);
        boxes().answer(vbOK);
        send();
        frmEmailSendProgress *p = Progress();
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->lblErrors->text(), QStringLiteral("Errori durante l'invio - alla conclusione è possibile verificare il log"));

        QStringList atStart;
        connect(m_c->poSendMail, &clsSendMail::Status, this, [&] {
            atStart = {QString::number(p->lstStatus->count()), p->lblTime->text(), p->lblProgress->text(),
                       p->lblErrors->text(), QString::number(p->cmdStop->isEnabled()),
                       QString::number(p->cmdClose->isEnabled())};
        }, Qt::SingleShotConnection);
        boxes().answer(vbYes);
        send();
        QCOMPARE(Progress(), p);
        QCOMPARE(atStart, (QStringList {"0", "", "", "-", "1", "0"}));
        QVERIFY(m_c->blnSendResult);
        QCOMPARE(p->lblErrors->text(), QStringLiteral("-"));
    }

    void stopAnsweredNoChangesNothing()
    {
        m_server->setScript(Session(3));
        connect(m_c->poSendMail, &clsSendMail::SendSuccesful, this, [&] {
            if (Progress()->cmdStop->isEnabled() && !m_c->bAbortedByUser)
                Progress()->cmdStop->click();
        }, Qt::SingleShotConnection);
        boxes().answer(vbYes);
        boxes().answer(vbNo);
        send();
        QCOMPARE(boxes().texts().at(1), QStringLiteral("Vuoi interrompere l'invio? "));
        QCOMPARE(boxes().boxes().at(1).title, QStringLiteral("Invio email"));
        QVERIFY(m_c->blnSendResult);
        QCOMPARE(m_c->colSent.size(), 0);   // released at the end of the command
    }

    // The close box during a run asks, stops before the next recipient and only hides the window,
    // which the run keeps writing to and which can be shown again.
    void closedDuringRunStopsAndStaysReachable()
    {
        m_server->setScript(Session(3));
        QPointer<frmEmailSendProgress> during;
        connect(m_c->poSendMail, &clsSendMail::SendSuccesful, this, [&] {
            during = Progress();
            during->close();
        }, Qt::SingleShotConnection);
        boxes().answer(vbYes);   // confirm the send
        boxes().answer(vbYes);   // stop?
        boxes().answer(vbOK);    // "Invio annullato dall'utente!"
        boxes().answer(vbOK);    // the outcome
        send();
        QCOMPARE(boxes().texts().mid(1), (QStringList {"Vuoi interrompere l'invio? ", "Invio annullato dall'utente!",
                                                       "L'invio è stato annullato dall'utente. \r\nSono state inviate 1 di 3 mail."}));
        QVERIFY(during);
        QCOMPARE(Progress(), during.data());
        QVERIFY(!during->isVisible());
        QVERIFY(during->lstStatus->count() > 0);
        during->Show();
        QVERIFY(during->isVisible());
        QCOMPARE(m_server->units(0).count("RCPT TO: <anna@example.com>\r\n") + m_server->units(0).count("RCPT TO:<anna@example.com>\r\n"), 1);
        // The message in flight ended and has its row; the server got its QUIT.
        QCOMPARE(SendTest::History().size(), 1);
        QCOMPARE(m_server->units(0).constLast(), QByteArray("QUIT\r\n"));
    }

    // Closing the composer during a run asks whether to stop the campaign. Yes stops it as Stop
    // does, without the boxes that tell of a stop: the message in flight ends, its row is
    // written, the server gets QUIT, the log says what happened, and then the composer closes
    // (asking, as ever, about the changes made to its fields). No leaves the run and the
    // composer as they were.
    void composerClosedDuringRun_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("stop and close") << int(vbYes);
        QTest::newRow("go on") << int(vbNo);
    }
    void composerClosedDuringRun()
    {
        QFETCH(int, answer);
        m_server->setScript(Session(3));
        QPointer<frmEmail> composer = m_c;
        const QString logFile = m_c->strLogFile;
        connect(m_c->poSendMail, &clsSendMail::SendSuccesful, this, [&] {
            QTimer::singleShot(0, composer, [&] { composer->close(); });
        }, Qt::SingleShotConnection);
        boxes().answer(vbYes);
        boxes().answer(answer);
        send();
        QCOMPARE(boxes().texts().mid(1), QStringList {"È in corso l'invio di una campagna. Interromperla e chiudere?"});
        QCOMPARE(boxes().boxes().at(1).title, QStringLiteral("Conferma chiusura"));
        QCOMPARE(boxes().boxes().at(1).buttons, int(vbYesNo));
        if (answer == vbNo) {
            QTest::qWait(100);
            QVERIFY(composer);
            QVERIFY(composer->isVisible());
            QVERIFY(composer->blnSendResult);
            QCOMPARE(SendTest::Delivered(*m_server).size(), 3);
            return;
        }
        boxes().answer(vbYes);   // "Chiudere senza salvare? "
        QTRY_VERIFY(!Forms::find(QStringLiteral("frmEmail")));
        m_c = nullptr;
        QCOMPARE(boxes().texts().mid(2), QStringList {"Chiudere senza salvare? "});
        const QStringList took = SendTest::Delivered(*m_server);
        QCOMPARE(took.size(), 2);
        QCOMPARE(m_server->units(0).constLast(), QByteArray("QUIT\r\n"));
        QStringList recorded;
        for (const QString &row : SendTest::History())
            recorded << row.section(u'|', 0, 0);
        QCOMPARE(recorded, took);
        const QStringList log = SendTest::LogLines(logFile);
        QVERIFY2(log.size() > 4 && log.at(log.size() - 4).endsWith(QStringLiteral("|Invio annullato dall'utente")),
                 qPrintable(log.join(u'\n')));
        QCOMPARE(log.mid(log.size() - 3),
                 (QStringList {"", "L'invio è stato annullato dall'utente. ", "Sono state inviate 2 di 3 mail."}));
    }

    // A run that cannot connect: its outcome box stands over the window as the run left it, not
    // over a state that waits for the window's next update.
    void failedRunShownBeforeItsBox()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        m_c->poSendMail->setSMTPPort(closed.serverPort());
        closed.close();
        const auto shown = [] {
            const frmEmailSendProgress *p = Progress();
            QStringList texts {p->windowTitle(), p->lblTime->text(), p->lblProgress->text(), p->lblErrors->text()};
            for (int i = 0; i < p->lstStatus->count(); ++i)
                texts << p->lstStatus->item(i)->text();
            return texts;
        };
        QStringList atTheBox;
        boxes().onShown([&](const MsgBoxCall &) {
            if (boxes().boxes().size() == 2)   // the outcome, after the confirmation
                atTheBox = shown();
        });
        boxes().answer(vbYes);
        boxes().answer(vbOK);
        send();
        boxes().onShown(nullptr);
        QCOMPARE(boxes().boxes().size(), 2);
        QVERIFY(!m_c->blnSendResult);
        QVERIFY(Progress()->lstStatus->count() > 1);
        QCOMPARE(atTheBox, shown());
    }

    void pauseField()
    {
        QVERIFY(!m_c->txtEmailInterval->isEnabled());
        m_c->chkEmailInterval->click();
        QVERIFY(m_c->txtEmailInterval->isEnabled());
        m_c->txtEmailInterval->clear();
        QTest::keyClicks(m_c->txtEmailInterval, QStringLiteral("9a5"));
        QCOMPARE(m_c->txtEmailInterval->text(), QStringLiteral("90"));
        QTest::keyClick(m_c->txtEmailInterval, Qt::Key_Backspace);
        QCOMPARE(m_c->txtEmailInterval->text(), QStringLiteral("9"));
        m_c->chkEmailInterval->click();
        QVERIFY(!m_c->txtEmailInterval->isEnabled());
    }

    void quickSendFrame()
    {
        m_c->resize(1000, 700);
        Form_ResizeHelper();
        const int wide = m_c->lvwAttach->width();
        m_c->chkBcc->click();
        QVERIFY(m_c->blnQuickSend);
        QVERIFY(!m_c->fraBcc->isHidden());
        QVERIFY(m_c->txtBccEmail->isEnabled());
        QVERIFY(m_c->lvwAttach->width() < wide);
        m_c->txtBccName->setText(QStringLiteral("Ufficio"));
        boxes().answer(vbOK);
        m_c->fraBcc->findChild<QPushButton *>(QStringLiteral("cmdHelpBcc"))->click();
        QCOMPARE(boxes().boxes().at(0).title, QStringLiteral("Invio rapido tramite Ccn"));
        QCOMPARE(boxes().boxes().at(0).icon, int(vbInformation));
        QVERIFY(boxes().texts().at(0).startsWith(QStringLiteral("La procedura standard prevede")));
        m_c->chkBcc->click();
        QVERIFY(!m_c->blnQuickSend);
        QVERIFY(m_c->fraBcc->isHidden());
        QCOMPARE(m_c->lvwAttach->width(), wide);
        QCOMPARE(m_c->txtBccName->text(), QStringLiteral("Ufficio"));
    }

private:
    void Form_ResizeHelper() { m_c->Form_Resize(); }
};

QV_TEST(TestfrmEmailSend)
#include "tst_frmEmailSend.moc"
