// The message's own record at the end of a send run from the composer a user works: its last-send
// date and sender. Another program (the sqlite3 shell) taking the archive's lock as the run ends
// holds the record up, never the windows: their events keep coming, no error box follows, and
// the record is in the archive once the lock goes.
#include "ComposerSendFixture.h"
#include "QvTest.h"
#include "ScriptedSmtpServer.h"
#include "SendFixture.h"
#include "ShellLock.h"
#include "mail/transport/clsSendMail.h"
#include "platform/Archive.h"
#include "settings/modQuorvantaSettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>

using namespace ComposeTest;
using Server = ScriptedSmtpServer;

namespace {

// Well past the time a statement waits for a lock.
constexpr int kLockMs = Archive::BusyTimeoutMs + 2000;

} // namespace

class TestComposerSendRecord : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;
    std::optional<Server> m_server;
    frmEmail *m_c = nullptr;

private Q_SLOTS:
    void init()
    {
        Start(m_fx);
        m_fx->main->show();
        m_server.emplace();
        QVERIFY(m_server->start());
        m_c = OpenToSendToList(QStringLiteral("(1, 1, 'Anna', 'Rossi', 'anna@example.com'), (2, 1, 'Luca', 'Neri', 'luca@example.com')"),
                               QStringLiteral("Gentile cliente"), m_server->port(), 2);
        QVERIFY(m_c);
        QVERIFY(QTest::qWaitForWindowExposed(m_c));
    }
    void cleanup()
    {
        m_c = nullptr;
        Finish(m_fx);
        m_server.reset();
    }

    void aLockAsTheRunEndsHoldsUpOnlyTheRecord_data()
    {
        QTest::addColumn<bool>("quick");
        QTest::newRow("one message each") << false;
        QTest::newRow("quick send") << true;
    }
    void aLockAsTheRunEndsHoldsUpOnlyTheRecord()
    {
        QFETCH(bool, quick);
        if (quick) {
            m_c->chkBcc->click();
            m_c->txtBccEmail->setText(QStringLiteral("vendite@example.com"));
            m_server->setScript(SendTest::Session(1, 3));
        } else {
            m_server->setScript(SendTest::Session(2));
        }
        // Only the stamp is written: edits not saved stay out of the record.
        m_c->txtSubject->setText(QStringLiteral("Offerte di oggi"));
        m_c->txtBody->setPlainText(QStringLiteral("Testo non salvato"));
        // The sender as it stands at the end of the run is the one recorded.
        connect(m_c->poSendMail, &clsSendMail::SendSuccesful, this,
                [this] { m_c->txtFromName->setText(QStringLiteral("Ufficio Estero")); }, Qt::SingleShotConnection);

        TimedShellLock lock;
        bool locked = false;
        // The run's last word to the server: every delivery is recorded by then.
        connect(&*m_server, &Server::unitReceived, &lock, [&](int, const QByteArray &unit) {
            if (locked || unit != "QUIT\r\n")
                return;
            QVERIFY(lock.take(Archive::Path(), kLockMs));
            locked = true;
        });
        m_fx->boxes.answer(vbYes);
        Click(m_c, "mnuFile", "miFileSend");
        QVERIFY(locked);
        QTRY_VERIFY_WITH_TIMEOUT(lock.released(), kLockMs + 5000);
        const qint64 longestGap = lock.longestGap();
        QVERIFY2(longestGap < Archive::BusyTimeoutMs / 2, qPrintable(QStringLiteral("%1 ms without events").arg(longestGap)));
        QCOMPARE(m_fx->boxes.texts(), QStringList {QStringLiteral("Selezionati  2 contatti\r\n Confermi invio?")});
        QVERIFY(m_c->blnSendResult);
        QCOMPARE(SendTest::History().size(), 2);
        QTRY_COMPARE(Row(1).value(QStringLiteral("senderName")).toString(), QStringLiteral("Ufficio Estero"));
        const QVariantMap row = Row(1);
        QVERIFY(!row.value(QStringLiteral("lastSend")).toString().isEmpty());
        QCOMPARE(row.value(QStringLiteral("subject")).toString(), QStringLiteral("Offerte"));
        QCOMPARE(row.value(QStringLiteral("body")).toString(), QStringLiteral("Gentile cliente"));
    }
};

QV_SCREEN_TEST(TestComposerSendRecord)
#include "tst_ComposerSendRecord.moc"
