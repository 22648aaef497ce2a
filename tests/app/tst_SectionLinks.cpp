// What a section asks of the windows above it, seen where the user sees it: the composer's save
// and send show in the outbox, and a send that ends gives the main window back. Each case works
// the real windows as a user does and looks at the window above.
#include "MainWindowFixture.h"
#include "../mail/outbox/OutboxFixture.h"
#include "QvTest.h"
#include "ScriptedSmtpServer.h"
#include "mail/compose/frmEmail.h"
#include "mail/outbox/frmSendMail.h"
#include "mail/transport/clsSendMail.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

void ComposerTool(frmEmail *composer, const char *tool)
{
    composer->ABEmail()->tool(QStringLiteral("mnuFile"), QLatin1String(tool))->trigger();
}

} // namespace

using namespace OutboxTest;

class TestSectionLinks : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // The outbox in front on a folder, and the composer its command opens: for the message
    // chosen in its list or, without one, for a new message.
    frmEmail *openFromTheOutbox(qint64 folderId, qint64 emailId)
    {
        m_fx->click("barOutlook", "miPostaElettronica");
        ClickNode(Node(folderId));
        if (emailId) {
            ClickRow(emailId);
            m_fx->main->BarToolClick(QStringLiteral("miSendMailOpen"));
        } else {
            m_fx->main->BarToolClick(QStringLiteral("miSendMailNew"));
        }
        auto *composer = qobject_cast<frmEmail *>(Forms::find(QStringLiteral("frmEmail")));
        if (composer) {
            composer->txtFromName->setText(QStringLiteral("Ufficio Vendite"));
            composer->txtFrom->setText(QStringLiteral("vendite@example.com"));
        }
        return composer;
    }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        m_fx->main->resize(1280, 800);
        m_fx->main->show();
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_emailFolder (eMailFolderID, parentID, name, description) "
                                               "VALUES (1, 0, 'Clienti', ''), (2, 0, 'Fornitori', '')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_email (emailID, eMailFolderID, subject, body, isHTML, "
                                               "creationDate) VALUES (10, 1, 'Offerta', 'x', 0, '2026-03-05 10:00:00'), "
                                               "(12, 1, 'Listino', 'x', 0, '2026-01-15 08:00:00')"));
    }
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
    }

    // A saved message is listed in the outbox's folder at once, new or changed.
    void theComposersSaveShowsInTheOutbox_data()
    {
        QTest::addColumn<qint64>("folderId");
        QTest::addColumn<qint64>("emailId");   // 0: a new message
        QTest::newRow("new message") << qint64(2) << qint64(0);
        QTest::newRow("changed message") << qint64(1) << qint64(12);
    }
    void theComposersSaveShowsInTheOutbox()
    {
        QFETCH(qint64, folderId);
        QFETCH(qint64, emailId);
        frmEmail *composer = openFromTheOutbox(folderId, emailId);
        QVERIFY(composer);
        QCOMPARE(Row(composer->lngEmailID) != nullptr, emailId != 0);
        composer->txtSubject->setText(QStringLiteral("Preventivo di marzo"));
        ComposerTool(composer, "miFileSave");
        QVERIFY(composer->lngEmailID > 0);
        QTreeWidgetItem *row = Row(composer->lngEmailID);
        QVERIFY(row);
        QCOMPARE(row->text(0), QStringLiteral("Preventivo di marzo"));
    }

    // After a send the outbox's row shows when the message went out.
    void aSentMessageShowsItsSendInTheOutbox()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, firstName, lastName, "
                                               "email) VALUES (1, 1, 'Anna', 'Rossi', 'anna@example.com')"));
        ScriptedSmtpServer server;
        QVERIFY(server.start());
        server.setScript({ScriptedSmtpServer::reply("220 sink ESMTP"), ScriptedSmtpServer::reply("250 sink"),
                          ScriptedSmtpServer::reply("250 2.1.0 Ok"), ScriptedSmtpServer::reply("250 2.1.5 Ok"),
                          ScriptedSmtpServer::reply("354 go on"), ScriptedSmtpServer::reply("250 2.0.0 queued")});
        gstrSmtpServer = QStringLiteral("127.0.0.1");
        frmEmail *composer = openFromTheOutbox(1, 10);
        QVERIFY(composer);
        composer->poSendMail->setSMTPPort(server.port());
        composer->poSendMail->setConnectRetry(1);
        composer->poSendMail->setConnectTimeout(1);
        composer->poSendMail->setMessageTimeout(1);
        composer->txtTo->setText(QStringLiteral("anna@example.com"));
        QCOMPARE(Row(10)->text(2), QString());
        m_fx->boxes.answer(vbYes);
        ComposerTool(composer, "miFileSend");
        QCOMPARE(m_fx->boxes.texts(), QStringList{"Selezionati  1 contatti\r\n Confermi invio?"});
        QVERIFY(composer->blnSendResult);
        QVERIFY(Row(10));
        QVERIFY(!Row(10)->text(2).isEmpty());
    }

    // A send gives the main window back when it ends, here refused at a recipient that is no
    // contact, whatever had taken the main window's input meanwhile.
    void theEndOfASendEnablesTheMainWindow()
    {
        frmEmail *composer = openFromTheOutbox(1, 10);
        QVERIFY(composer);
        composer->txtTo->setText(QStringLiteral("nessuno@example.com"));
        m_fx->main->setEnabled(false);
        m_fx->boxes.answer(vbOK);
        ComposerTool(composer, "miFileSend");
        QCOMPARE(m_fx->boxes.texts().size(), 1);
        QVERIFY2(m_fx->boxes.texts().constFirst().contains(QStringLiteral("non esiste come contatto")),
                 qPrintable(m_fx->boxes.texts().constFirst()));
        QVERIFY(m_fx->main->isEnabled());
    }
};

QV_TEST(TestSectionLinks)
#include "tst_SectionLinks.moc"
