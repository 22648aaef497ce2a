// The framer alone: replies matched to their commands whatever the cuts, unstuffing, limits.
#include "QvTest.h"
#include "mail/pop3/engine/Pop3ReplyFramer.h"

namespace {
using Reply = Pop3ReplyFramer::Reply;

// Feeds `bytes` in pieces of `step` bytes; `kinds` holds one letter per command: 'l' a single
// line, 'm' a multi-line reply.
QList<Reply> Frame(const QByteArray &kinds, const QByteArray &bytes, qsizetype step, qint64 limit = Pop3Limits::Retr)
{
    // All expectations are registered before any bytes arrive, so each reply is matched to its
    // command in order.
    Pop3ReplyFramer framer;
    for (char kind : kinds)
        framer.Expect(kind == 'm', limit);
    QList<Reply> replies;
    for (qsizetype at = 0; at < bytes.size(); at += step) {
        // The last piece may be shorter than step.
        framer.Feed(QByteArrayView(bytes).sliced(at, std::min(step, bytes.size() - at)));
        Reply reply;
        while (framer.Next(reply))
            replies.append(reply);
    }
    return replies;
}
} // namespace

class TestPop3ReplyFramer : public QObject
{
    Q_OBJECT

private slots:
    void everyCutSameReplies_data()
    {
        QTest::addColumn<QByteArray>("kinds");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArrayList>("statuses");
        QTest::addColumn<QByteArrayList>("bodies");
        QTest::newRow("two lines") << QByteArray("ll") << QByteArray("+OK a\r\n-ERR b\r\n")
                                   << QByteArrayList{"+OK a\r\n", "-ERR b\r\n"} << QByteArrayList{"", ""};
        QTest::newRow("multi-line then line")
            << QByteArray("ml") << QByteArray("+OK\r\nA: 1\r\n\r\nbody\r\n.\r\n+OK\r\n")
            << QByteArrayList{"+OK\r\n", "+OK\r\n"} << QByteArrayList{"A: 1\r\n\r\nbody\r\n", ""};
        // One leading dot is removed from each body line: .. becomes ., ...x becomes ..x, and .y
        // becomes y.
        QTest::newRow("dot-stuffed lines") << QByteArray("m") << QByteArray("+OK\r\n..\r\n...x\r\n.y\r\n.\r\n")
                                           << QByteArrayList{"+OK\r\n"} << QByteArrayList{".\r\n..x\r\ny\r\n"};
        // A -ERR ends the first command at its status line, so the body that follows belongs to
        // the second.
        QTest::newRow("negative to a multi-line command is one line")
            << QByteArray("mm") << QByteArray("-ERR no\r\n+OK\r\nx\r\n.\r\n") << QByteArrayList{"-ERR no\r\n", "+OK\r\n"}
            << QByteArrayList{"", "x\r\n"};
        // Only a line made of a single dot ends the body; a dot at a line's end, or one starting a
        // longer line, does not.
        QTest::newRow("end marker looking text inside a line")
            << QByteArray("m") << QByteArray("+OK\r\nsee .\r\n.x\r\n.\r\n") << QByteArrayList{"+OK\r\n"}
            << QByteArrayList{"see .\r\nx\r\n"};
        QTest::newRow("empty body") << QByteArray("m") << QByteArray("+OK 0 messages\r\n.\r\n")
                                    << QByteArrayList{"+OK 0 messages\r\n"} << QByteArrayList{""};
        QTest::newRow("long line") << QByteArray("m") << "+OK\r\n" + QByteArray(10000, 'z') + "\r\n.\r\n"
                                   << QByteArrayList{"+OK\r\n"} << QByteArrayList{QByteArray(10000, 'z') + "\r\n"};
        // Of the 9001 leading dots, only the first is removed.
        QTest::newRow("long dotted line") << QByteArray("m") << "+OK\r\n." + QByteArray(9000, '.') + "\r\n.\r\n"
                                          << QByteArrayList{"+OK\r\n"} << QByteArrayList{QByteArray(9000, '.') + "\r\n"};
    }
    void everyCutSameReplies()
    {
        QFETCH(QByteArray, kinds);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArrayList, statuses);
        QFETCH(QByteArrayList, bodies);
        // Each case is replayed whole, byte by byte, in several odd cuts and in pieces larger than
        // any input, and must give the same replies every time.
        for (qsizetype step : {bytes.size(), qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), qsizetype(4097)}) {
            const QList<Reply> replies = Frame(kinds, bytes, step);
            QCOMPARE(replies.size(), statuses.size());
            for (qsizetype i = 0; i < replies.size(); ++i) {
                QCOMPARE(replies[i].status, statuses[i]);
                QCOMPARE(replies[i].body, bodies[i]);
                QVERIFY(!replies[i].overLimit);
            }
        }
    }

    void limits()
    {
        // A line over 8 KiB: kept to the limit, flagged; the next reply still framed.
        QList<Reply> replies = Frame("ll", "+OK " + QByteArray(9000, 'a') + "\r\n+OK\r\n", 1000);
        QCOMPARE(replies.size(), 2);
        QVERIFY(replies[0].overLimit);
        // The status keeps exactly Pop3Limits::Line bytes.
        QCOMPARE(replies[0].status.size(), Pop3Limits::Line);
        QCOMPARE(replies[1].status, QByteArray("+OK\r\n"));

        // A body over its limit is read to its end, dropped, and counted.
        replies = Frame("ml", "+OK\r\n" + QByteArray(50, 'b') + "\r\n.\r\n+OK next\r\n", 5, 20);
        // The body is 50 bytes plus CRLF, so size reports 52 against the limit of 20, and the next
        // reply is still whole.
        QCOMPARE(replies.size(), 2);
        QVERIFY(replies[0].overLimit);
        QVERIFY(replies[0].body.isEmpty());
        QCOMPARE(replies[0].size, 52);
        QCOMPARE(replies[1].status, QByteArray("+OK next\r\n"));
    }

    void retrLimitHoldsNoMemory()
    {
        Pop3ReplyFramer framer;
        framer.Expect(true, Pop3Limits::Retr);
        framer.Feed("+OK\r\n");
        const QByteArray chunk = QByteArray(1023, 'r') + '\n';
        Reply reply;
        // Sends 1024-byte lines until the total passes Pop3Limits::Retr; no reply may complete
        // before the end marker.
        for (qint64 sent = 0; sent <= Pop3Limits::Retr; sent += chunk.size()) {
            framer.Feed(chunk);
            QVERIFY(!framer.Next(reply));
        }
        framer.Feed(".\r\n");
        QVERIFY(framer.Next(reply));
        QVERIFY(reply.overLimit);
        // Capacity 0 shows the dropped body's memory was released, not just emptied.
        QVERIFY(reply.body.capacity() == 0);
    }

    void discardAndUnsolicited()
    {
        Pop3ReplyFramer framer;
        framer.Expect(true);
        framer.Feed("+OK\r\nhalf");
        Reply reply;
        QVERIFY(!framer.Next(reply));
        // The half-read reply is given up: its remaining bytes, up to the end marker, are consumed
        // and not kept.
        framer.DiscardPending();
        // This single-line expectation comes after the discarded reply, so "+OK bye" is matched to
        // it.
        framer.Expect(false);
        framer.Feed(" of it\r\n.\r\n+OK bye\r\n-ERR stray\r\n");
        QVERIFY(framer.Next(reply));
        QVERIFY(reply.discarded && reply.body.isEmpty() && !reply.overLimit);
        QVERIFY(framer.Next(reply));
        QCOMPARE(reply.status, QByteArray("+OK bye\r\n"));
        QVERIFY(framer.Next(reply));
        // A reply arriving when no command is waiting is marked unsolicited.
        QVERIFY(!reply.solicited);
        QVERIFY(!framer.Next(reply));
    }
};

QV_TEST(TestPop3ReplyFramer)
#include "tst_Pop3ReplyFramer.moc"
