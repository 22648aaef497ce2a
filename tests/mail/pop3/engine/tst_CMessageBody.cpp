/*
 * Tests how CMessage takes a message body apart: CreateHeaderFromText and then CreateBodyFromText
 * on the same bytes, after which the full text, the plain and HTML views, the attachment list and
 * the embedded-message list are read back. Attachments go to a MemoryAttachmentSink, so the
 * expected files are checked as name and bytes in the order they were written, without touching
 * disk. bodies runs one table row per MIME case and also requires that no box is raised. The
 * remaining slots call the public part-header helpers, the two per-entity entry points and the
 * boundary-splitting routines directly.
 */
#include "BoxScript.h"
#include "Pop3ParseRows.h"
#include "QvTest.h"
#include "mail/pop3/engine/CMessage.h"
#include "mail/pop3/engine/MemoryAttachmentSink.h"

namespace {

const QString kPdfBase64 = QStringLiteral("JVBERi0xLjQKJcOkw7zDtsOfCg==");
// The decoded bytes of kPdfBase64, expected as the contents of every PDF attachment below.
const QByteArray kPdf = QByteArray::fromBase64(kPdfBase64.toLatin1());

// A multipart/mixed message of the given parts (each a list of lines), with a preamble and an
// epilogue that must be ignored.
QStringList Mixed(const QString &boundaryParam, const QString &boundary, const QList<QStringList> &parts)
{
    // The text after the blank line is a preamble and the line after the closing delimiter an
    // epilogue; neither may reach any output.
    QStringList lines{"From: a@b.it", "Subject: s", "MIME-Version: 1.0", "Content-Type: multipart/mixed; " + boundaryParam,
                      "", "This is a multi-part message in MIME format."};
    // The boundary parameter is passed apart from the boundary itself, so a row can write it
    // quoted or unquoted while the delimiter lines stay the same.
    for (const QStringList &part : parts)
        lines << "--" + boundary << part;
    lines << "--" + boundary + "--" << "epilogo ignorato";
    return lines;
}

} // namespace

