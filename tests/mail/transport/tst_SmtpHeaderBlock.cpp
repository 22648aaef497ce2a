// The header block and body bytes of a message, the attachment part lines, the clock texts
// (boundary, date, time zone), content types and the size estimate.
#include "PythonEmail.h"
#include "QvTest.h"
#include "mail/transport/SmtpMessageText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <ctime>

namespace {

// The fixed date and Message-ID texts make the built header byte-exact; mailDateText checks that
// MailDateText produces this same date.
const QString Date = QStringLiteral("Fri, 11 Dec 2026 07:05:03 +0100");
const QString MessageIdText = QStringLiteral("<0123456789abcdef0123456789abcdef@rossi.it>");

SmtpHeaderInput plainMessage()
{
    // This is the smallest input the tests start from: one recipient with an empty display name,
    // plain text, and a fixed date and Message-ID.
    SmtpHeaderInput in;
    in.from = QStringLiteral("mario@rossi.it");
    in.fromDisplayName = QStringLiteral("Mario Rossi");
    in.to = {QStringLiteral("anna@bianchi.it")};
    in.toNames = {QString()};
    in.subject = QStringLiteral("Offerta");
    in.body = QStringLiteral("Ciao\r\n");
    in.dateText = Date;
    in.messageId = MessageIdText;
    return in;
}

// The header lines of a message, each without its CRLF.
QList<QByteArray> HeaderLines(const QByteArray &message)
{
    // The header is cut at the first blank line and split on '\n', which leaves a '\r' at each
    // line end; that '\r' is chopped.
    QList<QByteArray> lines = message.left(message.indexOf("\r\n\r\n")).split('\n');
    for (QByteArray &line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return lines;
}

// The header block unfolded as RFC 5322 2.2.3 says: every CRLF before a blank removed.
QByteArray Unfolded(const QByteArray &message)
{
    // The + 2 keeps the CRLF that ends the last field, so a search for "\r\n<field>\r\n" can match
    // that field too. Replacing each CRLF followed by a blank or tab undoes folding and keeps the
    // blank itself.
    QByteArray head = message.left(message.indexOf("\r\n\r\n") + 2);
    return head.replace("\r\n ", " ").replace("\r\n\t", "\t");
}

QJsonArray Mailbox(const QString &name, const QString &address)
{
    return QJsonArray{name, address};
}

QString WithoutBlanks(QString text)
{
    return text.remove(u' ').remove(u'\t');
}

// Words and RFC 822 specials, cut to `length` characters (no blank at the end).
QString Words(const QString &pattern, int length)
{
    // The pattern is repeated past the length and then cut. If the cut ends on a blank, that
    // character becomes 'x': pattern "a b " with length 4 gives "a bx".
    QString text = pattern.repeated(length / pattern.size() + 1).left(length);
    if (text.endsWith(u' '))
        text[length - 1] = u'x';
    return text;
}

// Sets the process's local zone for one test and puts the old one back.
class LocalZone
{
public:
    // The constructor records whether TZ was set and its old value, so the destructor can restore
    // it exactly or unset it. tzset() makes the C library read TZ again each time.
    explicit LocalZone(const char *zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestSmtpHeaderBlock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Without the interpreter, the Python cross-checks below cannot run, so the whole case
        // fails at once.
        if (!QFile::exists(PythonEmail::Python))
            QFAIL("/usr/bin/python3 is missing (scripts/install-deps --test)");
    }

    void plainMimeMessage()
    {
        // An empty display name becomes the quoted address, and the charset parameter is folded
        // onto a tab line. After the blank line that ends the header comes one more CRLF, then the
        // body, then three CRLFs.
        QCOMPARE(BuildHeaderAndBody(plainMessage()),
                 QByteArray("From: \"Mario Rossi\" <mario@rossi.it>\r\n"
                            "To: \"anna@bianchi.it\" <anna@bianchi.it>\r\n"
                            "Subject: Offerta\r\n"
                            "Date: Fri, 11 Dec 2026 07:05:03 +0100\r\n"
                            "Message-ID: <0123456789abcdef0123456789abcdef@rossi.it>\r\n"
                            "MIME-Version: 1.0\r\n"
                            "Content-Type: text/plain;\r\n"
                            "\tcharset=\"iso-8859-1\"\r\n"
                            "Content-Transfer-Encoding: 7bit\r\n"
                            "X-Mailer: Quorvanta 8.0\r\n"
                            "\r\n"
                            "\r\n"
                            "Ciao\r\n"
                            "\r\n\r\n\r\n"));
    }

    void uuencodeLayout()
    {
        SmtpHeaderInput in = plainMessage();
        // With the MIME layout off, there are no MIME-Version or Content-Type lines and the body
        // stays as Latin-1 bytes. Receipt and priority 1 are set, yet no
        // Disposition-Notification-To or X-Priority line is written.
        in.mimeLayout = false;
        in.fromDisplayName.clear();
        in.cc = {QStringLiteral("c@x.it")};
        in.ccNames = {QStringLiteral("Carla")};
        in.replyTo = QStringLiteral("risposte@rossi.it");
        in.receipt = true;
        in.priority = 1;
        in.body = QStringLiteral("Citt\u00E0");
        QCOMPARE(BuildHeaderAndBody(in),
                 QByteArray("From: \"mario@rossi.it\" <mario@rossi.it>\r\n"
                            "To: \"anna@bianchi.it\" <anna@bianchi.it>\r\n"
                            "Cc: \"Carla\" <c@x.it>\r\n"
                            "Subject: Offerta\r\n"
                            "Reply-to: <risposte@rossi.it>\r\n"
                            "Date: Fri, 11 Dec 2026 07:05:03 +0100\r\n"
                            "Message-ID: <0123456789abcdef0123456789abcdef@rossi.it>\r\n"
                            "X-Mailer: Quorvanta 8.0\r\n"
                            "\r\n\r\n"
                            "Citt\xE0"
                            "\r\n\r\n\r\n"));
    }

    void multipartMessage()
    {
        SmtpHeaderInput in = plainMessage();
        // Quotes in the display name are escaped with backslashes. The same From text returns as
        // Disposition-Notification-To because receipt is set.
        in.fromDisplayName = QStringLiteral("Rossi \"Bob\" S.p.A.");
        in.to = {QStringLiteral("anna@bianchi.it"), QStringLiteral("b@x.it")};
        in.toNames = {QStringLiteral("Anna Bianchi"), QString()};
        // The subject outside ASCII goes out as one UTF-8 "B" encoded word.
        in.subject = QStringLiteral("Listino \u201C2027\u201D");
        // In the expected output, the CR and LF turn into blanks and the inner angle brackets are
        // dropped, so all of the text stays inside one Reply-to line.
        in.replyTo = QStringLiteral("r@x.it>\r\nBcc: <spia@x.it");
        in.body = QStringLiteral("<p>Prezzo: 10 \u20AC</p>");
        in.asHtml = true;
        in.contentBase = QStringLiteral("http://www.rossi.it/");
        in.receipt = true;
        in.priority = 1;
        in.priorityWord = QStringLiteral("High");
        in.hasAttachments = true;
        in.related = true;
        in.boundary = QStringLiteral("----_=_NextPart_000_0000B51F.01C26631");
        const QByteArray from = "\"Rossi \\\"Bob\\\" S.p.A.\" <mario@rossi.it>";
        // The second To address is folded onto a tab line. The HTML part is UTF-8 sent as 8bit,
        // and Content-Base appears because the body is HTML.
        QCOMPARE(BuildHeaderAndBody(in),
                 "From: " + from + "\r\n"
                 "To: \"Anna Bianchi\" <anna@bianchi.it>, \r\n"
                 "\t\"b@x.it\" <b@x.it>\r\n"
                 "Subject: =?UTF-8?B?TGlzdGlubyDigJwyMDI34oCd?=\r\n"
                 "Reply-to: <r@x.it  Bcc: spia@x.it>\r\n"
                 "Date: Fri, 11 Dec 2026 07:05:03 +0100\r\n"
                 "Message-ID: <0123456789abcdef0123456789abcdef@rossi.it>\r\n"
                 "MIME-Version: 1.0\r\n"
                 "X-Priority: 1\r\n"
                 "X-MSMail-Priority: High\r\n"
                 "Disposition-Notification-To: " + from + "\r\n"
                 "Content-Type: multipart/related;\r\n"
                 "\tboundary=\"----_=_NextPart_000_0000B51F.01C26631\"\r\n"
                 "\r\n"
                 "This is a multi-part message in MIME format.\r\n"
                 "\r\n"
                 "------_=_NextPart_000_0000B51F.01C26631\r\n"
                 "Content-Type: text/html;\r\n"
                 "\tcharset=\"utf-8\"\r\n"
                 "Content-Transfer-Encoding: 8bit\r\n"
                 "Content-Base: \"http://www.rossi.it/\"\r\n"
                 "X-Mailer: Quorvanta 8.0\r\n"
                 "\r\n\r\n"
                 "<p>Prezzo: 10 \xE2\x82\xAC</p>"
                 "\r\n\r\n\r\n");
    }

    // Long subjects and display names: folded at blanks within 78 characters, a run without
    // blanks as encoded words; unfolding gives the text back, and so does Python's reader.
    void longHeaderLines_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("fromName");
        QTest::addColumn<QString>("toName");
        QTest::addColumn<bool>("plain");   // ASCII that must go out as it is

        // Every row uses a 1,100-character value, far beyond the 78-character line, so folding is
        // needed in each field tested.
        const QString words = QStringLiteral("Offerta speciale n. 42 per l'ufficio di Roma ");
        // These specials force quoting and escaping of a display name, and the quoting itself must
        // fold correctly.
        const QString specials = QStringLiteral("Rossi \"Bob\", (sede) <Roma>; a.b@c [x]: \\ ");
        QTest::newRow("ASCII subject of 1,100 characters")
            << Words(words, 1100) << QStringLiteral("Mario Rossi") << QStringLiteral("Anna Bianchi") << true;
        QTest::newRow("ASCII sender name of 1,100 characters")
            << QStringLiteral("Offerta") << Words(words, 1100) << QStringLiteral("Anna Bianchi") << true;
        QTest::newRow("ASCII recipient name of 1,100 characters, specials")
            << QStringLiteral("Offerta") << QStringLiteral("Mario Rossi") << Words(specials, 1100) << true;
        // Runs of blanks and tabs must come back unchanged after unfolding, so folding may break a
        // line at a blank but never merge blanks.
        QTest::newRow("runs of blanks kept") << Words(QStringLiteral("a   b\t \t"), 1100)
                                             << QStringLiteral("Mario Rossi") << QStringLiteral("Anna") << true;
        // A run of 1,100 characters without blanks cannot fold at a blank, so it must become
        // encoded words; plain is false because the value then does not appear literally.
        QTest::newRow("subject: a run of 1,100 without blanks")
            << QStringLiteral("Re: ") + QString(1100, u'x') + QStringLiteral(" fine") << QStringLiteral("Mario Rossi")
            << QStringLiteral("Anna Bianchi") << false;
        QTest::newRow("display names: runs of 1,100 without blanks")
            << QStringLiteral("Offerta") << QString(1100, u'y')
            << QStringLiteral("Ditta ") + QString(1100, u'z') + QStringLiteral(", Milano") << false;
        QTest::newRow("non-ASCII subject and names of 1,100 characters")
            << Words(QStringLiteral("Citt\u00E0 pi\u00F9 bella, \u20AC 10 "), 1100)
            << Words(QStringLiteral("Societ\u00E0 Rossi & Figli, "), 1100)
            << Words(QStringLiteral("M\u00FCller, \"Hans\" (Z\u00FCrich) "), 1100) << false;
    }
    void longHeaderLines()
    {
        QFETCH(QString, subject);
        QFETCH(QString, fromName);
        QFETCH(QString, toName);
        QFETCH(bool, plain);
        SmtpHeaderInput in = plainMessage();
        in.subject = subject;
        in.fromDisplayName = fromName;
        in.toNames = {toName};
        // The long name is given to the first Cc address as well, so folding is tested inside an
        // address list; the second Cc is named "Carla".
        in.cc = {QStringLiteral("c@x.it"), QStringLiteral("d@x.it")};
        in.ccNames = {toName, QStringLiteral("Carla")};
        // Receipt adds Disposition-Notification-To, which repeats the sender, so the long sender
        // name is written twice.
        in.receipt = true;
        const QByteArray message = BuildHeaderAndBody(in);

        // Within 78 characters but where a line is the field name and one word of its value.
        static const QRegularExpression oneWord(QStringLiteral("^([!-9;-~]+: )?[ \t]*[^ \t]+$"));
        for (const QByteArray &line : HeaderLines(message)) {
            // 998 characters is the hard limit on any line, and it holds even for a single
            // unbreakable word.
            QVERIFY2(line.size() <= 998, line.left(100).constData());
            QVERIFY2(line.size() <= 78 || oneWord.match(QString::fromLatin1(line)).hasMatch(), line.constData());
            // A folded line made only of blanks is not allowed.
            QVERIFY2(!line.trimmed().isEmpty(), "a line of blanks only");
        }
        if (plain) {
            const QByteArray head = Unfolded(message);
            // Backslashes are doubled before quotes are escaped; in the other order, the
            // backslashes added for the quotes would be doubled as well.
            const auto quoted = [](QString text) -> QByteArray {
                return '"' + text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).toLatin1() + '"';
            };
            // Subject is matched with a CRLF on both sides; From is the first field, so it is
            // matched with startsWith.
            QVERIFY(head.contains(QByteArray("\r\nSubject: " + subject.toLatin1() + "\r\n")));
            QVERIFY(head.startsWith(QByteArray("From: " + quoted(fromName) + " <mario@rossi.it>\r\n")));
            QVERIFY(head.contains(QByteArray("\r\nTo: " + quoted(toName) + " <anna@bianchi.it>\r\n")));
        }

        // Python 3.11 keeps a blank between adjacent encoded words of a display name (against
        // RFC 2047 6.2; it does so with its own output too), so names compare without blanks;
        // the words themselves are checked exactly in tst_SmtpMessageText.
        const QJsonObject read = PythonEmail::ReadHeaders(message);
        // An empty list means Python's parser found nothing malformed in the header.
        QCOMPARE(read[QStringLiteral("defects")].toArray(), QJsonArray());
        QCOMPARE(read[QStringLiteral("subject")].toString(), subject);
        // Each [name, address] pair is rebuilt with its name stripped of blanks, matching how the
        // expected names are compared.
        const auto mailboxes = [&read](const char *field) {
            QJsonArray list = read[QLatin1String(field)].toArray();
            for (QJsonValueRef entry : list)
                entry = Mailbox(WithoutBlanks(entry[0].toString()), entry[1].toString());
            return list;
        };
        QCOMPARE(mailboxes("from"), QJsonArray{Mailbox(WithoutBlanks(fromName), QStringLiteral("mario@rossi.it"))});
        QCOMPARE(mailboxes("to"), QJsonArray{Mailbox(WithoutBlanks(toName), QStringLiteral("anna@bianchi.it"))});
        QCOMPARE(mailboxes("cc"), (QJsonArray{Mailbox(WithoutBlanks(toName), QStringLiteral("c@x.it")),
                                              Mailbox(QStringLiteral("Carla"), QStringLiteral("d@x.it"))}));
    }

