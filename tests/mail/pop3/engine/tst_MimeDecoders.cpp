/*
 * Table-driven checks of three MIME decoders: quoted-printable bodies, RFC 2047 encoded words in
 * header values, and header parameters, including RFC 2231 sections and charsets. Each *_data slot
 * lists input and expected rows. The slot of the same name runs the decoder once per row and
 * compares the output exactly.
 */
#include "QvTest.h"
#include "mail/pop3/engine/EncodedWords.h"
#include "mail/pop3/engine/MimeParams.h"
#include "mail/pop3/engine/QuotedPrintable.h"

class TestMimeDecoders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quotedPrintable_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("codes in both cases") << QByteArray("=C3=A8=c3=a8") << QByteArray("\xc3\xa8\xc3\xa8");
        // An = at a line end joins the lines and leaves nothing, even with blanks before the break
        // or with no break at the end of input.
        QTest::newRow("soft breaks CR LF, LF, blanks after =") << QByteArray("a=\r\nb=\nc= \t\r\nd=") << QByteArray("abcd");
        QTest::newRow("hard breaks kept as they came") << QByteArray("a\r\nb\nc") << QByteArray("a\r\nb\nc");
        // Blanks just before a line break are stripped, but blanks at the end of input with no
        // break after them are kept.
        QTest::newRow("transport blanks at line ends dropped") << QByteArray("a \t\r\nb  ") << QByteArray("a\r\nb  ");
        // Invalid or short codes stay literal; only the last = vanishes, read as a soft break at
        // the end of input.
        QTest::newRow("malformed kept as they stand") << QByteArray("=G1 =4 100%=") << QByteArray("=G1 =4 100%");
        // The first = is not followed by two hex digits, so it stays literal and the second =
        // starts the code.
        QTest::newRow("lone = before a code") << QByteArray("==41") << QByteArray("=A");
    }
    void quotedPrintable()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(DecodeQuotedPrintable(text), bytes);
    }

    void encodedWords_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        // Whitespace between two adjacent encoded words vanishes, even a folded line break, and an
        // underscore in a Q word becomes a space.
        QTest::newRow("B and Q, blanks between words dropped")
            << QByteArray("=?utf-8?b?w6A=?= \r\n =?UTF-8?Q?_=C3=B2?= fine") << QString::fromUtf8("à ò fine");
        QTest::newRow("text beside words kept") << QByteArray("Re: =?utf-8?q?x?=, y") << "Re: x, y";
        QTest::newRow("language after the charset") << QByteArray("=?iso-8859-1*it?Q?=E8?=") << QString::fromUtf8("è");
        // Each word is decoded with its own charset and the results are concatenated.
        QTest::newRow("different charsets are not joined")
            << QByteArray("=?iso-8859-1?Q?=E8?= =?koi8-r?Q?=F0?=") << QString::fromUtf8("èП");
        // The bytes here are valid UTF-8 and come out as such, although the label names no known
        // charset.
        QTest::newRow("unknown charset read as unlabelled") << QByteArray("=?x-nessuno?Q?=C3=A8?=") << QString::fromUtf8("è");
        // Words that fail to decode, or lack the closing ?=, are returned as written rather than
        // partly decoded.
        QTest::newRow("bad base64 left as written") << QByteArray("=?utf-8?B?!!?=") << "=?utf-8?B?!!?=";
        QTest::newRow("unterminated left as written") << QByteArray("=?utf-8?Q?abc") << "=?utf-8?Q?abc";
        // Encoded words inside a quoted string are still decoded, and the quotes stay.
        QTest::newRow("quoted, as senders put names") << QByteArray("\"=?utf-8?Q?Jos=C3=A9?=\" <j@x>")
                                                     << QString::fromUtf8("\"José\" <j@x>");
    }
    void encodedWords()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        QCOMPARE(DecodeEncodedWords(value), text);
    }

    void parameters_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QByteArray>("boundary");
        // The type is lowercased, attribute names match regardless of case, and backslash escapes
        // inside quotes are removed.
        QTest::newRow("quoted with escapes") << QByteArray("Attachment; FileName=\"a \\\"b\\\".txt\"; boundary=\"q\"")
                                             << QByteArray("attachment") << "a \"b\".txt" << QByteArray("q");
        // Blanks around the type, the = sign and values are trimmed, while an unquoted value keeps
        // its inner space.
        QTest::newRow("unquoted, blanks around") << QByteArray(" multipart/Mixed ;boundary = ab-c ; filename=x y.txt")
                                                 << QByteArray("multipart/mixed") << "x y.txt" << QByteArray("ab-c");
        // charset'language'percent-encoding: the bytes are decoded with the declared charset.
        QTest::newRow("RFC 2231 single") << QByteArray("attachment; filename*=iso-8859-1'it'citt%E0.txt")
                                         << QByteArray("attachment") << QString::fromUtf8("città.txt") << QByteArray();
        // Sections are put in index order; percent-encoded (*N*) sections use the charset named in
        // section 0, while a plain quoted section is taken literally.
        QTest::newRow("RFC 2231 sections out of order, mixed kinds")
            << QByteArray("attachment; filename*1=\" due\"; filename*0*=UTF-8''%C3%A8; filename*2*=%20tre")
            << QByteArray("attachment") << QString::fromUtf8("è due tre") << QByteArray();
        QTest::newRow("RFC 2231 wins over the plain one")
            << QByteArray("attachment; filename=\"plain.txt\"; filename*=UTF-8''ext.txt")
            << QByteArray("attachment") << "ext.txt" << QByteArray();
        // Without section 1, section 2 is ignored and only section 0 counts.
        QTest::newRow("a gap ends the sections") << QByteArray("inline; filename*0=a; filename*2=c")
                                                << QByteArray("inline") << "a" << QByteArray();
        QTest::newRow("unterminated quote runs to the end") << QByteArray("attachment; filename=\"senza fine")
                                                            << QByteArray("attachment") << "senza fine" << QByteArray();
    }
    void parameters()
    {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, type);
        QFETCH(QString, filename);
        QFETCH(QByteArray, boundary);
        // type() is the leading value lowercased, text() the decoded string, raw() the bytes as
        // written; a missing parameter comes back empty.
        const MimeParams params = MimeParams::Parse(value);
        QCOMPARE(params.type(), type);
        QCOMPARE(params.text("filename"), filename);
        QCOMPARE(params.raw("boundary"), boundary);
    }
};

QV_TEST(TestMimeDecoders)
#include "tst_MimeDecoders.moc"
