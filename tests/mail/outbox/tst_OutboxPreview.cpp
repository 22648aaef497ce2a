// The preview of stored messages: an HTML body is shown from "webPreview.html" in the program's
// directory without running its scripts or fetching anything from the network (a local listener
// counts every connection attempt), and a plain body as plain text.
#include "FullDisk.h"
#include "OutboxFixture.h"
#include "QvTest.h"
#include "mail/outbox/MessagePreview.h"
#include "platform/ProgramDir.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextEdit>

using namespace OutboxTest;

namespace {

// Takes every connection, counts it and hangs up.
class CountingListener : public QTcpServer
{
public:
    int connections = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        ++connections;
        QTcpSocket socket;
        socket.setSocketDescriptor(descriptor);
        socket.abort();
    }
};

} // namespace

class TestOutboxPreview : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

private Q_SLOTS:
    void init() { Start(m_fx); }

    void cleanup() { Finish(m_fx); }

    void htmlRunsNothingAndFetchesNothing()
    {
        CountingListener listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        const QString remote = QStringLiteral("http://127.0.0.1:") + QString::number(listener.serverPort());
        const QString body = QStringLiteral("<html><head><title>Anteprima</title><link rel=\"stylesheet\" href=\"") + remote
                             + QStringLiteral("/s.css\"></head><body><p>Buongiorno àèì</p><img src=\"") + remote
                             + QStringLiteral("/pixel.png\"><iframe src=\"") + remote
                             + QStringLiteral("/frame\"></iframe><script>document.title = 'eseguito'; new Image().src = '")
                             + remote + QStringLiteral("/js';</script></body></html>");
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_email (emailID, eMailFolderID, subject, body, isHTML, attach, "
                                               "creationDate) VALUES (20, 2, 'Html', ?, 1, '', '2026-01-01 10:00:00')"),
                                {body});
        Outbox();
        QVERIFY(!Outbox()->WebPreview());
        ClickNode(Node(2));
        ClickRow(20);
        MessagePreview *preview = Outbox()->WebPreview();
        QVERIFY(preview);
        QSignalSpy loaded(preview, &MessagePreview::loadFinished);
        QVERIFY(loaded.wait(30000));
        QTest::qWait(500);
        QVERIFY(preview->isVisible());
        QVERIFY(!Child<QTextEdit>("rtfEmail")->isVisible());
        QCOMPARE(preview->PageTitle(), QStringLiteral("Anteprima"));
        QCOMPARE(listener.connections, 0);
        // The listener does count: a connection of our own reaches it.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, listener.serverPort());
        QTRY_COMPARE(listener.connections, 1);

        QFile file(ProgramFile(QStringLiteral("webPreview.html")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF") + body.toUtf8());
        file.close();

        // A plain message next: the browser hides, the text shows, the file keeps the last HTML.
        ClickNode(Node(1));
        ClickRow(12);
        QVERIFY(!preview->isVisible());
        QVERIFY(Child<QTextEdit>("rtfEmail")->isVisible());
        QCOMPARE(Child<QTextEdit>("rtfEmail")->toPlainText(), QStringLiteral("Riga uno\nRiga due"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF") + body.toUtf8());
    }

    // The preview file on a full disk: the box says why, and the earlier file stays whole.
    void fullDiskIsTold()
    {
        FullDisk disk;
        QV_SKIP_UNLESS_MOUNTED(disk);
        const QString preview = disk.fullWith(QStringLiteral("webPreview.html"), "<p>prima</p>\r\n");
        QVERIFY(QFile::link(preview, ProgramFile(QStringLiteral("webPreview.html"))));
        const auto before = disk.snapshot();
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_email (emailID, eMailFolderID, subject, body, isHTML, attach, "
                                               "creationDate) VALUES (20, 2, 'Html', '<p>dopo</p>', 1, '', '2026-01-01 10:00:00')"));
        Outbox();
        ClickNode(Node(2));
        m_fx->boxes.answer(vbOK);
        ClickRow(20);
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Error in ShowRtfEmail: Impossibile scrivere il file \"%1\": "
                                                                 "il disco è pieno.").arg(preview)});
        QCOMPARE(disk.snapshot(), before);
        // Nothing half-drawn stays, and the message is not taken for shown: a click tries again.
        QCOMPARE(Child<QLabel>("lblEmail")->text(), QStringLiteral("Nessun elemento selezionato."));
        m_fx->boxes.answer(vbOK);
        ClickRow(20);
        QCOMPARE(m_fx->boxes.texts().size(), 2);
    }
};

QV_TEST(TestOutboxPreview)
#include "tst_OutboxPreview.moc"
