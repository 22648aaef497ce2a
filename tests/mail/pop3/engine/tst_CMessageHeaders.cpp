/*
 * Tests the header side of CMessage: which header fields land in which getters, how folded lines,
 * encoded words, 8-bit bytes and odd syntax are read, and what happens when the text holds no
 * header at all. Field maps a lowercase field name to a getter, so each row of fields_data is just
 * a message and a list of name=value pairs. Other slots cover a header reply read without a body,
 * the error log Pop3LogErr.txt written for a bad MessageUnread value, that log on a full disk, and
 * the SendDate accessor. BoxScript records boxes, TestHome supplies the home folder that holds the
 * log, and FullDisk a disk that can be filled.
 */
#include "BoxScript.h"
#include "FullDisk.h"
#include "Pop3ParseRows.h"
#include "QvTest.h"
#include "TestHome.h"
#include "mail/pop3/engine/CMessage.h"

#include <functional>

namespace {

using Getter = std::function<QString(const CMessage &)>;

Getter Field(const QString &name)
{
    // Besides header fields the map reaches text, body and attachments, so a row can also check
    // what the body parse gives.
    static const QMap<QString, Getter> fields = {
        {"subject", &CMessage::subject}, {"from", &CMessage::from}, {"to", &CMessage::MessageTo},
        {"cc", &CMessage::CC}, {"bcc", &CMessage::BCC}, {"sender", &CMessage::Sender},
        {"reply-to", &CMessage::ReplyTo}, {"comments", &CMessage::Comments}, {"keywords", &CMessage::keywords},
        {"message-id", &CMessage::MessageID}, {"date", &CMessage::SendDate}, {"received", &CMessage::Received},
        {"return-path", &CMessage::ReturnPath}, {"content-type", &CMessage::ContentType},
        {"mime-version", &CMessage::MIMEVersion}, {"priority", &CMessage::Priority},
        {"references", &CMessage::References}, {"in-reply-to", &CMessage::InReplyTo},
        {"encrypted", &CMessage::Encrypted}, {"text", &CMessage::MessageText}, {"body", &CMessage::MessageBody},
        {"attachments", &CMessage::AttachmentList},
    };
    // A name missing from the map means a mistyped row; the assert stops there rather than
    // comparing against an empty getter.
    Q_ASSERT(fields.contains(name));
    return fields.value(name);
}

} // namespace

class TestCMessageHeaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row: a message, then field=value pairs that the header and body parse give.
    void fields_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QStringList>("expected");

        // Field names match in any case, and of two Received lines the later one is kept; a
        // single-part body keeps its final CR LF.
        QTest::newRow("names in capitals, last Received wins")
            << Crlf({"RECEIVED: from a by b; Mon, 1 Jan 2024 10:00:00 +0100",
                     "Received: from c by d; Mon, 1 Jan 2024 10:00:05 +0100", "FROM: Anna <anna@example.it>",
                     "SUBJECT: Ciao", "Message-ID: <1@example.it>", "", "Corpo"})
            << QStringList{"received=from c by d; Mon, 1 Jan 2024 10:00:05 +0100", "from=Anna <anna@example.it>",
                           "subject=Ciao", "message-id=<1@example.it>", "text=Corpo\r\n"};
        // SendDate drops the weekday up to the comma but keeps the blank after it.
        QTest::newRow("date with weekday keeps the blank after the comma")
            << Crlf({"Date: Tue, 2 Jan 2024 09:30:00 +0100", "", "x"}) << QStringList{"date= 2 Jan 2024 09:30:00 +0100"};
        QTest::newRow("date without weekday kept whole")
            << Crlf({"Date: 2 Jan 2024 09:30:00 +0100", "", "x"}) << QStringList{"date=2 Jan 2024 09:30:00 +0100"};
        // Unfolding removes only the CR LF, so the tab and two blanks that start the continuation
        // lines stay in the subject.
        QTest::newRow("folded subject unfolded")
            << Crlf({"Subject: Offerta speciale", "\tper i clienti", "  di sempre", "To: a@b.it", "", "x"})
            << QStringList{"subject=Offerta speciale\tper i clienti  di sempre", "to=a@b.it"};
        QTest::newRow("encoded words in several charsets")
            << Crlf({"Subject: =?UTF-8?B?Q2FmZsOoIGUgdMOo?=", "From: =?iso-8859-1?Q?Jos=E9_P=E9rez?= <j@p.es>",
                     "To: =?windows-1252?Q?=80uro?= <e@x.it>", "Cc: =?koi8-r?B?8NLJ18XU?= <r@x.ru>",
                     "Comments: =?shift_jis?B?k/qWe4zq?=", "Keywords: =?utf-8?q?pi=C3=B9?=", "", "x"})
            << QStringList{"subject=Caffè e tè", "from=José Pérez <j@p.es>", "to=€uro <e@x.it>",
                           "cc=Привет <r@x.ru>", QStringLiteral("comments=日本語"), "keywords=più"};
        // The whitespace between adjacent encoded words is dropped and their bytes joined before
        // decoding, so C3 from one word and A8 from the next make "è"; "_" reads as a blank.
        QTest::newRow("adjacent words joined, a character split between them")
            << Crlf({"Subject: =?UTF-8?Q?Caff=C3?=", " =?UTF-8?Q?=A8?= =?UTF-8?Q?_al_bar?= ok", "", "x"})
            << QStringList{"subject=Caffè al bar ok"};
        // Each word that fails to decode is left exactly as written.
        QTest::newRow("malformed words left as written")
            << Crlf({"Subject: =?UTF-8?Q?a=ZZ?= =?bad =?UTF-8?X?y?=", "", "x"})
            << QStringList{"subject==?UTF-8?Q?a=ZZ?= =?bad =?UTF-8?X?y?="};
        // Message-ID and Content-Type are not decoded, and Priority is read from
        // X-MSMail-Priority.
        QTest::newRow("identifiers, dates and content type stay raw")
            << Crlf({"Message-ID: <=?UTF-8?B?QQ==?=@x>", "Content-Type: text/plain; charset=\"utf-8\"",
                     "X-MSMail-Priority: High", "MIME-Version: 1.0", "", "x"})
            << QStringList{"message-id=<=?UTF-8?B?QQ==?=@x>", "content-type=text/plain; charset=\"utf-8\"",
                           "priority=High", "mime-version=1.0"};
        // The media type is lowercased and its parameters dropped, even when the header is folded.
        QTest::newRow("media type in any case gives the bare multipart/mixed")
            << Crlf({"Content-Type: Multipart/Mixed;", " boundary=\"b\"", "", "--b", "", "t", "--b--"})
            << QStringList{"content-type=multipart/mixed", "text=t"};
        QTest::newRow("other media types leave ContentType empty")
            << Crlf({"Content-Type: application/pdf", "", "x"}) << QStringList{"content-type="};
        // A blank between the field name and the colon is still read as that field.
        QTest::newRow("blank before the colon read as the obsolete syntax")
            << Crlf({"Subject : spaziato", "", "x"}) << QStringList{"subject=spaziato"};
        // With no blank line the whole text is header, and text, body and attachments are all
        // empty.
        QTest::newRow("headers alone: an empty body")
            << QByteArray("Subject: solo intestazioni\r\nFrom: a@b.it\r\n")
            << QStringList{"subject=solo intestazioni", "from=a@b.it", "text=", "body=", "attachments="};
        // Bare LF line ends are kept as LF in the text.
        QTest::newRow("lone LF line ends")
            << Lf({"Subject: lf", "Content-Type: text/plain", "", "riga 1", "riga 2"})
            << QStringList{"subject=lf", "text=riga 1\nriga 2\n"};
        QTest::newRow("8-bit header read as UTF-8, else Windows-1252")
            << QByteArray("Subject: caff\xc3\xa8\r\nComments: caff\xe8\r\n\r\nx")
            << QStringList{"subject=caffè", "comments=caffè"};
        const QString longValue(40000, QLatin1Char('a'));
        // A 40,000-character unknown field is skipped and the fields after it, one just as long,
        // are still read whole.
        QTest::newRow("40,000-character header block")
            << Crlf({"X-Long: " + longValue, "Subject: dopo", "References: <" + longValue + ">", "", "corpo"})
            << QStringList{"subject=dopo", "references=<" + longValue + ">", "text=corpo\r\n"};
    }

    void fields()
    {
        QFETCH(QByteArray, message);
        QFETCH(QStringList, expected);
        BoxScript boxes;
        CMessage parsed;
        parsed.CreateHeaderFromText(message);
        // Every row expects CreateBodyFromText to return false.
        QCOMPARE(parsed.CreateBodyFromText(message), false);
        for (const QString &pair : expected) {
            // The split is at the first "=", so a value that itself contains "=" (a raw encoded
            // word, say) comes through whole.
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            QCOMPARE(Field(pair.first(eq))(parsed), pair.sliced(eq + 1));
        }
        QCOMPARE(boxes.texts(), QStringList());
    }

    // A header reply (TOP): the header parse alone leaves the body fields empty.
    void headerReplyAlone()
    {
        CMessage parsed;
        // The body after the blank line is cut short, as in a reply that carries only the header.
        parsed.CreateHeaderFromText(Crlf({"Subject: s", "Content-Type: multipart/mixed; boundary=b", "", "--b"}));
        QCOMPARE(parsed.subject(), QStringLiteral("s"));
        QCOMPARE(parsed.ContentType(), QStringLiteral("multipart/mixed"));
        QCOMPARE(parsed.MessageText(), QString());
        QCOMPARE(parsed.MessageBody(), QString());
        // The header parse alone fills no body field, multipart or not.
        QCOMPARE(parsed.AttachmentList(), QString());
    }

    // Text that holds no header field at all: the box, and no field changes.
    void noHeaderField()
    {
        BoxScript boxes;
        CMessage parsed;
        // A value set beforehand, to show the failed parse leaves fields as they were.
        parsed.setSubject(QStringLiteral("prima"));
        parsed.CreateHeaderFromText(QByteArray("solo testo\r\n\r\naltro"));
        // An empty body raises its own box, after the header one.
        parsed.CreateBodyFromText(QByteArray(""));
        QCOMPARE(parsed.subject(), QStringLiteral("prima"));
        QCOMPARE(boxes.texts(), (QStringList{"CreateHeaderFromText - Invalid message format",
                                             "Error in CreateBodyFromText: Invalid message format"}));
        // Both failures raise plain boxes, with icon 0 rather than the critical icon.
        QCOMPARE(boxes.boxes().first().icon, 0);
    }

    // A value that is no yes/no is logged; the lines after it are still read.
    void badMessageUnreadLogged()
    {
        // Gives the parse a home folder, where the error log is expected to appear.
        TestHome dir;
        CMessage parsed;
        parsed.CreateHeaderFromText(Crlf({"MessageUnread: forse", "Subject: dopo", "", "x"}));
        QCOMPARE(parsed.subject(), QStringLiteral("dopo"));
        QFile log(dir.file("Pop3LogErr.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // An entry is the error line, a blank line, then the header lines that were read, without
        // the blank line or body.
        QCOMPARE(QString::fromUtf8(log.readAll()),
                 QStringLiteral("ERRORE in CreateHeaderFromText: valore non valido per messageunread: forse\r\n\r\n"
                                "MessageUnread: forse\r\nSubject: dopo\r\n"));
    }

    // A log on a nearly full disk: an entry larger than the room left goes in not at all, the
    // earlier entries stay as they were, the reading goes on, and the user learns why (once for
    // the message, however many entries it brings).
    void logOnAFullDisk()
    {
        FullDisk disk;
        QV_SKIP_UNLESS_MOUNTED(disk);
        TestHome dir;
        const QByteArray old = "ERRORE in CreateHeaderFromText: prima\r\n\r\nSubject: vecchio\r\n\r\n";
        QVERIFY(disk.put(QStringLiteral("Pop3LogErr.txt"), old));
        // A 16 KiB filler written before the disk is filled; removing it afterwards leaves about
        // that much room.
        QVERIFY(disk.put(QStringLiteral("spazio"), QByteArray(16 * 1024, 's')));
        disk.fill();
        QVERIFY(QFile::remove(disk.file(QStringLiteral("spazio"))));   // room for part of the entry
        // The home's log name is a link to the log on the full disk, so the parse writes there.
        QVERIFY(QFile::link(disk.file(QStringLiteral("Pop3LogErr.txt")), dir.file("Pop3LogErr.txt")));
        // Two bad values give two entries; each repeats the header block of 400 lines of about 113
        // bytes, some 45 KB, far more than the 16 KiB left.
        QStringList lines{"MessageUnread: forse", "MessageUnread: mai"};
        for (int i = 0; i < 400; ++i)
            lines.append(QStringLiteral("X-Lunga-%1: %2").arg(i).arg(QString(100, QLatin1Char('v'))));
        lines << "Subject: dopo" << "" << "x";
        BoxScript boxes;
        // The box is answered with OK so the parse can go on.
        boxes.answer(vbOK);
        CMessage parsed;
        parsed.CreateHeaderFromText(Crlf(lines));
        QCOMPARE(parsed.subject(), QStringLiteral("dopo"));
        // Only one box for the message, although both entries failed.
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("Impossibile scrivere il registro degli errori di ricezione \"%1\": il disco è "
                                            "pieno.\r\nL'errore rilevato nel messaggio non è stato registrato.")
                                 .arg(dir.file("Pop3LogErr.txt"))});
        // The disk holds just the old log, unchanged: no part of either entry and no filler.
        QCOMPARE(disk.snapshot(), (QMap<QString, QByteArray>{{"Pop3LogErr.txt", old}}));
    }

    void sendDateAccessor_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        // With a weekday, the text after the comma keeps its leading blank.
        QTest::newRow("weekday") << "Wed, 3 Jan 2024" << " 3 Jan 2024";
        QTest::newRow("no comma") << "3 Jan 2024" << "3 Jan 2024";
        // Blanks before the comma are trimmed along with the weekday, so "  Wed,3 Jan" reads back
        // as "3 Jan".
        QTest::newRow("leading blanks trimmed before the comma") << "  Wed,3 Jan" << "3 Jan";
    }
    void sendDateAccessor()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        CMessage message;
        message.setSendDate(written);
        QCOMPARE(message.SendDate(), read);
    }
};

QV_TEST(TestCMessageHeaders)
#include "tst_CMessageHeaders.moc"
