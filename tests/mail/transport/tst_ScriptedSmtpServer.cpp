// The scripted SMTP peer itself: the units it cuts, the pieces it writes apart, the data block
// after a 354 and its own answer to QUIT.
#include "QvTest.h"
#include "ScriptedSmtpServer.h"

#include <QSignalSpy>
#include <QTcpSocket>

using Server = ScriptedSmtpServer;

class TestScriptedSmtpServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each unit the client sends uses one script step, and the 220 greeting goes out on connect.
    // The pieces step writes its two chunks separately, yet the test compares only what has
    // arrived in total.
    void followsItsScript()
    {
        Server server;
        QVERIFY(server.start());
        server.setScript({Server::reply("220 hi"), Server::pieces({"250-a\r\n", "250 b\r\n"}),
                          Server::reply("354 go"), Server::reply("250 queued")});
        QTcpSocket client;
        QByteArray heard;
        connect(&client, &QTcpSocket::readyRead, this, [&] { heard += client.readAll(); });
        client.connectToHost(QHostAddress::LocalHost, server.port());
        QTRY_COMPARE(heard, QByteArray("220 hi\r\n"));
        client.write("EHLO x\r\n");
        QTRY_COMPARE(heard, QByteArray("220 hi\r\n250-a\r\n250 b\r\n"));
        client.write("DATA\r\n");
        QTRY_VERIFY(heard.endsWith("354 go\r\n"));
        // The data block is split over two writes, and the ".x" line inside it does not end it, so
        // the server joins everything up to "\r\n.\r\n" into one unit.
        client.write("line\r\n.x\r\n");
        client.write("\r\n.\r\nQUIT\r\n");
        // The 221 comes from the server itself, not from a script step, and the server then closes
        // connection 0.
        QTRY_VERIFY(heard.endsWith("221 2.0.0 Bye\r\n"));
        QTRY_VERIFY(!server.isOpen(0));
        const QList<QByteArray> units {"EHLO x\r\n", "DATA\r\n", "line\r\n.x\r\n\r\n.\r\n", "QUIT\r\n"};
        QCOMPARE(server.units(0), units);
        // received() is every unit of every connection joined in arrival order.
        QCOMPARE(server.received(), units.join());
        QCOMPARE(server.connectionCount(), 1);
    }
};

QV_TEST(TestScriptedSmtpServer)
#include "tst_ScriptedSmtpServer.moc"
