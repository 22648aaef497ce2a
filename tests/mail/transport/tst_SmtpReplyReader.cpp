/*
 * Checks the reader that turns SMTP reply bytes, arriving in pieces of any size, into whole
 * replies with a numeric code, a text and the raw lines. One reader is fed piece after piece, so a
 * partial line or an unfinished multi-line reply carries over from one Feed to the next, and
 * HasPartial tells whether anything is still held. Rows cover joined continuation lines, bare LF
 * ends, malformed codes, Latin-1 bytes, the limits on line length and on reply lines, and Clear
 * dropping held input.
 */
#include "QvTest.h"
#include "mail/transport/SmtpReplyReader.h"

#include <QList>

namespace {

// Feeds the pieces in order and lists every reply as "code|text".
QStringList FeedAll(SmtpReplyReader &reader, const QList<QByteArray> &pieces)
{
    QStringList out;
    // A reply comes out of the Feed call that completes it, whichever piece that is, so the list
    // keeps the order in which replies completed.
    for (const QByteArray &piece : pieces) {
        for (const SmtpReply &reply : reader.Feed(piece))
            out << QString::number(reply.code) + QLatin1Char('|') + reply.text;
    }
    return out;
}

} // namespace

class TestSmtpReplyReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replies_data()
    {
        // Columns: the pieces in order, every reply as "code|text", and whether input is still
        // held afterwards.
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<bool>("partialLeft");

        QTest::newRow("single line")
            << QList<QByteArray>{"220 mail.example.com ESMTP ready\r\n"}
            << QStringList{"220|mail.example.com ESMTP ready"} << false;
        // The text runs from after the first line's code to the end of the last line, with the
        // lines between joined by CRLF, so the first line's "-" stays and only the final line end
        // is dropped.
        QTest::newRow("multi-line in one read")
            << QList<QByteArray>{"250-mx.example.com\r\n250-AUTH PLAIN LOGIN\r\n250 SIZE 1000\r\n"}
            << QStringList{"250|-mx.example.com\r\n250-AUTH PLAIN LOGIN\r\n250 SIZE 1000"} << false;
        QTest::newRow("multi-line across reads")
            << QList<QByteArray>{"250-mx.example.com\r\n", "250-AUTH=LOGIN\r\n250 O", "K\r\n"}
            << QStringList{"250|-mx.example.com\r\n250-AUTH=LOGIN\r\n250 OK"} << false;
        // A CR at the end of one read waits for the LF of the next rather than ending the line.
        QTest::newRow("split mid-line")
            << QList<QByteArray>{"55", "0 5.1.1 <x@y.it>: utente ", "sconosciuto\r", "\n"}
            << QStringList{"550|5.1.1 <x@y.it>: utente sconosciuto"} << false;
        QTest::newRow("several replies in one read")
            << QList<QByteArray>{"250 2.1.0 Ok\r\n250 2.1.5 Ok\r\n354 End data with <CR><LF>.<CR><LF>\r\n"}
            << QStringList{"250|2.1.0 Ok", "250|2.1.5 Ok", "354|End data with <CR><LF>.<CR><LF>"}
            << false;
        // The bytes after the first reply stay held for the next Feed.
        QTest::newRow("reply and the start of the next")
            << QList<QByteArray>{"235 Authentication successful\r\n250 2.1"}
            << QStringList{"235|Authentication successful"} << true;
        QTest::newRow("bare LF line ends")
            << QList<QByteArray>{"250-first\n250 last\n221 Bye\n"}
            << QStringList{"250|-first\r\n250 last", "221|Bye"} << false;
        // The first three characters are taken as the code; any non-digit among them, or a line
        // shorter than three, gives code 0, and the text after them is still kept.
        QTest::newRow("non-digit code")
            << QList<QByteArray>{"abc hello\r\n", "2x0 x\r\n", "25\r\n"}
            << QStringList{"0|hello", "0|x", "0|"} << false;
        // Blanks around the text are trimmed, and an empty line gives code 0 with empty text.
        QTest::newRow("code only, blanks trimmed")
            << QList<QByteArray>{"334 \r\n", "334   VXNlcm5hbWU6  \r\n", "\r\n"}
            << QStringList{"334|", "334|VXNlcm5hbWU6", "0|"} << false;
        QTest::newRow("no line end yet")
            << QList<QByteArray>{"220 waiting"} << QStringList{} << true;
        // Bytes are read as Latin-1, so 0xE0 becomes à.
        QTest::newRow("bytes above 127 as Latin-1")
            << QList<QByteArray>{"550 citt\xe0\r\n"} << QStringList{QStringLiteral("550|citt\u00e0")}
            << false;
    }
    void replies()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QStringList, replies);
        QFETCH(bool, partialLeft);
        SmtpReplyReader reader;
        QCOMPARE(FeedAll(reader, pieces), replies);
        QCOMPARE(reader.HasPartial(), partialLeft);
    }

    void rawKeepsEveryLineWithCrLf()
    {
        SmtpReplyReader reader;
        const QList<SmtpReply> replies = reader.Feed("250-a\n250-AUTH LOGIN\r\n250 b\n");
        QCOMPARE(replies.size(), 1);
        // Raw keeps every line of the reply, codes included, with each line end written as CRLF,
        // the last one too.
        QCOMPARE(replies.first().raw, QByteArray("250-a\r\n250-AUTH LOGIN\r\n250 b\r\n"));
    }

    // A peer that never ends its line, or never ends its reply, must not make the buffer grow
    // without end: one error reply (code 0), then the reader works on with the next line.
    void overlongInput_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        // One byte over the limit.
        const QByteArray longLine(SmtpReplyReader::MaxLineBytes + 1, 'x');
        QByteArray manyLines;
        // As many continuation lines as the line limit allows and no final line, so the reply
        // never ends.
        for (int i = 0; i < SmtpReplyReader::MaxReplyLines; ++i)
            manyLines += "250-more\r\n";
        QTest::newRow("long line in one read") << QList<QByteArray>{"250 " + longLine + "\r\n"};
        QTest::newRow("long line across reads")
            << QList<QByteArray>{"250 " + longLine.left(40000), longLine.mid(40000), "yyy\r\n"};
        // The bytes after an overlong line, up to its line end, are dropped with it rather than
        // read as a new reply.
        QTest::newRow("long line without end, then its end")
            << QList<QByteArray>{"250 " + longLine, "zzz", "zzz\r\n"};
        QTest::newRow("endless multi-line reply") << QList<QByteArray>{manyLines};
    }
    void overlongInput()
    {
        QFETCH(QList<QByteArray>, pieces);
        SmtpReplyReader reader;
        QStringList replies = FeedAll(reader, pieces);
        // The follow-up reply shows the reader goes on working after the error.
        replies += FeedAll(reader, {"221 Bye\r\n"});
        // Each row gives exactly one error reply, however many reads the overlong input takes.
        QCOMPARE(replies, (QStringList{"0|" + SmtpReplyReader::TooLongText(), "221|Bye"}));
        QVERIFY(!reader.HasPartial());
    }

    // A line of exactly the limit is kept however the reads cut it (its CR included).
    void lineOfTheLimitIsKept_data()
    {
        QTest::addColumn<int>("cut");
        QTest::newRow("one read") << 0;
        QTest::newRow("cut before CR") << int(SmtpReplyReader::MaxLineBytes);
        QTest::newRow("cut between CR and LF") << int(SmtpReplyReader::MaxLineBytes) + 1;
        QTest::newRow("cut mid-line") << 1000;
    }
    void lineOfTheLimitIsKept()
    {
        QFETCH(int, cut);
        // "250 " plus MaxLineBytes - 4 letters fills the limit exactly before the CRLF.
        const QByteArray line = "250 " + QByteArray(SmtpReplyReader::MaxLineBytes - 4, 'x') + "\r\n";
        SmtpReplyReader reader;
        // A cut of 0 stands for a single read; the other rows cut just before the CR, between CR
        // and LF, and in the middle.
        const QList<QByteArray> pieces = cut == 0 ? QList<QByteArray>{line} : QList<QByteArray>{line.left(cut), line.mid(cut)};
        QCOMPARE(FeedAll(reader, pieces), QStringList{"250|" + QString(SmtpReplyReader::MaxLineBytes - 4, u'x')});
        QVERIFY(!reader.HasPartial());
    }

    void clearDropsPartialReply()
    {
        SmtpReplyReader reader;
        // The first line is complete but the reply is not, so nothing comes out yet.
        QVERIFY(reader.Feed("250-first\r\n250 sec").isEmpty());
        QVERIFY(reader.HasPartial());
        reader.Clear();
        QVERIFY(!reader.HasPartial());
        // After Clear the held "250-first" is gone, so "220 new" is a reply of its own rather than
        // part of a 250 reply.
        QCOMPARE(FeedAll(reader, {"220 new\r\n"}), QStringList{"220|new"});
    }
};

QV_TEST(TestSmtpReplyReader)
#include "tst_SmtpReplyReader.moc"