class TestCMessageBody : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // ExpectedFiles is used as a column type in bodies_data, so it is registered once before
        // any data function runs.
        qRegisterMetaType<ExpectedFiles>();
    }

    void bodies_data()
    {
        // Columns: the raw message, then MessageText, MessageStringText, MessageStringHTML,
        // AttachmentList, AttachmentPath, and the files the sink must receive.
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("embedded");
        QTest::addColumn<ExpectedFiles>("files");

        // The soft break "=" at the end of the first line joins "lungo" and " e", the blanks after
        // "riga" are dropped, and "=3D" becomes "=".
        const QString plainQp = "Content-Type: text/plain; charset=\"iso-8859-1\"\r\n"
                                "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
                                "Caff=E8 lungo=\r\n e ristretto\r\nSeconda riga   \r\n=3D fine";
        const QString htmlB64 = "Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                                + QString::fromLatin1(QByteArray("<p>Caff\xc3\xa8</p>").toBase64());
        // The image part has no name, so although it sits in the tree it is neither listed nor
        // written; the PDF inside the nested mixed part is.
        QTest::newRow("alternative inside mixed inside related, any depth")
            << Crlf({"Subject: s", "Content-Type: multipart/related; type=\"multipart/mixed\"; boundary=\"r\"", "",
                     "--r", "Content-Type: multipart/mixed; boundary=\"m\"", "", "--m",
                     "Content-Type: multipart/alternative; boundary=\"a\"", "", "--a", plainQp, "--a", htmlB64,
                     "--a--", "--m", "Content-Type: application/pdf; name=\"offerta.pdf\"",
                     "Content-Transfer-Encoding: base64", "", kPdfBase64, "--m--", "--r",
                     "Content-Type: image/png", "Content-ID: <img1>", "Content-Transfer-Encoding: base64", "",
                     "iVBORw0KGgo=", "--r--"})
            << "Caffè lungo e ristretto\r\nSeconda riga\r\n= fine" << "Caffè lungo e ristretto\r\nSeconda riga\r\n= fine"
            << "<p>Caffè</p>" << "mem:/offerta.pdf" << "" << ExpectedFiles{{"offerta.pdf", kPdf}};
        // "--simple-non-delimitatore" has text after the boundary and " --simple" starts with a
        // blank, so neither ends the part; the line end before the real delimiter belongs to the
        // delimiter, not to the text.
        QTest::newRow("unquoted boundary, preamble and epilogue ignored")
            << Crlf(Mixed("boundary=simple", "simple",
                          {{"Content-Type: text/plain", "", "Testo", "", "--simple-non-delimitatore", " --simple"}}))
            << "Testo\r\n\r\n--simple-non-delimitatore\r\n --simple" << "Testo\r\n\r\n--simple-non-delimitatore\r\n --simple"
            << "" << "" << "" << ExpectedFiles{};
        // The boundary parameter is folded over two lines and quoted because it holds a space;
        // blanks after "--x y" are still a delimiter.
        QTest::newRow("folded boundary, transport padding after a delimiter")
            << Crlf({"Content-Type: multipart/mixed;", "\tboundary=", " \"x y\"", "", "--x y  ", "", "uno", "--x y",
                     "Content-Disposition: attachment; filename=\"a.txt\"", "", "due", "--x y--"})
            << "uno" << "uno" << "" << "mem:/a.txt" << "" << ExpectedFiles{{"a.txt", "due"}};
        // With no closing delimiter the last part runs to the end of the message; "AAEC" decodes
        // to the three bytes 0, 1, 2.
        QTest::newRow("missing closing delimiter tolerated")
            << Crlf({"Content-Type: multipart/mixed; boundary=b", "", "--b", "", "testo", "--b",
                     "Content-Disposition: attachment; filename=f.bin", "Content-Transfer-Encoding: base64", "",
                     "AAEC"})
            << "testo" << "testo" << "" << "mem:/f.bin" << "" << ExpectedFiles{{"f.bin", QByteArray("\0\1\2", 3)}};
        // With bare LF line ends the soft break still joins "gi=C3=A0 " with "fatto", and the two
        // Base64 lines are decoded as one.
        QTest::newRow("QP and base64 with lone LF")
            << Lf({"Content-Type: multipart/mixed; boundary=\"lf\"", "", "--lf",
                   "Content-Type: text/plain; charset=utf-8", "Content-Transfer-Encoding: quoted-printable", "",
                   "gi=C3=A0 =", "fatto", "--lf", "Content-Disposition: attachment; filename=\"b.bin\"",
                   "Content-Transfer-Encoding: base64", "", "SGVs", "bG8h", "--lf--"})
            << "già fatto" << "già fatto" << "" << "mem:/b.bin" << "" << ExpectedFiles{{"b.bin", "Hello!"}};
        // With no plain part MessageText holds the HTML source; this single-part body keeps its
        // final line end, unlike the parts of a multipart body.
        QTest::newRow("HTML only: its source in MessageText too")
            << Crlf({"Content-Type: text/html; charset=windows-1252", "Content-Transfer-Encoding: quoted-printable",
                     "", "<b>=80 10</b>"})
            << "<b>€ 10</b>\r\n" << "" << "<b>€ 10</b>\r\n" << "" << "" << ExpectedFiles{};
        // The plain part's byte E8 is not valid UTF-8 and reads as Windows-1252, while the HTML
        // part's bytes are valid UTF-8; both give "caffè".
        QTest::newRow("no charset: UTF-8 when valid, else Windows-1252")
            << QByteArray("Content-Type: multipart/mixed; boundary=c\r\n\r\n--c\r\n\r\ncaff\xe8\r\n--c\r\n"
                          "Content-Type: text/html\r\n\r\ncaff\xc3\xa8\r\n--c--\r\n")
            << "caffè" << "caffè" << "caffè" << "" << "" << ExpectedFiles{};
        // Worked example for qp.txt: "a=E8" keeps the raw byte E8 in the file, the two blank lines
        // survive as CR LF pairs, and "b=3D=" joined to "c" gives "b=c".
        QTest::newRow("7bit and QP text attachments decoded, blank lines kept")
            << Crlf(Mixed("boundary=\"t\"", "t",
                          {{"Content-Type: text/plain", "", "corpo"},
                           {"Content-Type: text/plain; name=\"note.txt\"", "Content-Transfer-Encoding: 7bit",
                            "Content-Disposition: attachment", "", "riga 1", "", "riga 3"},
                           {"Content-Type: text/plain; charset=iso-8859-1; name=\"qp.txt\"",
                            "Content-Transfer-Encoding: Quoted-Printable", "", "a=E8", "", "", "b=3D=", "c"}}))
            << "corpo" << "corpo" << "" << "mem:/note.txt|mem:/qp.txt" << ""
            << ExpectedFiles{{"note.txt", "riga 1\r\n\r\nriga 3"}, {"qp.txt", "a\xe8\r\n\r\n\r\nb=c"}};
        // Four ways to name a file: RFC 2231 continuations joined and percent-decoded, an RFC 2047
        // word in name, filename* winning over filename when both are given, and an encoded word
        // in a quoted filename; any path in the decoded name is dropped.
        QTest::newRow("RFC 2231 and RFC 2047 names with accents and a path")
            << Crlf(Mixed("boundary=n", "n",
                          {{"Content-Type: application/octet-stream", "Content-Disposition: attachment;",
                            " filename*0*=utf-8''..%2F..%2Fperch%C3%A9;", " filename*1*=%20s%C3%AC.txt", "", "uno"},
                           {"Content-Type: application/octet-stream; name=\"=?ISO-8859-1?Q?citt=E0=2Etxt?=\"", "",
                            "due"},
                           {"Content-Disposition: attachment; filename=\"../../etc/x.sh\"; filename*=iso-8859-1'it'%E0.sh",
                            "", "tre"},
                           {"Content-Disposition: attachment; filename=\"=?UTF-8?Q?=2E=2E=2Fg=C3=B9.txt?=\"", "",
                            "quattro"}}))
            << "" << "" << "" << "mem:/perché sì.txt|mem:/città.txt|mem:/à.sh|mem:/gù.txt" << ""
            << ExpectedFiles{{"perché sì.txt", "uno"}, {"città.txt", "due"}, {"à.sh", "tre"}, {"gù.txt", "quattro"}};
        // An attachment with no name at all becomes "allegato", while an unnamed part without an
        // attachment disposition is neither listed nor written.
        QTest::newRow("nameless attachment, and an inline part without name skipped")
            << Crlf(Mixed("boundary=z", "z",
                          {{"Content-Disposition: attachment", "Content-Transfer-Encoding: base64", "", "YQ=="},
                           {"Content-Type: image/gif", "", "GIF89a"}}))
            << "" << "" << "" << "mem:/allegato" << "" << ExpectedFiles{{"allegato", "a"}};
        // Each message/rfc822 part is written with its header and body, a nameless one as
        // "allegato.eml"; AttachmentPath lists their names joined by ";".
        QTest::newRow("embedded message written whole")
            << Crlf(Mixed("boundary=e", "e",
                          {{"Content-Type: text/plain", "", "vedi sotto"},
                           {"Content-Type: message/rfc822", "", "From: x@y.it", "Subject: inoltrato", "",
                            "testo interno"},
                           {"Content-Type: message/rfc822; name=\"risposta.eml\"", "", "Subject: r", "", "r"}}))
            << "vedi sotto" << "vedi sotto" << "" << "mem:/allegato.eml|mem:/risposta.eml"
            << "allegato.eml;risposta.eml"
            << ExpectedFiles{{"allegato.eml", "From: x@y.it\r\nSubject: inoltrato\r\n\r\ntesto interno"},
                             {"risposta.eml", "Subject: r\r\n\r\nr"}};
        // Three attachments give two list entries, an empty one and b.txt, and the sink receives
        // only b.txt.
        QTest::newRow("uuencoded part writes nothing; an empty body lists an empty entry")
            << Crlf(Mixed("boundary=u", "u",
                          {{"Content-Disposition: attachment; filename=\"a.zip\"",
                            "Content-Transfer-Encoding: x-uuencode", "", "begin 644 a.zip", "`", "end"},
                           {"Content-Disposition: attachment; filename=\"vuoto.txt\"", ""},
                           {"Content-Disposition: attachment; filename=\"b.txt\"", "", "b"}}))
            << "" << "" << "" << "|mem:/b.txt" << "" << ExpectedFiles{{"b.txt", "b"}};
        // The memory sink numbers repeated names the same way the folder writer does.
        QTest::newRow("same name three times")
            << Crlf(Mixed("boundary=s", "s",
                          {{"Content-Disposition: attachment; filename=a.txt", "", "1"},
                           {"Content-Disposition: attachment; filename=a.txt", "", "2"},
                           {"Content-Disposition: attachment; filename=a.txt", "", "3"}}))
            << "" << "" << "" << "mem:/a.txt|mem:/(1)a.txt|mem:/(2)a.txt" << ""
            << ExpectedFiles{{"a.txt", "1"}, {"(1)a.txt", "2"}, {"(2)a.txt", "3"}};
        // A message that is a single attachment, with no multipart wrapper, is still listed and
        // written.
        QTest::newRow("single-part attachment")
            << Crlf({"Content-Type: application/pdf", "Content-Disposition: attachment; filename=\"doc.pdf\"",
                     "Content-Transfer-Encoding: base64", "", kPdfBase64})
            << "" << "" << "" << "mem:/doc.pdf" << "" << ExpectedFiles{{"doc.pdf", kPdf}};
        // Without a boundary parameter the parts cannot be found, so every output is empty and no
        // box is raised.
        QTest::newRow("multipart without its boundary parameter shows nothing")
            << Crlf({"Content-Type: multipart/mixed", "", "--b", "", "x", "--b--"})
            << "" << "" << "" << "" << "" << ExpectedFiles{};
    }

    void bodies()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QFETCH(QString, html);
        QFETCH(QString, list);
        QFETCH(QString, embedded);
        QFETCH(ExpectedFiles, files);
        BoxScript boxes;
        MemoryAttachmentSink sink;
        // The sink is passed to the constructor, and the sink reports the files this parse writes.
        CMessage parsed(&sink);
        parsed.CreateHeaderFromText(message);
        parsed.CreateBodyFromText(message);
        QCOMPARE(parsed.MessageText(), text);
        // size() is checked against the character count of the expected text.
        QCOMPARE(parsed.size(), text.size());
        QCOMPARE(parsed.MessageStringText(), plain);
        QCOMPARE(parsed.MessageStringHTML(), html);
        QCOMPARE(parsed.AttachmentList(), list);
        QCOMPARE(parsed.AttachmentPath(), embedded);
        ExpectedFiles written;
        // Files are compared in the order the sink received them, so the order of parts matters.
        for (const MemoryAttachmentSink::File &file : sink.files())
            written.append({file.name, file.bytes});
        QCOMPARE(written, files);
        QCOMPARE(boxes.texts(), QStringList());
    }

    // The public helpers read one part's header block as the parse does.
    void partHeaderHelpers()
    {
        // Built without a sink: these helpers only read header text and write nothing.
        CMessage message;
        const QString head = "Content-Type: text/plain; name=\"n.txt\"\r\nContent-Transfer-Encoding:  Base64 \r\n"
                             "Content-Disposition: attachment;\r\n filename*=utf-8''%C3%A8.txt";
        // filename* is preferred over the name parameter, and its UTF-8 percent-encoding is
        // decoded.
        QCOMPARE(message.AttachmentName(head), QStringLiteral("è.txt"));
        // The encoding is returned with the surrounding blanks trimmed but its case as written.
        QCOMPARE(message.AttachmentEncodeType(head), QStringLiteral("Base64"));
        // A header with no name gives an empty string here, not the "allegato" fallback used when
        // writing.
        QCOMPARE(message.AttachmentName(QStringLiteral("Content-Type: text/plain")), QString());
    }

    // The two entry points for one entity: texts, then attachments.
    void entityEntryPoints()
    {
        MemoryAttachmentSink sink;
        CMessage message(&sink);
        const QByteArray entity = Crlf({"Content-Type: multipart/alternative; boundary=q", "", "--q",
                                        "Content-Type: text/html", "", "<i>h</i>", "--q",
                                        "Content-Type: text/plain", "", "p", "--q--"});
        // CreateMessageText returns the plain alternative even though the HTML one comes first,
        // and keeps the HTML for MessageStringHTML.
        QCOMPARE(message.CreateMessageText(entity), QStringLiteral("p"));
        QCOMPARE(message.MessageStringHTML(), QStringLiteral("<i>h</i>"));
        // Attachments are pulled from a separate entity, and the resulting list names only the
        // file that entity holds.
        message.RetriveAttachments(Crlf({"Content-Disposition: attachment; filename=x", "", "y"}));
        QCOMPARE(message.AttachmentList(), QStringLiteral("mem:/x"));
    }

    void segments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("segment");
        QTest::addColumn<int>("count");
        // "--b" occurs three times, the last time as part of "--b--".
        const QString text = "pre --b uno --b due --b-- post";
        QTest::newRow("first") << text << 1 << "pre" << 3;
        // Each column after the first starts one character into its delimiter, so column 2 runs
        // from "-b" up to the next "--b" and is then trimmed.
        QTest::newRow("second keeps the rest of the delimiter") << text << 2 << "-b uno" << 3;
        QTest::newRow("last") << text << 4 << "-b-- post" << 3;
        // A column beyond the last segment gives the last segment rather than an empty string.
        QTest::newRow("beyond the last") << text << 9 << "-b-- post" << 3;
        // With no delimiter the whole text, trimmed, comes back and the count is 0.
        QTest::newRow("no delimiter") << "  solo  " << 2 << "solo" << 0;
    }
    void segments()
    {
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(QString, segment);
        QFETCH(int, count);
        CMessage message;
        QCOMPARE(message.GetData(text, column, QStringLiteral("--b")), segment);
        QCOMPARE(message.ParseBoundryCount(text, QStringLiteral("--b")), count);
        // A message that never parsed anything combines to an empty string.
        QCOMPARE(message.CombineMessage(), QString());
    }
};

QV_TEST(TestCMessageBody)
#include "tst_CMessageBody.moc"
