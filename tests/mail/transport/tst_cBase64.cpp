/*
 * Checks cBase64's four operations: Encode and Decode between bytes and Base64 text, Span to break
 * encoded text into lines with a chosen line break, and UnSpan to remove CRLF pairs. Errors show
 * up as message boxes, which a BoxScript in scope collects so a test can count and read them.
 * Vectors come from the shared RFC 4648 rows, random data covers every tail length, and edge rows
 * pin what Decode writes for malformed input.
 */
#include "BoxScript.h"
#include "QvTest.h"
#include "Rfc4648Rows.h"
#include "mail/transport/cBase64.h"

#include <QRandomGenerator>

namespace {

// Every box that Decode shows for malformed input begins with this text.
const QString kDecodeError = QStringLiteral("Error in Decode: ");

} // namespace

class TestcBase64 : public QObject
{
    Q_OBJECT

    // Decodes under a box script; answers the boxes shown.
    static QStringList DecodeBoxes(const QByteArray &in, QByteArray &out)
    {
        // The script is created before Decode so that any box it raises is caught, and its texts
        // are read after Decode returns.
        BoxScript boxes;
        cBase64().Decode(in, out);
        return boxes.texts();
    }

private Q_SLOTS:
    // The shared rows supply the plain and encoded columns fetched below.
    void rfc4648Vectors_data() { AddRfc4648Rows(); }
    void rfc4648Vectors()
    {
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, encoded);
        cBase64 codec;
        // A non-empty output shows that Encode replaces its contents rather than appending;
        // decoding into the same array checks the same for Decode.
        QByteArray out("stale");
        codec.Encode(plain, out);
        QCOMPARE(out, encoded);
        QCOMPARE(DecodeBoxes(encoded, out), QStringList());
        QCOMPARE(out, plain);
    }

    void roundTripOfEveryTailLength()
    {
        QRandomGenerator random(42);
        cBase64 codec;
        // Sizes modulo 3 give tails of 1, 2 and 0 bytes at small and larger sizes; 57 bytes encode
        // to exactly 76 characters.
        for (int size : {1, 2, 3, 57, 1000, 1001, 1002}) {
            QByteArray plain(size, Qt::Uninitialized);
            for (char &b : plain)
                b = static_cast<char>(random.bounded(256));
            QByteArray encoded, spanned, joined, decoded;
            codec.Encode(plain, encoded);
            // Qt's own encoder serves as the reference.
            QCOMPARE(encoded, plain.toBase64());
            codec.Span(encoded, spanned);
            // UnSpan must undo the line breaks Span adds by default, giving back the encoded text
            // unchanged.
            codec.UnSpan(spanned, joined);
            QCOMPARE(joined, encoded);
            QCOMPARE(DecodeBoxes(joined, decoded), QStringList());
            QCOMPARE(decoded, plain);
        }
    }

    // Decode never reads outside its input: short or malformed texts show the box and keep
    // what was decoded before the fault, the rest zero.
    void decodeEdgeCases_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<bool>("box");
        QTest::newRow("eight characters ending with ==") << QByteArray("Zm9vYg==") << QByteArray("foob") << false;
        // CR and LF take the value 0 like "A", so the second group reads as 0, 0, 25, 38 and
        // decodes to 00 06 66 instead of "f".
        QTest::newRow("CR LF counts as A and shifts the rest")
            << QByteArray("Zm9v\r\nZm") << QByteArray::fromHex("666f6f000666") << false;
        // "!" reads as 0: Z, A, 9, v give the bits 011001 000000 111101 101111, that is 64 0F 6F.
        QTest::newRow("outside the alphabet counts as A") << QByteArray("Z!9v") << QByteArray::fromHex("640f6f") << false;
        // "=" in the middle is not padding: "Zg==" decodes like "ZgAA" to 66 00 00.
        QTest::newRow("padding inside counts as A") << QByteArray("Zg==Zm9v") << QByteArray::fromHex("660000666f6f") << false;
        QTest::newRow("not whole groups") << QByteArray("Zm9vYm") << QByteArray("foo\0", 4) << true;
        QTest::newRow("not whole groups before padding") << QByteArray("Zm9vY==") << QByteArray(3, '\0') << true;
        QTest::newRow("one group and one character") << QByteArray("Zm9vY") << QByteArray("foo\0", 4) << true;
        QTest::newRow("one character") << QByteArray("Z") << QByteArray(1, '\0') << true;
        QTest::newRow("lone =") << QByteArray("=") << QByteArray() << true;
        QTest::newRow("==") << QByteArray("==") << QByteArray(1, '\0') << true;
        QTest::newRow("Z=") << QByteArray("Z=") << QByteArray(2, '\0') << true;
        QTest::newRow("Zg=") << QByteArray("Zg=") << QByteArray(2, '\0') << true;
        QTest::newRow("Z==") << QByteArray("Z==") << QByteArray(1, '\0') << true;
        QTest::newRow("====") << QByteArray("====") << QByteArray(1, '\0') << false;
    }
    void decodeEdgeCases()
    {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        QFETCH(bool, box);
        QByteArray decoded;
        const QStringList boxes = DecodeBoxes(in, decoded);
        QCOMPARE(decoded, out);
        // A row that expects no box must have shown none at all.
        QCOMPARE(boxes.size(), box ? 1 : 0);
        if (box)
            QVERIFY2(boxes.first().startsWith(kDecodeError), qPrintable(boxes.first()));
    }

    void span_data()
    {
        // Columns: the input length, the line break, and the expected line lengths; every line,
        // the last one included, is followed by the break.
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("lineBreak");
        QTest::addColumn<QList<int>>("lines");
        const QString crlf = QStringLiteral("\r\n");
        // Empty input still gives one empty line and its break.
        QTest::newRow("empty") << 0 << crlf << QList<int>{0};
        QTest::newRow("74") << 74 << crlf << QList<int>{74};
        // Lines hold 76 minus the break's length, 74 with CRLF, so 75 characters need a second
        // line of 1 and 148 fill exactly two.
        QTest::newRow("75") << 75 << crlf << QList<int>{74, 1};
        QTest::newRow("148") << 148 << crlf << QList<int>{74, 74};
        // A one-character break leaves 75 per line: 151 = 75 + 75 + 1.
        QTest::newRow("one-character break: 75") << 151 << QStringLiteral("\n") << QList<int>{75, 75, 1};
        // A 75-character break leaves room for one character per line.
        QTest::newRow("75-character break: 1") << 2 << QString(75, QLatin1Char('-')) << QList<int>{1, 1};
    }
    void span()
    {
        QFETCH(int, length);
        QFETCH(QString, lineBreak);
        QFETCH(QList<int>, lines);
        QByteArray in(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i)
            in[i] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"[i % 26];
        QByteArray expected;
        int pos = 0;
        for (int line : lines) {
            expected += in.mid(pos, line) + lineBreak.toLatin1();
            pos += line;
        }
        QByteArray out;
        BoxScript boxes;
        cBase64().Span(in, out, lineBreak);
        QCOMPARE(out, expected);
        QCOMPARE(boxes.texts(), QStringList());
    }

    void spanWithoutRoomForALine()
    {
        BoxScript boxes;
        QByteArray out("unchanged");
        // A 76-character break leaves no room for any character, so Span shows one box and leaves
        // its output untouched.
        cBase64().Span("Zm9v", out, QString(76, QLatin1Char('-')));
        QCOMPARE(out, QByteArray("unchanged"));
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY(boxes.texts().first().startsWith(QStringLiteral("Error in Span: ")));
    }

    void unSpan_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        // Only CR LF pairs are removed; a lone CR or LF stays.
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("CR LF lines") << QByteArray("Zm9v\r\nYmFy\r\n") << QByteArray("Zm9vYmFy");
        QTest::newRow("lone LF stays") << QByteArray("Zm9v\nYmFy\r\n") << QByteArray("Zm9v\nYmFy");
        QTest::newRow("lone CR stays") << QByteArray("Zm\r9v\r") << QByteArray("Zm\r9v\r");
        // The pair is the second CR and the LF, so the first CR stays.
        QTest::newRow("CR before a pair") << QByteArray("a\r\r\nb") << QByteArray("a\rb");
        QTest::newRow("LF CR is no pair") << QByteArray("a\n\rb") << QByteArray("a\n\rb");
        // Found by the fuzzer: pairs are removed in one pass, so a pair that only forms once
        // the inner one is gone stays.
        QTest::newRow("fuzz: pair left by a removed pair")
            << QByteArray("-=\r\n\0\0\0\0\r\r\n\n", 12) << QByteArray("-=\0\0\0\0\r\n", 8);
    }
    void unSpan()
    {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        // The stale contents show that UnSpan replaces its output rather than appending.
        QByteArray result("stale");
        cBase64().UnSpan(in, result);
        QCOMPARE(result, out);
    }
};

QV_TEST(TestcBase64)
#include "tst_cBase64.moc"