    // The Message-ID's domain is the sender's; one is made when the caller gives none, in both
    // layouts right after the Date line, and Python reads it back as it stands.
    void messageId_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("domain");
        QTest::newRow("plain domain") << QStringLiteral("mario@rossi.it") << QStringLiteral("rossi.it");
        // The domain is taken after the last "@", so an "@" inside a quoted local part does not
        // count.
        QTest::newRow("last @ counts") << QStringLiteral("\"a@b\"@ditta.example.com") << QStringLiteral("ditta.example.com");
        QTest::newRow("international domain in ACE form")
            << QStringLiteral("info@citt\u00E0.it") << QStringLiteral("xn--citt-3na.it");
        QTest::newRow("dotted address") << QStringLiteral("root@192.168.1.2") << QStringLiteral("192.168.1.2");
        // With no "@", an empty domain or a bracketed literal, the Message-ID falls back to
        // localhost.
        QTest::newRow("no domain") << QStringLiteral("mario") << QStringLiteral("localhost");
        QTest::newRow("empty domain") << QStringLiteral("mario@") << QStringLiteral("localhost");
        QTest::newRow("no dot-atom") << QStringLiteral("mario@[10.0.0.1]") << QStringLiteral("localhost");
    }
    void messageId()
    {
        QFETCH(QString, from);
        QFETCH(QString, domain);
        const QString first = MessageId(from);
        // The expected form is an angle-bracketed id of 32 lowercase hex digits, "@" and the
        // domain; a second call must give a different id.
        QVERIFY2(QRegularExpression(QStringLiteral("^<[0-9a-f]{32}@") + QRegularExpression::escape(domain) + u'>')
                     .match(first).hasMatch(),
                 qPrintable(first));
        QVERIFY(MessageId(from) != first);
    }
    void messageIdAfterDate()
    {
        for (const bool mime : {true, false}) {
            SmtpHeaderInput in = plainMessage();
            // With the given id cleared, one is generated, and it must directly follow Date in
            // both layouts.
            in.messageId.clear();
            in.mimeLayout = mime;
            const QByteArray message = BuildHeaderAndBody(in);
            const QRegularExpressionMatch line = QRegularExpression(QStringLiteral(
                "\r\nDate: Fri, 11 Dec 2026 07:05:03 \\+0100\r\nMessage-ID: (<[0-9a-f]{32}@rossi\\.it>)\r\n"))
                .match(QString::fromLatin1(message));
            QVERIFY2(line.hasMatch(), message.constData());
            // The id captured from the built bytes must be exactly what Python reads as
            // message-id.
            QCOMPARE(PythonEmail::ReadHeaders(message)[QStringLiteral("message-id")].toString(), line.captured(1));
        }
    }

    void headerLineChoices_data()
    {
        QTest::addColumn<int>("priority");
        QTest::addColumn<bool>("related");
        QTest::addColumn<bool>("asHtml");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");

        QTest::newRow("priority 3 writes no priority lines")
            << 3 << false << false << QStringList{QStringLiteral("Content-Type: text/plain;\r\n")}
            << QStringList{QStringLiteral("X-Priority"), QStringLiteral("X-MSMail-Priority"),
                           QStringLiteral("Content-Base")};
        // Priority 2 with no word still writes X-MSMail-Priority with an empty value. Attachments
        // without related make the message multipart/mixed.
        QTest::newRow("priority 2 without a word")
            << 2 << false << false
            << QStringList{QStringLiteral("X-Priority: 2\r\nX-MSMail-Priority: \r\n"),
                           QStringLiteral("Content-Type: multipart/mixed;\r\n")}
            << QStringList{QStringLiteral("multipart/related")};
        // Related with HTML gives multipart/related and a quoted Content-Base; priority 3 adds no
        // priority lines here either.
        QTest::newRow("content base only with HTML")
            << 3 << true << true
            << QStringList{QStringLiteral("Content-Type: multipart/related;\r\n"),
                           QStringLiteral("Content-Base: \"http://h/\"\r\n")}
            << QStringList{QStringLiteral("X-Priority")};
    }
    void headerLineChoices()
    {
        QFETCH(int, priority);
        QFETCH(bool, related);
        QFETCH(bool, asHtml);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        SmtpHeaderInput in = plainMessage();
        in.priority = priority;
        in.related = related;
        in.asHtml = asHtml;
        // Attachments follow priority 2 or related, so the first row stays a single text/plain
        // part.
        in.hasAttachments = priority == 2 || related;
        in.boundary = QStringLiteral("B");
        in.contentBase = QStringLiteral("http://h/");
        const QString head = QString::fromLatin1(BuildHeaderAndBody(in));
        for (const QString &text : present)
            QVERIFY2(head.contains(text), qPrintable(text));
        for (const QString &text : absent)
            QVERIFY2(!head.contains(text), qPrintable(text));
    }

    void attachmentPartHeader_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("contentId");
        QTest::addColumn<QByteArray>("nameLines");

        QTest::newRow("ASCII name")
            << QStringLiteral("listino.pdf") << false
            << QByteArray("\tname=\"listino.pdf\"\r\n"
                          "Content-Transfer-Encoding: base64\r\n"
                          "Content-Disposition: attachment;\r\n"
                          "\tfilename=\"listino.pdf\"\r\n\r\n");
        QTest::newRow("embedded: Content-ID")
            << QStringLiteral("logo.png") << true
            << QByteArray("\tname=\"logo.png\"\r\n"
                          "Content-Transfer-Encoding: base64\r\n"
                          "Content-Disposition: attachment;\r\n"
                          "\tfilename=\"logo.png\"\r\n"
                          "Content-ID: <logo.png>\r\n\r\n");
        // A name outside ASCII is written with RFC 2231 "name*" and "filename*" parameters: UTF-8
        // percent-encoded, with blanks as %20.
        QTest::newRow("name outside ASCII: RFC 2231")
            << QStringLiteral("\u20AC prezzi \u00E8.pdf") << false
            << QByteArray("\tname*=utf-8''%E2%82%AC%20prezzi%20%C3%A8.pdf\r\n"
                          "Content-Transfer-Encoding: base64\r\n"
                          "Content-Disposition: attachment;\r\n"
                          "\tfilename*=utf-8''%E2%82%AC%20prezzi%20%C3%A8.pdf\r\n\r\n");
        // The quote and backslash are escaped, and the CR and LF each become a blank, so "X:
        // y.txt" stays inside the quoted name.
        QTest::newRow("quote, backslash and line ends in a name")
            << QStringLiteral("a\"b\\c\r\nX: y.txt") << false
            << QByteArray("\tname=\"a\\\"b\\\\c  X: y.txt\"\r\n"
                          "Content-Transfer-Encoding: base64\r\n"
                          "Content-Disposition: attachment;\r\n"
                          "\tfilename=\"a\\\"b\\\\c  X: y.txt\"\r\n\r\n");
    }
    void attachmentPartHeader()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, contentId);
        QFETCH(QByteArray, nameLines);
        // Each part starts with "--" and the boundary, then Content-Type with the type given; the
        // row supplies the lines that follow.
        QCOMPARE(AttachmentPartHeader(QStringLiteral("BND"), fileName, QStringLiteral("application/pdf"), contentId),
                 "--BND\r\nContent-Type: application/pdf;\r\n" + nameLines);
    }

    void mimeBoundary()
    {
        const QDateTime at(QDate(2026, 12, 11), QTime(7, 5, 3));
        // The boundary is a fixed prefix and two groups of 8 hex digits computed from the moment
        // given.
        QCOMPARE(MimeBoundary(at), QStringLiteral("----_=_NextPart_000_0000B51F.01C26631"));
        QVERIFY(MimeBoundary(at.addSecs(1)) != MimeBoundary(at));
        // Midnight of 30 Dec 1899 gives zeros in both groups, so the groups count from that
        // moment; one second later already changes the boundary.
        QCOMPARE(MimeBoundary(QDateTime(QDate(1899, 12, 30), QTime(0, 0))),
                 QStringLiteral("----_=_NextPart_000_00000000.00000000"));
    }

    void mailDateText()
    {
        QCOMPARE(MailDateText(QDateTime(QDate(2026, 12, 11), QTime(7, 5, 3)), QStringLiteral("+0100")), Date);
        // The day has no leading zero, the names are English, and the zone text is written exactly
        // as passed.
        QCOMPARE(MailDateText(QDateTime(QDate(2027, 3, 1), QTime(23, 0, 9)), QStringLiteral("-0330")),
                 QStringLiteral("Mon, 1 Mar 2027 23:00:09 -0330"));
        // With the current time and the local zone, only the shape can be checked.
        const QString now = MailDateText(QDateTime::currentDateTime(), TimeZoneText());
        QVERIFY2(QRegularExpression(QStringLiteral(
                     "^(Sun|Mon|Tue|Wed|Thu|Fri|Sat), \\d{1,2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                     "\\d{4} \\d\\d:\\d\\d:\\d\\d [+-]\\d{4}$")).match(now).hasMatch(),
                 qPrintable(now));
    }

    void timeZoneText_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");

        // The rows cover summer time, half-hour and 45-minute offsets, and a negative offset with
        // minutes.
        QTest::newRow("central Europe, summer") << QByteArray("Europe/Rome") << QDate(2026, 7, 1) << QStringLiteral("+0200");
        QTest::newRow("central Europe, winter") << QByteArray("Europe/Rome") << QDate(2026, 12, 11) << QStringLiteral("+0100");
        QTest::newRow("India") << QByteArray("Asia/Kolkata") << QDate(2026, 7, 1) << QStringLiteral("+0530");
        QTest::newRow("Newfoundland, winter") << QByteArray("America/St_Johns") << QDate(2026, 1, 15) << QStringLiteral("-0330");
        QTest::newRow("Newfoundland, summer") << QByteArray("America/St_Johns") << QDate(2026, 7, 1) << QStringLiteral("-0230");
        QTest::newRow("UTC") << QByteArray("UTC") << QDate(2026, 7, 1) << QStringLiteral("+0000");
        QTest::newRow("Nepal") << QByteArray("Asia/Kathmandu") << QDate(2026, 7, 1) << QStringLiteral("+0545");
    }
    void timeZoneText()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        // The zone is built from its IANA id; the row fails if the system has no data for it.
        const QTimeZone tz(zone);
        QVERIFY2(tz.isValid(), zone.constData());
        QCOMPARE(TimeZoneText(QDateTime(date, QTime(12, 0), tz)), expected);
        // The same through the system's local zone, as the client computes it.
        LocalZone local(zone.constData());
        // A QDateTime built without a zone uses local time, which LocalZone has just pointed at
        // the same zone; LocalZone restores the old zone when the function ends.
        QCOMPARE(TimeZoneText(QDateTime(date, QTime(12, 0))), expected);
    }

    void contentTypeOf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");

        QTest::newRow(".pdf") << QStringLiteral("C:\\dati\\listino.pdf") << QStringLiteral("application/pdf");
        // Only the last extension counts and case is ignored; the fallback argument is returned
        // when there is no known extension.
        QTest::newRow(".jpg, upper case") << QStringLiteral("/home/anna/foto.JPG") << QStringLiteral("image/jpeg");
        QTest::newRow(".txt") << QStringLiteral("note.txt") << QStringLiteral("text/plain");
        QTest::newRow("last extension only") << QStringLiteral("archivio.tar.gz") << QStringLiteral("application/gzip");
        QTest::newRow("no extension") << QStringLiteral("LEGGIMI") << QStringLiteral("application/octet-stream");
        // A dot in a folder name, under either kind of separator, is not taken as an extension.
        QTest::newRow("dot only in a folder name")
            << QStringLiteral("/home/anna/my.folder/LEGGIMI") << QStringLiteral("application/octet-stream");
        QTest::newRow("dot only in a Windows folder name")
            << QStringLiteral("C:\\dati.old\\LEGGIMI") << QStringLiteral("application/octet-stream");
        QTest::newRow("unknown extension") << QStringLiteral("dati.qvxyz") << QStringLiteral("application/octet-stream");
        QTest::newRow("name ending with a dot") << QStringLiteral("dati.") << QStringLiteral("application/octet-stream");
        // The type comes from the name alone, so a file that does not exist still gets it.
        QTest::newRow("missing file, known extension")
            << QStringLiteral("/nonexistent/folder/listino.pdf") << QStringLiteral("application/pdf");
    }
    void contentTypeOf()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(ContentTypeOf(path, QStringLiteral("application/octet-stream")), expected);
    }

    void attachmentFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Linux path") << QStringLiteral("/home/anna/listino.pdf") << QStringLiteral("listino.pdf");
        QTest::newRow("Windows path") << QStringLiteral("C:\\dati\\listino.pdf") << QStringLiteral("listino.pdf");
        // The name is what follows the last "/" or "\", whichever kind comes last.
        QTest::newRow("mixed") << QStringLiteral("C:\\dati/sub\\x.pdf") << QStringLiteral("x.pdf");
        QTest::newRow("bare name") << QStringLiteral("x.pdf") << QStringLiteral("x.pdf");
    }
    void attachmentFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(AttachmentFileName(path), expected);
    }

    void estimateMessageSize_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("mimeLayout");
        QTest::addColumn<qint64>("expected");
        // Worked out by hand from the table of terms (see the sums beside each row).
        QTest::newRow("minimal") << false << true << qint64(99 + 27 + 6 + 64);
        QTest::newRow("everything, MIME")
            << true << true << qint64(99 + 44 + 62 + 23 + 27 + 11 + 50 + 5 + 15 + 20 + 64 + 27 + 44 + 2103);
        // The uuencode layout drops the MIME terms 64, 27 (content base) and 44 (receipt), and
        // counts the attachments as 1459 instead of 2103.
        QTest::newRow("everything, uuencode")
            << true << false << qint64(99 + 44 + 62 + 23 + 27 + 11 + 50 + 5 + 15 + 20 + 1459);
    }
    void estimateMessageSize()
    {
        QFETCH(bool, full);
        QFETCH(bool, mimeLayout);
        QFETCH(qint64, expected);
        SmtpSizeInput in;
        in.from = QStringLiteral("a@b.it");
        in.to = {QStringLiteral("x@y.it")};
        in.mimeLayout = mimeLayout;
        if (full) {
            in.useAuthentication = true;
            in.username = QStringLiteral("user");                                   // 16/3 = 5
            in.password = QStringLiteral("secret");                                 // 24/3 = 8
            in.to << QStringLiteral("zz@y.it");                                     // 27 + 35
            in.toNames = {QStringLiteral("X"), QString()};                          // 12 + 11
            in.cc = {QStringLiteral("c@y.it")};                                     // 27
            in.ccNames = {QString()};                                               // 11
            in.bcc = {QStringLiteral("b1@y.it"), QStringLiteral("b2@y.it")};        // 22 + 28
            in.fromDisplayName = QStringLiteral("Io");                              // 5
            in.subject = QStringLiteral("Ciao");
            in.message = QStringLiteral("Testo");                                   // 6 + 4 + 5
            in.replyTo = QStringLiteral("r@y.it");                                  // 20
            in.asHtml = true;
            in.contentBase = QStringLiteral("http://h/");                           // 27
            in.receipt = true;                                                      // 44
            // 1000 attachment bytes count as 1333 in both layouts, that is 1000 times 4/3 rounded
            // down.
            in.attachmentBytes = 1000;
            in.attachmentNameChars = 20;
            in.attachmentCount = 2;  // MIME 1333 + 34 + 40 + 364 + 332; uu 1333 + 66 + 20 + 40
        }
        QCOMPARE(EstimateMessageSize(in), expected);
    }

    // The progress percentage: halves go to the even number, never above 100.
    void sendProgressPercent_data()
    {
        QTest::addColumn<qint64>("sent");
        QTest::addColumn<qint64>("estimate");
        QTest::addColumn<int>("percent");
        // 1/8 is 12.5, and the half goes down to the even 12, while 3/8 (37.5) goes up to 38.
        QTest::newRow("12.5 down to 12") << qint64(1) << qint64(8) << 12;
        QTest::newRow("37.5 up to 38") << qint64(3) << qint64(8) << 38;
        QTest::newRow("62.5 down to 62") << qint64(5) << qint64(8) << 62;
        QTest::newRow("a third") << qint64(1) << qint64(3) << 33;
        QTest::newRow("two thirds") << qint64(2) << qint64(3) << 67;
        QTest::newRow("all of it") << qint64(8) << qint64(8) << 100;
        // Any result above the estimate is capped at 100.
        QTest::newRow("past the estimate") << qint64(13) << qint64(8) << 100;
        // 3,000,000,000 bytes, more than an int holds, must still give 100.
        QTest::newRow("far past the estimate") << qint64(3000000000) << qint64(7) << 100;
        // An estimate of 0 gives 0 instead of dividing by zero.
        QTest::newRow("no estimate") << qint64(500) << qint64(0) << 0;
    }
    void sendProgressPercent()
    {
        QFETCH(qint64, sent);
        QFETCH(qint64, estimate);
        QFETCH(int, percent);
        QCOMPARE(SendProgressPercent(sent, estimate), percent);
    }
};

QV_TEST(TestSmtpHeaderBlock)
#include "tst_SmtpHeaderBlock.moc"
