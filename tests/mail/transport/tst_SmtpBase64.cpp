/*
 * Tests the base64 encoders and decoder used for SMTP, and UUEncodeLine. Bytes gives repeatable
 * pseudo-random input for a given size and seed, so a failing row can be reproduced. The RFC 4648
 * rows fix exact outputs. The layout rows work through lines of 76 characters: 19 groups of 4
 * characters carry 57 input bytes per line. The decode rows fix how malformed, short and padded
 * text is treated.
 */
#include "QvTest.h"
#include "mail/transport/SmtpBase64.h"
#include "mail/transport/UUEncode.h"
#include "Rfc4648Rows.h"

#include <QList>
#include <QRandomGenerator>

namespace {

QByteArray Bytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char &b : bytes)
        b = static_cast<char>(random.bounded(256));
    return bytes;
}

} // namespace

class TestSmtpBase64 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rfc4648Vectors_data() { AddRfc4648Rows(); }
    void rfc4648Vectors()
    {
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, encoded);
        // EncodeBase64Lines ends with CRLF even for a single short line, while EncodeBase64Line
        // adds none.
        QCOMPARE(EncodeBase64Lines(plain), encoded + "\r\n");
        QCOMPARE(EncodeBase64Line(plain), encoded);
        QCOMPARE(DecodeBase64(encoded), plain);
    }

    // Lines of 19 groups: the line count and the last line's shape by input size.
    void lineLayout_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("lastLineLength");
        QTest::addColumn<QByteArray>("lastLineEnd");
        QTest::newRow("1 byte") << 1 << 1 << 4 << QByteArray("==");
        // 56 bytes fill 18 groups (54 bytes), and the last 2 bytes take 3 characters plus one "=",
        // which makes 76.
        QTest::newRow("56 bytes") << 56 << 1 << 76 << QByteArray("=");
        QTest::newRow("57 bytes: one full line") << 57 << 1 << 76 << QByteArray();
        // 58 bytes make one full line of 57; the remaining byte becomes 2 characters and "==", so
        // the last line has 4 characters.
        QTest::newRow("58 bytes") << 58 << 2 << 4 << QByteArray("==");
        QTest::newRow("114 bytes") << 114 << 2 << 76 << QByteArray();
        QTest::newRow("11,400 bytes: 200 lines") << 11400 << 200 << 76 << QByteArray();
        QTest::newRow("11,401 bytes: 201 lines") << 11401 << 201 << 4 << QByteArray("==");
        QTest::newRow("11,402 bytes") << 11402 << 201 << 4 << QByteArray("=");
    }
    void lineLayout()
    {
        QFETCH(int, size);
        QFETCH(int, lines);
        QFETCH(int, lastLineLength);
        QFETCH(QByteArray, lastLineEnd);
        const QByteArray plain = Bytes(size, size);
        const QByteArray out = EncodeBase64Lines(plain);
        QVERIFY(out.endsWith("\r\n"));
        // Only the final CRLF is chopped; splitting on '\n' leaves a '\r' on every earlier line,
        // which is why those lines measure 77.
        const QList<QByteArray> split = out.chopped(2).split('\n');
        QCOMPARE(split.size(), lines);
        for (int i = 0; i < split.size() - 1; ++i) {
            QCOMPARE(split.at(i).size(), 77);
            QVERIFY(split.at(i).endsWith('\r'));
        }
        QCOMPARE(split.last().size(), lastLineLength);
        if (!lastLineEnd.isEmpty())
            QVERIFY(split.last().endsWith(lastLineEnd));
        QVERIFY(!split.last().endsWith("==="));
        QCOMPARE(QByteArray::fromBase64(out), plain);
        // Line breaks are removed before DecodeBase64, because it rejects a CRLF inside its input
        // (see decodeEdgeCases).
        QCOMPARE(DecodeBase64(QByteArray(out).replace("\r\n", "")), plain);
    }

    void emptyInputGivesLineEndAlone()
    {
        QCOMPARE(EncodeBase64Lines(QByteArray()), QByteArray("\r\n"));
        // Empty text gives an empty string, not the lone CRLF that EncodeBase64Lines gives for
        // empty bytes.
        QCOMPARE(EncodeBase64Text(QString()), QString());
    }

    // One line however long: an AUTH answer must not be broken.
    void oneLineForLongValues()
    {
        const QByteArray value = Bytes(200, 7);
        const QByteArray line = EncodeBase64Line(value);
        // 200 bytes need 67 groups (199 bytes fill 66, the last byte one more), which makes 268
        // characters.
        QCOMPARE(line.size(), 268);
        QVERIFY(!line.contains('\r') && !line.contains('\n'));
        QCOMPARE(QByteArray::fromBase64(line), value);
    }

    void textBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("ASCII") << QStringLiteral("Username") << QByteArray("Username")
                               << QStringLiteral("VXNlcm5hbWU=\r\n");
        // SmtpTextBytes gives Latin-1 when the text fits it (à becomes one byte) and UTF-8 when it
        // does not, as for the euro sign.
        QTest::newRow("Latin-1") << QStringLiteral("citt\u00e0") << QByteArray("citt\xe0")
                                 << QStringLiteral("Y2l0dOA=\r\n");
        QTest::newRow("euro sign: UTF-8") << QStringLiteral("5 \u20ac") << QByteArray("5 \xe2\x82\xac")
                                          << QStringLiteral("NSDigqw=\r\n");
    }
    void textBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoded);
        QCOMPARE(SmtpTextBytes(text), bytes);
        QCOMPARE(EncodeBase64Text(text), encoded);
    }

    void decodeEdgeCases_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("decoded");
        QTest::newRow("challenge Username:") << QByteArray("VXNlcm5hbWU6") << QByteArray("Username:");
        QTest::newRow("challenge Password:") << QByteArray("UGFzc3dvcmQ6") << QByteArray("Password:");
        QTest::newRow("case counts") << QByteArray("zM9V") << QByteArray::fromHex("cccf55");
        // Any character outside the standard alphabet, blanks and line ends included, empties the
        // whole result.
        QTest::newRow("character outside the alphabet") << QByteArray("VXNl!m5h") << QByteArray();
        QTest::newRow("blank inside") << QByteArray("VXNl cm5h") << QByteArray();
        QTest::newRow("line end inside") << QByteArray("VXNl\r\ncm5h") << QByteArray();
        QTest::newRow("URL-safe alphabet is not ours") << QByteArray("-_-_") << QByteArray();
        // Missing characters count as zero bits and no bytes are trimmed, so "Zg" gives three
        // bytes, two of them zero.
        QTest::newRow("past the end counts as 0") << QByteArray("Zg") << QByteArray("f\0\0", 3);
        QTest::newRow("three characters") << QByteArray("Zm8") << QByteArray("fo\0", 3);
        // An "=" ends its group, so the "!" after it is ignored instead of failing the decode.
        QTest::newRow("= ends its group") << QByteArray("Zm=!") << QByteArray("f");
        QTest::newRow("padded groups in a row") << QByteArray("Zg==Zm8=Zm9v") << QByteArray("ffofoo");
        // A group with "=" first or second yields no byte at all, and decoding goes on with the
        // next group.
        QTest::newRow("= first or second: no byte") << QByteArray("====Z===Zm9v") << QByteArray("foo");
        QTest::newRow("lone =") << QByteArray("=") << QByteArray();
    }
    void decodeEdgeCases()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, decoded);
        QCOMPARE(DecodeBase64(text), decoded);
    }

    void uuencodeLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("line");
        // The length character for 0 bytes is the grave accent, not a blank.
        QTest::newRow("empty") << QByteArray() << QByteArray("`");
        QTest::newRow("Cat") << QByteArray("Cat") << QByteArray("#0V%T");
        // A zero value is written as a grave accent, and a short group is filled with "=" up to
        // four characters.
        QTest::newRow("zero byte: grave accent, = fill") << QByteArray(1, '\0') << QByteArray("!``==");
        QTest::newRow("two bytes") << QByteArray("Ca") << QByteArray("\"0V$=");
        QTest::newRow("one byte") << QByteArray("C") << QByteArray("!0P==");
        QTest::newRow("high bytes") << QByteArray("\xff\xff\xff") << QByteArray("#____");
        // 64 bytes exceed the limit of one line, so the result is empty.
        QTest::newRow("64 bytes: too long") << QByteArray(64, 'a') << QByteArray();
    }
    void uuencodeLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, line);
        QCOMPARE(UUEncodeLine(bytes), line);
    }

    // A 46-byte file: a full line of 45 bytes, then a line of one byte.
    void uuencodeFileOf46Bytes()
    {
        const QByteArray file = Bytes(46, 46);
        const QByteArray first = UUEncodeLine(file.left(45));
        // 45 bytes make 15 groups, which is 60 characters plus the length character: 45 + 32 gives
        // 'M'.
        QCOMPARE(first.size(), 61);
        QCOMPARE(first.at(0), 'M');
        QVERIFY(!first.contains(' '));
        const QByteArray second = UUEncodeLine(file.mid(45));
        const auto last = static_cast<unsigned char>(file.at(45));
        // Value v maps to v + 32, except 0, which maps to the grave accent. The lone byte's top
        // six bits and its low two bits shifted up make two characters, and "==" fills the group.
        const auto uu = [](unsigned v) { return v == 0 ? '`' : char(v + 32); };
        QCOMPARE(second, QByteArray("!") + uu(last >> 2) + uu((last & 3) << 4) + "==");
    }

    void uuencodeLengthLimit()
    {
        const QByteArray line = UUEncodeLine(QByteArray(63, 'a'));
        // 63 bytes are the most a line takes: 21 groups of 4 plus the length character '_' (63 +
        // 32) make 85.
        QCOMPARE(line.size(), 85);
        QCOMPARE(line.at(0), '_');
    }
};

QV_TEST(TestSmtpBase64)
#include "tst_SmtpBase64.moc"
