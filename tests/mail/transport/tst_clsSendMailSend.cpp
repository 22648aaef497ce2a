// clsSendMail::send against the scripted SMTP peer: the bytes of the transaction and of the
// message in each layout, the checks before anything is sent, refused and unanswered commands,
// the reconnection after a dropped connection, replies cut or joined by the network, the stop
// flag, and the progress percentage.
#include "BoxScript.h"
#include "PythonEmail.h"
#include "QvTest.h"
#include "ScriptedSmtpServer.h"
#include "mail/transport/clsSendMail.h"

#include <QAbstractSocket>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <optional>

using Server = ScriptedSmtpServer;
// Registers Step so that it can serve as a QTest data column and be fetched with QFETCH in
// repliesCutOrJoined.
Q_DECLARE_METATYPE(ScriptedSmtpServer::Step)

namespace {

// The failure text expected whenever a wait for a reply runs out. Like the other texts, it ends
// with CR LF; it is compared after fromLatin1.
const QByteArray kTimeout = "Errore di Timeout: Il server SMTP non ha risposto alla richiesta. \r\n";

// Greeting, HELO, MAIL FROM, one RCPT TO per recipient, DATA and the data accepted.
QList<Server::Step> Session(int recipients = 1)
{
    // Greeting, HELO and MAIL FROM replies come first, then one 250 for each recipient, then 354
    // and the final 250. For example, Session(3) gives eight steps.
    QList<Server::Step> steps {Server::reply("220 sink ESMTP"), Server::reply("250 sink"),
                               Server::reply("250 2.1.0 Ok")};
    for (int i = 0; i < recipients; ++i)
        steps << Server::reply("250 2.1.5 Ok");
    steps << Server::reply("354 End data with <CR><LF>.<CR><LF>") << Server::reply("250 2.0.0 queued");
    return steps;
}

// The Date line, the Message-ID's token and the boundary differ from run to run: they become
// fixed marks.
QByteArray Masked(QByteArray bytes)
{
    // Each of the three varying parts is replaced by a fixed mark: the Date value, the 32-hex
    // token before the Message-ID's "@", and the boundary's two 8-hex groups. This lets expected
    // bytes be written out literally.
    static const QRegularExpression date(QStringLiteral(
        "Date: (Sun|Mon|Tue|Wed|Thu|Fri|Sat), \\d{1,2} [A-Z][a-z]{2} \\d{4} \\d\\d:\\d\\d:\\d\\d [+-]\\d{4}\r\n"));
    static const QRegularExpression messageId(QStringLiteral("\r\nMessage-ID: <[0-9a-f]{32}@"));
    static const QRegularExpression boundary(QStringLiteral("----_=_NextPart_000_[0-9A-F]{8}\\.[0-9A-F]{8}"));
    // The Latin-1 round trip maps each byte to one character and back, so 8-bit bytes in a body
    // come through the masking unchanged.
    QString text = QString::fromLatin1(bytes);
    text.replace(date, QStringLiteral("Date: *\r\n"))
        .replace(messageId, QStringLiteral("\r\nMessage-ID: <*@"))
        .replace(boundary, QStringLiteral("BOUNDARY"));
    return text.toLatin1();
}

// The masked header block that the MIME layout begins with, up to MIME-Version. The uuencode
// layout has no MIME-Version line, so its tests spell out their own header.
const QByteArray kMimeHeader = "From: \"Ufficio Vendite\" <vendite@example.com>\r\n"
                               "To: \"Mario Rossi\" <cliente@example.org>\r\n"
                               "Subject: Listino di dicembre\r\n"
                               "Date: *\r\n"
                               "Message-ID: <*@example.com>\r\n"
                               "MIME-Version: 1.0\r\n";

} // namespace

// Drives send() against the scripted peer on the loopback address. Each test gets a new server,
// client and signal spies and inspects the bytes that the peer stored, split into units per
// connection.
class TestclsSendMailSend : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;
    // Emplaced anew for each test. Cleanup fails the test unless its unexpected() list is empty.
    std::optional<BoxScript> m_boxes;
    // Started in init on a port that client() passes to the mail object.
    std::optional<Server> m_server;
    // Each call to client() destroys any earlier object and builds a fresh one.
    // messageIdPerMessage depends on this to send from a second client.
    std::optional<clsSendMail> m_mail;
    // Recreated in client() for each new object, so the counts cover only that object's signals.
    std::optional<QSignalSpy> m_ok, m_failed, m_status, m_progress;

    // Writes the bytes to a file in the test's temporary folder and returns its full path. It
    // aborts the run if the write falls short, because every caller checks exact bytes.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_files.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a test file");
        return file.fileName();
    }
    clsSendMail &client()
    {
        m_mail.emplace();
        clsSendMail &mail = *m_mail;
        // One try and one-second waits keep the failing cases short.
        mail.setConnectRetry(1);
        mail.setConnectTimeout(1);
        mail.setMessageTimeout(1);
        // A dotted address passes the default host check, level 3.
        mail.setSMTPHost(QStringLiteral("127.0.0.1"));
        mail.setSMTPPort(m_server->port());
        mail.setFrom(QStringLiteral("vendite@example.com"));
        mail.setFromDisplayName(QStringLiteral("Ufficio Vendite"));
        mail.setRecipient(QStringLiteral("cliente@example.org"));
        mail.setRecipientDisplayName(QStringLiteral("Mario Rossi"));
        mail.setSubject(QStringLiteral("Listino di dicembre"));
        mail.setMessage(QStringLiteral("Buongiorno,\r\nin allegato il listino."));
        // The spies are attached after configuration, so they record the signals from send()
        // onward.
        m_ok.emplace(&mail, &clsSendMail::SendSuccesful);
        m_failed.emplace(&mail, &clsSendMail::SendFailed);
        m_status.emplace(&mail, &clsSendMail::Status);
        m_progress.emplace(&mail, &clsSendMail::Progress);
        return mail;
    }
    // Returns the first argument of the first SendFailed, or an empty string if none was emitted.
    // This lets tests compare the failure text directly.
    QString failure() const { return m_failed->isEmpty() ? QString() : m_failed->first().first().toString(); }
    // The message data as the peer received them (the unit after DATA), masked.
    QByteArray data(int connection = 0) const
    {
        // The unit right after "DATA\r\n" is the message data up to and including the final dot
        // line. The result is empty when no DATA unit is present or nothing follows it.
        const QList<QByteArray> units = m_server->units(connection);
        const qsizetype at = units.indexOf("DATA\r\n");
        return at >= 0 && at + 1 < units.size() ? Masked(units.at(at + 1)) : QByteArray();
    }
    // A delivered message means no SendFailed and exactly one SendSuccesful.
    void expectDelivered()
    {
        QCOMPARE(failure(), QString());
        QCOMPARE(m_ok->count(), 1);
    }

private Q_SLOTS:
    // Each test starts with a new script holder and a listening server. Without a listening
    // server, client() has no port to use.
    void init()
    {
        m_boxes.emplace();
        m_server.emplace();
        QVERIFY(m_server->start());
    }
    // The spies go first, since they watch the mail object. The mail object is destroyed before
    // the server, so its socket closes before the peer does. Only then is the script holder's
    // unexpected list checked.
    void cleanup()
    {
        m_ok.reset();
        m_failed.reset();
        m_status.reset();
        m_progress.reset();
        m_mail.reset();
        m_server.reset();
        QCOMPARE(m_boxes->unexpected(), QStringList());
        m_boxes.reset();
    }

    // A plain-text message in the MIME layout, without Connect: the whole dialogue.
    void plainMimeMessageByteForByte()
    {
        // Without Connect, send() opens the connection, sends the message and ends with QUIT.
        // QTRY_VERIFY waits until the peer sees the close.
        m_server->setScript(Session());
        client().send();
        expectDelivered();
        QTRY_VERIFY(!m_server->isOpen(0));
        // The whole stream as the peer received it, masked. The body is followed by two extra CR
        // LF pairs and then the dot line, and QUIT follows the data.
        const QByteArray expected = "HELO example.com\r\n"
                                    "MAIL FROM: <vendite@example.com>\r\n"
                                    "RCPT TO: <cliente@example.org>\r\n"
                                    "DATA\r\n"
            + kMimeHeader
            + "Content-Type: text/plain;\r\n"
              "\tcharset=\"iso-8859-1\"\r\n"
              "Content-Transfer-Encoding: 7bit\r\n"
              "X-Mailer: Quorvanta 8.0\r\n"
              "\r\n\r\n"
              "Buongiorno,\r\nin allegato il listino.\r\n\r\n\r\n"
              ".\r\n"
              "QUIT\r\n";
        QCOMPARE(Masked(m_server->received()), expected);
        // The last status after a send without Connect is the closing text.
        QCOMPARE(m_status->last().first().toString(), QStringLiteral("Chiusura Connessione!"));
    }

    void uuencodeLayoutByteForByte_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("lines");
        // 45 bytes fill one uuencoded line, so 46 bytes make one full line and a second line
        // carrying 1 byte. Each line starts with a length character.
        QTest::newRow("46 bytes") << QByteArray("Quorvanta: listino prezzi 2026, pagina 1 di 1!")
                                  << QByteArray("M475O<G9A;G1A.B!L:7-T:6YO('!R97IZ:2`R,#(V+\"!P86=I;F$@,2!D:2`Q\r\n"
                                                "!(0==\r\n");
        // 14 bytes give a line that begins with ".": it goes out with one more.
        QTest::newRow("line starting with a dot") << QByteArray("Fattura n. 142")
                                                  << QByteArray("..1F%T='5R82!N+B`Q-#(=\r\n");
    }
    void uuencodeLayoutByteForByte()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, lines);
        m_server->setScript(Session());
        clsSendMail &mail = client();
        // Encode type 1 selects the uuencode layout: a "begin 600" line, the encoded lines and
        // "end".
        mail.setEncodeType(1);
        mail.setAttachment(writeFile(QStringLiteral("dati.bin"), content));
        mail.send();
        expectDelivered();
        // This layout has no MIME-Version or Content-Type lines. The attachment follows the body's
        // blank lines directly.
        const QByteArray expected = "From: \"Ufficio Vendite\" <vendite@example.com>\r\n"
                                    "To: \"Mario Rossi\" <cliente@example.org>\r\n"
                                    "Subject: Listino di dicembre\r\n"
                                    "Date: *\r\n"
                                    "Message-ID: <*@example.com>\r\n"
                                    "X-Mailer: Quorvanta 8.0\r\n"
                                    "\r\n\r\n"
                                    "Buongiorno,\r\nin allegato il listino.\r\n\r\n\r\n"
                                    "begin 600 dati.bin\r\n"
            + lines + "end\r\n.\r\n";
        QCOMPARE(data(), expected);
    }

    void base64AttachmentLines_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("lastLineSize");
        // 11,400 bytes encode to 15,200 characters, which is exactly 200 lines of 76. One more
        // byte adds a group of 4 characters ending in "==", so there are 201 lines and the last
        // holds 4.
        QTest::newRow("11,400 bytes") << 11400 << 200 << 76;
        QTest::newRow("11,401 bytes") << 11401 << 201 << 4;
    }
    // One attachment to a plain body: multipart/mixed, 76-character lines, no Content-ID.
    void base64AttachmentLines()
    {
        QFETCH(int, size);
        QFETCH(int, lines);
        QFETCH(int, lastLineSize);
        m_server->setScript(Session());
        clsSendMail &mail = client();
        mail.setAttachment(writeFile(QStringLiteral("listino.pdf"), QByteArray(size, '\xc7')));
        mail.send();
        expectDelivered();
        const QByteArray message = data();
        const QByteArray head = kMimeHeader
            + "Content-Type: multipart/mixed;\r\n"
              "\tboundary=\"BOUNDARY\"\r\n"
              "\r\n"
              "This is a multi-part message in MIME format.\r\n"
              "\r\n"
              "--BOUNDARY\r\n"
              "Content-Type: text/plain;\r\n";
        // A single attachment to a plain body makes the message multipart/mixed, with the text
        // part first.
        QVERIFY2(message.startsWith(head), message.left(600).constData());
        const QByteArray partHead = "\r\n\r\n\r\n--BOUNDARY\r\n"
                                    "Content-Type: application/pdf;\r\n"
                                    "\tname=\"listino.pdf\"\r\n"
                                    "Content-Transfer-Encoding: base64\r\n"
                                    "Content-Disposition: attachment;\r\n"
                                    "\tfilename=\"listino.pdf\"\r\n"
                                    "\r\n";
        // The attachment part's header. It has no Content-ID, unlike the inline image in
        // htmlWithInlineImage.
        const qsizetype start = message.indexOf(partHead);
        QVERIFY2(start > 0, message.constData());
        // The closing tail is "\r\n\r\n--BOUNDARY--\r\n.\r\n", which is 21 bytes long. end + 21
        // equal to the size proves that nothing follows it.
        const qsizetype end = message.indexOf("\r\n\r\n--BOUNDARY--\r\n.\r\n");
        QCOMPARE(end + 21, message.size());
        // Splitting at LF leaves each line with its CR. The last piece ends where the tail starts,
        // so it has none.
        const QList<QByteArray> encoded = message.mid(start + partHead.size(), end - start - partHead.size()).split('\n');
        QCOMPARE(encoded.size(), lines);
        for (qsizetype i = 0; i + 1 < encoded.size(); ++i)
            QCOMPARE(encoded.at(i).size(), 77);   // 76 characters and the CR
        QCOMPARE(encoded.last().size(), lastLineSize);
        QCOMPARE(encoded.last().endsWith("=="), lastLineSize == 4);
        // QByteArray::fromBase64 skips the CR characters, so the joined lines must decode back to
        // the exact content written.
        QCOMPARE(QByteArray::fromBase64(encoded.join()), QByteArray(size, '\xc7'));
    }

    // An HTML body that shows an attached image by its path: multipart/related, "cid:".
    void htmlWithInlineImage()
    {
        m_server->setScript(Session());
        clsSendMail &mail = client();
        const QString image = writeFile(QStringLiteral("logo.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
        mail.setAsHTML(true);
        mail.setAttachment(image);
        // The image path in the HTML is replaced by "cid:" and the file name. An attachment
        // referenced this way turns the message into multipart/related.
        mail.setMessage(QStringLiteral("<p>Logo</p><img src=\"") + image + QStringLiteral("\">"));
        mail.send();
        expectDelivered();
        const QByteArray message = data();
        QVERIFY(message.contains("Content-Type: multipart/related;\r\n"));
        QVERIFY(message.contains("Content-Type: text/html;\r\n"));
        QVERIFY(message.contains("<p>Logo</p><img src=\"cid:logo.png\">\r\n\r\n\r\n--BOUNDARY\r\n"));
        // The embedded part carries a Content-ID equal to its file name. Its 8 bytes fit on one
        // base64 line.
        QVERIFY(message.contains("\tfilename=\"logo.png\"\r\nContent-ID: <logo.png>\r\n\r\niVBORw0KGgo=\r\n\r\n"));
        // The embedded-file status is raised once for the one image.
        QCOMPARE(m_status->count(QList<QVariant> {QStringLiteral("Sending Embedded File, logo.png...")}), 1);
    }

    // To, Cc and Bcc: one RCPT TO each in that order; Bcc in no header.
    void recipientsAndAddressHeaders()
    {
        // Two To, two Cc and two Bcc addresses need six RCPT TO replies.
        m_server->setScript(Session(6));
        clsSendMail &mail = client();
        mail.setRecipient(QStringLiteral("uno@example.org;due@example.org"));
        mail.setRecipientDisplayName(QStringLiteral("Anna Bianchi"));
        mail.setCcRecipient(QStringLiteral("tre@example.org;sei@example.org"));
        mail.setCcDisplayName(QStringLiteral("Ufficio Acquisti"));
        // Blanks around Bcc pieces are trimmed before the RCPT TO commands.
        mail.setBccRecipient(QStringLiteral("quattro@example.org; cinque@example.org "));
        mail.send();
        expectDelivered();
        const QList<QByteArray> units = m_server->units(0);
        // mid(2, 6) skips HELO and MAIL FROM. The order is To, then Cc, then Bcc.
        QCOMPARE(units.mid(2, 6), QList<QByteArray>({"RCPT TO: <uno@example.org>\r\n", "RCPT TO: <due@example.org>\r\n",
                                                     "RCPT TO: <tre@example.org>\r\n", "RCPT TO: <sei@example.org>\r\n",
                                                     "RCPT TO: <quattro@example.org>\r\n",
                                                     "RCPT TO: <cinque@example.org>\r\n"}));
        const QByteArray message = data();
        // Only the first address of a list takes the display name; the second is shown with its
        // own address as its name. Each further mailbox is folded onto a new line after ", " with
        // CR LF TAB.
        QVERIFY(message.contains("\r\nTo: \"Anna Bianchi\" <uno@example.org>, \r\n\t\"due@example.org\" <due@example.org>\r\n"
                                 "Cc: \"Ufficio Acquisti\" <tre@example.org>, \r\n\t\"sei@example.org\" <sei@example.org>\r\n"
                                 "Subject: "));
        // Bcc addresses appear in RCPT TO only, never in the message data.
        QVERIFY(!message.contains("quattro"));
        QVERIFY(!message.contains("cinque"));
    }

    // The display name of a lone recipient is one name, whatever list delimiter it holds, and
    // reads back so; several recipients still take the names of the list in order.
    void recipientsDisplayNames_data()
    {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QByteArray>("toField");
        QTest::addColumn<QJsonArray>("readBack");
        const QString one = QStringLiteral("cliente@example.org");
        const auto mailbox = [](const QString &name, const QString &address) { return QJsonArray {name, address}; };
        // With one recipient, the whole display name is used, delimiters included, and it is
        // quoted so that a header parser reads it back as one name.
        QTest::newRow("semicolon") << one << "Semi;colon Rossi" << QByteArray("To: \"Semi;colon Rossi\" <cliente@example.org>")
                                   << QJsonArray {mailbox("Semi;colon Rossi", one)};
        QTest::newRow("comma") << one << "Vir,gola Bianchi" << QByteArray("To: \"Vir,gola Bianchi\" <cliente@example.org>")
                               << QJsonArray {mailbox("Vir,gola Bianchi", one)};
        // The name is trimmed at the ends only; the blanks around the inner ";" stay.
        QTest::newRow("blanks around the delimiter") << one << " Rossi ; Figli " << QByteArray("To: \"Rossi ; Figli\" <cliente@example.org>")
                                                     << QJsonArray {mailbox("Rossi ; Figli", one)};
        // A name with a non-ASCII character goes out as an ISO-8859-1 base64 encoded word instead
        // of a quoted string.
        QTest::newRow("accented") << one << QStringLiteral("Niccolò;D'Amico") << QByteArray("To: =?ISO-8859-1?B?TmljY29s8jtEJ0FtaWNv?= <cliente@example.org>")
                                  << QJsonArray {mailbox(QStringLiteral("Niccolò;D'Amico"), one)};
        // With two recipients, names are split at ";" only, so the comma stays inside the second
        // name.
        QTest::newRow("two recipients") << "uno@example.org;due@example.org" << "Anna;Bruno, Srl"
                                        << QByteArray("To: \"Anna\" <uno@example.org>, \r\n\t\"Bruno, Srl\" <due@example.org>")
                                        << QJsonArray {mailbox("Anna", "uno@example.org"), mailbox("Bruno, Srl", "due@example.org")};
    }
    void recipientsDisplayNames()
    {
        QFETCH(QString, recipient);
        QFETCH(QString, names);
        QFETCH(QByteArray, toField);
        QFETCH(QJsonArray, readBack);
        clsSendMail &mail = client();
        mail.setRecipient(recipient);
        mail.setRecipientDisplayName(names);
        // One RCPT TO reply is scripted for each address, counted as the number of ";" in the
        // stored list plus one.
        m_server->setScript(Session(int(mail.Recipient().count(u';')) + 1));
        mail.send();
        expectDelivered();
        const QByteArray message = data();
        QVERIFY2(message.contains(QByteArray("\r\n" + toField + "\r\nSubject: ")), message.left(300).constData());
        // The message is parsed by an external email reader. It must report no defects, and its To
        // list must match the name and address pairs.
        const QJsonObject read = PythonEmail::ReadHeaders(message);
        QCOMPARE(read[QStringLiteral("defects")].toArray(), QJsonArray());
        QCOMPARE(read[QStringLiteral("to")].toArray(), readBack);
    }

    void headerLines_data()
    {
        QTest::addColumn<QList<int>>("priorities");
        QTest::addColumn<bool>("receipt");
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("contentBase");
        QTest::addColumn<QString>("replyTo");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("encodeType");
        QTest::addColumn<QByteArray>("present");
        QTest::addColumn<QByteArray>("absent");
        const QString body = QStringLiteral("Testo");
        // Priority 1 adds X-Priority and the word High between MIME-Version and Content-Type.
        QTest::newRow("priority 1") << QList<int> {1} << false << false << QString() << QString() << body << 0
                                    << QByteArray("MIME-Version: 1.0\r\nX-Priority: 1\r\nX-MSMail-Priority: High\r\n"
                                                  "Content-Type: text/plain;\r\n")
                                    << QByteArray();
        QTest::newRow("priority 5") << QList<int> {5} << false << false << QString() << QString() << body << 0
                                    << QByteArray("\r\nX-Priority: 5\r\nX-MSMail-Priority: Low\r\n") << QByteArray();
        // Priority 2 writes X-Priority with an empty word when no earlier priority set one.
        QTest::newRow("priority 2, word never set")
            << QList<int> {2} << false << false << QString() << QString() << body << 0
            << QByteArray("\r\nX-Priority: 2\r\nX-MSMail-Priority: \r\nContent-Type: ") << QByteArray();
        // The word set by an earlier priority 1 stays after a later priority 2.
        QTest::newRow("priority 1 then 2 keeps the word")
            << QList<int> {1, 2} << false << false << QString() << QString() << body << 0
            << QByteArray("\r\nX-Priority: 2\r\nX-MSMail-Priority: High\r\n") << QByteArray();
        // Priority 3 writes neither priority line.
        QTest::newRow("priority 3 again") << QList<int> {1, 3} << false << false << QString() << QString() << body << 0
                                          << QByteArray("MIME-Version: 1.0\r\nContent-Type: ") << QByteArray("Priority");
        // The uuencode layout carries no priority lines; its header goes from Message-ID straight
        // to X-Mailer.
        QTest::newRow("priority 1, uuencode layout")
            << QList<int> {1} << false << false << QString() << QString() << body << 1
            << QByteArray("\r\nDate: *\r\nMessage-ID: <*@example.com>\r\nX-Mailer: Quorvanta 8.0\r\n") << QByteArray("Priority");
        // The receipt header names the sender with its display name, after MIME-Version.
        QTest::newRow("receipt") << QList<int>() << true << false << QString() << QString() << body << 0
                                 << QByteArray("MIME-Version: 1.0\r\nDisposition-Notification-To: \"Ufficio Vendite\" "
                                               "<vendite@example.com>\r\nContent-Type: text/plain;\r\n")
                                 << QByteArray();
        // The uuencode layout has no receipt header.
        QTest::newRow("receipt, uuencode layout") << QList<int>() << true << false << QString() << QString() << body << 1
                                                  << QByteArray("X-Mailer") << QByteArray("Disposition");
        // A content base is written, in its normalised form, only for an HTML body, after
        // Content-Transfer-Encoding.
        QTest::newRow("content base of an HTML body")
            << QList<int>() << false << true << QStringLiteral("www.example.com\\listini") << QString() << body << 0
            << QByteArray("Content-Type: text/html;\r\n\tcharset=\"iso-8859-1\"\r\nContent-Transfer-Encoding: 7bit\r\n"
                          "Content-Base: \"http://www.example.com/listini/\"\r\nX-Mailer: Quorvanta 8.0\r\n")
            << QByteArray();
        QTest::newRow("content base of a plain body")
            << QList<int>() << false << false << QStringLiteral("www.example.com") << QString() << body << 0
            << QByteArray("Content-Transfer-Encoding: 7bit\r\nX-Mailer: ") << QByteArray("Content-Base");
        // The reply-to address is trimmed and written after Subject.
        QTest::newRow("reply-to") << QList<int>() << false << false << QString() << QStringLiteral(" risposte@example.com ")
                                  << body << 0
                                  << QByteArray("Subject: Listino di dicembre\r\nReply-to: <risposte@example.com>\r\nDate: ")
                                  << QByteArray();
        // A character above 127 makes the body 8bit, and it goes out as its single Latin-1 byte.
        QTest::newRow("8-bit body") << QList<int>() << false << false << QString() << QString()
                                    << QStringLiteral("Perch\u00e9 no?") << 0
                                    << QByteArray("Content-Transfer-Encoding: 8bit\r\nX-Mailer: Quorvanta 8.0\r\n\r\n\r\n"
                                                  "Perch\xe9 no?\r\n")
                                    << QByteArray("7bit");
        // DEL alone is enough to make the body 8bit.
        QTest::newRow("DEL makes the body 8-bit") << QList<int>() << false << false << QString() << QString()
                                                  << QStringLiteral("a\x7f") << 0
                                                  << QByteArray("Content-Transfer-Encoding: 8bit\r\n") << QByteArray();
    }
    // The header lines that the priority, the receipt, the content base, the reply-to address and
    // the body's 8-bit flag choose, as the peer receives them.
    void headerLines()
    {
        QFETCH(QList<int>, priorities);
        QFETCH(bool, receipt);
        QFETCH(bool, html);
        QFETCH(QString, contentBase);
        QFETCH(QString, replyTo);
        QFETCH(QString, body);
        QFETCH(int, encodeType);
        QFETCH(QByteArray, present);
        QFETCH(QByteArray, absent);
        m_server->setScript(Session());
        clsSendMail &mail = client();
        // Priorities are set in list order, so a later call can inherit what an earlier one left
        // behind.
        for (const int priority : priorities)
            mail.setPriority(priority);
        mail.setReceipt(receipt);
        mail.setAsHTML(html);
        mail.setContentBase(contentBase);
        mail.setReplyToAddress(replyTo);
        mail.setMessage(body);
        mail.setEncodeType(encodeType);
        mail.send();
        expectDelivered();
        const QByteArray message = data();
        QVERIFY2(message.contains(present), message.constData());
        // An empty "absent" means the row checks only for presence.
        if (!absent.isEmpty())
            QVERIFY2(!message.contains(absent), message.constData());
    }

    void checksBeforeSending_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<bool>("htmlUuencoded");
        // Both refusals come in one text, sender first, each ending with CR LF.
        QTest::newRow("no sender, no recipient")
            << QString() << QString()
            << QStringLiteral("Missing or Invalid Sender E-mail Address\r\nNessun indirizzo specificato per il destinatario\r\n")
            << false;
        // HTML together with encode type 1 is refused before any connection is made.
        QTest::newRow("HTML in the uuencode layout")
            << QStringLiteral("vendite@example.com") << QStringLiteral("cliente@example.org")
            << QStringLiteral("Sending HTML requires MIME encoding\r\n") << true;
        // Each address below passes the plain syntax check: only its CR, LF, "<" or ">" refuses it.
        QTest::newRow("CR LF in the recipient")
            << QStringLiteral("vendite@example.com") << QStringLiteral("DATA\r\nx@example.org")
            << QStringLiteral("Indirizzo email destinatario mancante o non valido\r\n") << false;
        // These addresses pass the plain syntax check; only the "<", CR or LF in them refuses
        // them.
        QTest::newRow("angle bracket in the sender")
            << QStringLiteral("<vendite@example.com") << QStringLiteral("cliente@example.org")
            << QStringLiteral("Missing or Invalid Sender E-mail Address\r\n") << false;
        QTest::newRow("LF in the sender")
            << QStringLiteral("RSET\nvendite@example.com") << QStringLiteral("cliente@example.org")
            << QStringLiteral("Missing or Invalid Sender E-mail Address\r\n") << false;
    }
    // What the caller set is wrong: one SendFailed with every text, nothing on the wire.
    void checksBeforeSending()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, explanation);
        QFETCH(bool, htmlUuencoded);
        m_server->setScript(Session());
        clsSendMail &mail = client();
        mail.setFrom(from);
        mail.setRecipient(to);
        mail.setAsHTML(htmlUuencoded);
        mail.setEncodeType(htmlUuencoded ? 1 : 0);
        mail.send();
        QCOMPARE(m_failed->count(), 1);
        QCOMPARE(failure(), explanation);
        QCOMPARE(m_ok->count(), 0);
        // The checks run before any connection is opened, so the peer never sees one.
        QCOMPARE(m_server->connectionCount(), 0);
        // No texts remain pending after send() reports them through SendFailed.
        QCOMPARE(mail.PendingErrors(), QStringList());
    }

    void recipientLimit_data()
    {
        QTest::addColumn<int>("bcc");
        QTest::addColumn<bool>("refused");
        // One To and one Cc plus 9,998 Bcc make 10,000 addresses, which is accepted. One more Bcc
        // makes 10,001, which is refused before connecting.
        QTest::newRow("10,000 addresses") << 9998 << false;
        QTest::newRow("10,001 addresses") << 9999 << true;
    }
    // To, Cc and Bcc count together.
    void recipientLimit()
    {
        QFETCH(int, bcc);
        QFETCH(bool, refused);
        m_server->setScript(Session(2 + bcc));
        clsSendMail &mail = client();
        mail.setCcRecipient(QStringLiteral("copia@example.org"));
        QStringList addresses;
        for (int i = 0; i < bcc; ++i)
            addresses << QStringLiteral("c%1@example.org").arg(i);
        mail.setBccRecipient(addresses.join(u';'));
        mail.send();
        if (refused) {
            QCOMPARE(failure(), QStringLiteral("Troppi destinatari indicati\r\n"));
            QCOMPARE(m_server->connectionCount(), 0);
        } else {
            expectDelivered();
            // HELO, MAIL FROM, 2 + bcc RCPT TO units, DATA, the data and QUIT.
            QCOMPARE(m_server->units(0).size(), 2 + 2 + bcc + 3);   // HELO, MAIL, RCPTs, DATA, data, QUIT
        }
    }

    // One refused RCPT TO fails the whole message: nothing more but QUIT, then the close.
    void refusedRecipient()
    {
        // Greeting, HELO, MAIL FROM and the first RCPT TO are accepted. The second RCPT TO gets a
        // 550.
        m_server->setScript({Server::reply("220 sink"), Server::reply("250 sink"), Server::reply("250 Ok"),
                             Server::reply("250 Ok"), Server::reply("550 5.1.1 <due@example.org>: user unknown")});
        clsSendMail &mail = client();
        mail.setRecipient(QStringLiteral("uno@example.org;due@example.org;tre@example.org"));
        mail.send();
        QCOMPARE(m_failed->count(), 1);
        // The failure text is the reply without its three-digit code, followed by CR LF.
        QCOMPARE(failure(), QStringLiteral("5.1.1 <due@example.org>: user unknown\r\n"));
        QCOMPARE(m_ok->count(), 0);
        QTRY_VERIFY(!m_server->isOpen(0));
        const QList<QByteArray> units = m_server->units(0);
        // HELO, MAIL FROM, two RCPT TO units and QUIT. The third recipient is never sent.
        QCOMPARE(units.size(), 5);
        QCOMPARE(units.at(3), QByteArray("RCPT TO: <due@example.org>\r\n"));
        QCOMPARE(units.last(), QByteArray("QUIT\r\n"));
        // The stop flag is raised after the failure.
        QVERIFY(mail.pbExitImmediately);
    }

    void silentServer_data()
    {
        QTest::addColumn<int>("answered");   // steps of the session played before the silence
        QTest::addColumn<QByteArray>("lastUnit");
        // Two answered steps cover the greeting and HELO, so MAIL FROM meets the silence. Four and
        // five steps move the silence to DATA and to the data's dot line.
        QTest::newRow("after MAIL FROM") << 2 << QByteArray("MAIL FROM: <vendite@example.com>\r\n");
        QTest::newRow("after DATA") << 4 << QByteArray("DATA\r\n");
        QTest::newRow("after the final dot") << 5 << QByteArray("\r\n.\r\n");
    }
    void silentServer()
    {
        QFETCH(int, answered);
        QFETCH(QByteArray, lastUnit);
        // The first "answered" replies are kept, and a silent step follows them.
        QList<Server::Step> steps = Session().mid(0, answered);
        steps << Server::silent();
        m_server->setScript(steps);
        client().send();
        QCOMPARE(failure(), QString::fromLatin1(kTimeout));
        QCOMPARE(m_ok->count(), 0);
        QTRY_VERIFY(!m_server->isOpen(0));
        const QList<QByteArray> units = m_server->units(0);
        // The unit just before QUIT is the one left unanswered. endsWith is used because the data
        // unit has more in front of its dot line.
        QVERIFY(units.at(units.size() - 2).endsWith(lastUnit));
        QCOMPARE(units.last(), QByteArray("QUIT\r\n"));
    }

    // A MessageTimeout of 0 ends every wait at once: the message fails, it is not taken as sent.
    void zeroMessageTimeout()
    {
        m_server->setScript(Session());
        clsSendMail &mail = client();
        // A zero wait fails the message with the timeout text and no SendSuccesful.
        mail.setMessageTimeout(0);
        mail.send();
        QCOMPARE(m_ok->count(), 0);
        QCOMPARE(failure(), QString::fromLatin1(kTimeout));
        QCOMPARE(m_failed->count(), 1);
    }

    // A run with Connect: message 1 goes through, the server drops the line, message 2 connects,
    // greets and says HELO again and goes through.
    void droppedConnectionReconnects()
    {
        QList<Server::Step> first = Session();
        // The first connection answers the data and then drops. Each script in setScripts serves
        // one connection in order.
        first.last() = Server::drop("250 2.0.0 queued");
        m_server->setScripts({first, Session()});
        clsSendMail &mail = client();
        QVERIFY(mail.Connect());
        mail.send();
        QCOMPARE(m_ok->count(), 1);
        // The client's socket is found as a child, and the test waits until it sees the drop
        // before sending again.
        const auto *socket = mail.findChild<QAbstractSocket *>();
        QVERIFY(socket);
        QTRY_COMPARE(socket->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(failure(), QString());   // a close between messages is no failure
        mail.setRecipient(QStringLiteral("secondo@example.org"));
        mail.send();
        QCOMPARE(failure(), QString());
        QCOMPARE(m_ok->count(), 2);
        QCOMPARE(m_server->connectionCount(), 2);
        // The second connection starts with HELO again; the greeting it reads is not a unit.
        const QList<QByteArray> units = m_server->units(1);
        QCOMPARE(units.mid(0, 3), QList<QByteArray>({"HELO example.com\r\n", "MAIL FROM: <vendite@example.com>\r\n",
                                                     "RCPT TO: <secondo@example.org>\r\n"}));
        // After Connect, the second message leaves the line open; only Disconnect closes it.
        QVERIFY(m_server->isOpen(1));   // Connect keeps it open for the next message
        mail.Disconnect();
        QTRY_VERIFY(!m_server->isOpen(1));
    }

    void repliesCutOrJoined_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<Server::Step>("reply");
        // Steps 2, 3, 4 and 5 are the replies to MAIL FROM, RCPT TO, DATA and the data. Each row
        // splits one reply across reads, or joins replies into a single read.
        QTest::newRow("MAIL FROM reply cut inside its line") << 2 << Server::pieces({"25", "0 2.1.0 Ok\r\n"});
        QTest::newRow("RCPT TO reply of two lines in two reads") << 3 << Server::pieces({"250-Recipient\r\n", "250 ok\r\n"});
        // The 211 line and the 250 arrive in one read, and the message must still go through.
        QTest::newRow("211 and 250 in one read") << 2 << Server::reply("211 System status\r\n250 2.1.0 Ok");
        QTest::newRow("354 cut inside its line") << 4 << Server::pieces({"354 Start", " mail input\r\n"});
        QTest::newRow("250 to the data in three reads") << 5 << Server::pieces({"2", "50 2.0.0", " queued\r\n"});
    }
    void repliesCutOrJoined()
    {
        QFETCH(int, step);
        QFETCH(Server::Step, reply);
        QList<Server::Step> steps = Session();
        steps[step] = reply;
        m_server->setScript(steps);
        client().send();
        expectDelivered();
        // Six units (HELO, MAIL FROM, RCPT TO, DATA, the data and QUIT) show that no command was
        // repeated or skipped.
        QCOMPARE(m_server->units(0).size(), 6);
    }

    // A server that offers the older "AUTH=LOGIN": every MAIL FROM carries the AUTH parameter.
    void authParameter()
    {
        // Greeting, a multi-line EHLO reply offering both AUTH forms, two 334 prompts and 235,
        // then the usual MAIL, RCPT, DATA and data replies.
        m_server->setScript({Server::reply("220 sink"),
                             Server::reply("250-sink\r\n250-AUTH=LOGIN\r\n250 AUTH LOGIN"),
                             Server::reply("334 VXNlcm5hbWU6"), Server::reply("334 UGFzc3dvcmQ6"),
                             Server::reply("235 2.7.0 Authentication successful"), Server::reply("250 Ok"),
                             Server::reply("250 Ok"), Server::reply("354 go"), Server::reply("250 queued")});
        clsSendMail &mail = client();
        mail.setUseAuthentication(true);
        mail.setUsername(QStringLiteral("vendite"));
        mail.setPassword(QStringLiteral("segreta"));
        mail.send();
        expectDelivered();
        const QList<QByteArray> units = m_server->units(0);
        // EHLO replaces HELO when authentication is on.
        QCOMPARE(units.at(0), QByteArray("EHLO example.com\r\n"));
        // Three authentication units come before it. The AUTH parameter carries the sender
        // address.
        QCOMPARE(units.at(4), QByteArray("MAIL FROM: <vendite@example.com> AUTH=vendite@example.com\r\n"));
    }

    void keepOpen_data()
    {
        QTest::addColumn<bool>("connectFirst");
        QTest::newRow("after Connect the line stays open") << true;
        QTest::newRow("without Connect QUIT follows") << false;
    }
    void keepOpen()
    {
        QFETCH(bool, connectFirst);
        m_server->setScript(Session());
        clsSendMail &mail = client();
        if (connectFirst)
            QVERIFY(mail.Connect());
        mail.send();
        expectDelivered();
        // After Connect, the last status is the completion text; without it, the closing text.
        QCOMPARE(m_status->last().first().toString(),
                 connectFirst ? QStringLiteral("Trasmissione Completata...") : QStringLiteral("Chiusura Connessione!"));
        if (connectFirst) {
            QVERIFY(m_server->isOpen(0));
            // With Connect, the last unit is the data, and no QUIT is sent.
            QVERIFY(m_server->units(0).last().endsWith("\r\n.\r\n"));
        } else {
            QTRY_VERIFY(!m_server->isOpen(0));
            QCOMPARE(m_server->units(0).last(), QByteArray("QUIT\r\n"));
        }
    }

    // Each message gets a Message-ID of its own right after the Date line: two messages of one
    // client on one connection, then one of a second client.
    void messageIdPerMessage()
    {
        QList<Server::Step> twoMessages = Session();
        // A second message on the same connection needs no greeting or HELO, only its own MAIL,
        // RCPT, DATA and data replies.
        twoMessages << Server::reply("250 2.1.0 Ok") << Server::reply("250 2.1.5 Ok") << Server::reply("354 go")
                    << Server::reply("250 2.0.0 queued");
        m_server->setScripts({twoMessages, Session()});
        clsSendMail &first = client();
        QVERIFY(first.Connect());
        first.send();
        first.send();
        QCOMPARE(m_ok->count(), 2);
        first.Disconnect();
        client().send();
        expectDelivered();
        static const QRegularExpression line(
            QStringLiteral("\r\nDate: [^\r\n]+\r\nMessage-ID: (<[0-9a-f]{32}@example\\.com>)\r\n"));
        QStringList ids;
        // The regular expression captures the Message-ID that follows each Date line in everything
        // the peer received.
        for (auto match = line.globalMatch(QString::fromLatin1(m_server->received())); match.hasNext();)
            ids << match.next().captured(1);
        QCOMPARE(ids.size(), 3);
        // Three IDs that are still three after removing duplicates are all distinct.
        ids.removeDuplicates();
        QCOMPARE(ids.size(), 3);
    }

    // The percentage rests on the size estimate, which counts both attachments: it is near half
    // way when the second one begins and near 100 at the end; it is raised only when it changes,
    // never passes 100, and the message ends with 100.
    void progressFollowsTheData()
    {
        m_server->setScript(Session());
        clsSendMail &mail = client();
        // Two 150,000-byte files. The size estimate counts both, so the second one should begin
        // near half way.
        mail.setAttachment(writeFile(QStringLiteral("a.bin"), QByteArray(150000, 'q')) + u';'
                           + writeFile(QStringLiteral("b.bin"), QByteArray(150000, 'r')));
        int atSecond = -1;
        connect(&mail, &clsSendMail::Status, this, [&](const QString &text) {
            // Records the last percentage before the second attachment's status, or 0 if none has
            // been raised yet.
            if (text == u"Sending Attachment, b.bin...")
                atSecond = m_progress->isEmpty() ? 0 : m_progress->last().first().toInt();
        });
        mail.send();
        expectDelivered();
        QList<int> percents;
        for (const QList<QVariant> &call : std::as_const(*m_progress))
            percents << call.first().toInt();
        QVERIFY(percents.size() >= 10);
        QCOMPARE(percents.last(), 100);
        // All but the last value come from the socket's progress. They must rise strictly and stay
        // at or below 100. The final value is the 100 that ends the message.
        const QList<int> raised = percents.mid(0, percents.size() - 1);   // by the socket's progress
        for (qsizetype i = 0; i < raised.size(); ++i) {
            QVERIFY(raised.at(i) > (i == 0 ? 0 : raised.at(i - 1)));
            QVERIFY(raised.at(i) <= 100);
        }
        QVERIFY2(atSecond >= 45 && atSecond <= 55, qPrintable(QString::number(atSecond)));
        QVERIFY2(raised.last() >= 95, qPrintable(QString::number(raised.last())));
    }

    void stopFlag_data()
    {
        QTest::addColumn<QString>("status");
        // One row for each point in send() where a status is raised and the stop flag is looked
        // at.
        QTest::newRow("at the sender") << QStringLiteral("Invio Informazioni Mittente...");
        QTest::newRow("at the recipients") << QStringLiteral("Invio Informazioni Destinatario...");
        QTest::newRow("at the message") << QStringLiteral("Invio Messaggio...");
        QTest::newRow("at an attachment") << QStringLiteral("Sending Attachment, dati.bin...");
    }
    // The caller's Stop button sets the flag from a handler that runs inside send.
    void stopFlag()
    {
        QFETCH(QString, status);
        m_server->setScript(Session());
        clsSendMail &mail = client();
        // The 50,000-byte attachment ensures that the attachment status is raised.
        mail.setAttachment(writeFile(QStringLiteral("dati.bin"), QByteArray(50000, 'd')));
        // Sets the flag from inside send() as soon as the chosen status is raised.
        connect(&mail, &clsSendMail::Status, this, [&mail, status](const QString &text) {
            if (text == status)
                mail.pbExitImmediately = true;
        });
        mail.send();
        QCOMPARE(m_ok->count(), 0);
        QCOMPARE(m_failed->count(), 1);
        QCOMPARE(failure(), QStringLiteral("Invio interrotto\r\n"));
        // QUIT goes out also inside the data, where the peer throws the unfinished message away.
        QTRY_VERIFY(!m_server->isOpen(0));
        QVERIFY(m_server->received(0).endsWith("QUIT\r\n"));
        // No dot line is ever sent, so the peer never accepts the message.
        QVERIFY(!m_server->received(0).contains("\r\n.\r\n"));
    }

    // A stop asked for once the data are out waits for the server's answer to them: the message
    // was delivered, and it is reported so; the stop flag stays up for the caller.
    void stopAfterTheData()
    {
        m_server->setScript(Session());
        clsSendMail &mail = client();
        // Fires when the data unit reaches the peer, before the 250 is written. The stop therefore
        // lands while send() waits for that reply.
        connect(&*m_server, &Server::unitReceived, this, [&mail](int, const QByteArray &unit) {
            if (unit.endsWith("\r\n.\r\n"))
                mail.pbExitImmediately = true;   // before the peer's 250 is written
        });
        mail.send();
        expectDelivered();
        QVERIFY(mail.pbExitImmediately);
        QTRY_VERIFY(!m_server->isOpen(0));
        // The data are accepted, and QUIT still follows them.
        QVERIFY(m_server->received(0).endsWith("\r\n.\r\nQUIT\r\n"));
    }

    // The caller may hold a message back at the last moment, before its end goes out: the peer
    // never gets the end, not even a QUIT that would become part of the message, and the message
    // fails as interrupted. Left alone, the moment comes once and the message is delivered.
    void heldBackBeforeTheEnd_data()
    {
        QTest::addColumn<bool>("holdBack");
        QTest::newRow("held back") << true;
        QTest::newRow("let go") << false;
    }
    void heldBackBeforeTheEnd()
    {
        QFETCH(bool, holdBack);
        m_server->setScript(Session());
        clsSendMail &mail = client();
        int moments = 0;
        // BeforeMessageEnd is raised once, before the dot line. Setting the flag there holds the
        // end back.
        connect(&mail, &clsSendMail::BeforeMessageEnd, this, [&] {
            ++moments;
            // SendSuccesful has not yet been emitted when the moment comes.
            QCOMPARE(m_ok->count(), 0);
            mail.pbExitImmediately = holdBack;
        });
        mail.send();
        QCOMPARE(moments, 1);
        if (!holdBack) {
            expectDelivered();
            return;
        }
        QCOMPARE(m_ok->count(), 0);
        QCOMPARE(failure(), QStringLiteral("Invio interrotto\r\n"));
        QTRY_VERIFY(!m_server->isOpen(0));
        const QByteArray received = m_server->received(0);
        // The data stop just after the body's blank lines. The dot line is missing, and so is any
        // QUIT that the peer would read as message text.
        QVERIFY(received.endsWith("in allegato il listino.\r\n\r\n\r\n"));
        QVERIFY(!received.contains("\r\n.\r\n"));
        QVERIFY(!received.contains("QUIT"));
    }

    // Line ends of every kind in the body become CRLF before dot-stuffing: the data hold no bare
    // CR or LF and no line "." of their own, and the peer finds the end only at the real end.
    void bodyLineEnds()
    {
        m_server->setScript(Session());
        clsSendMail &mail = client();
        // The body holds LF, CR and CR LF line ends and three lines that start with a dot.
        mail.setMessage(QStringLiteral(".prima\n.\nterza\rquarta\r\n.\r\nfine"));
        mail.send();
        expectDelivered();
        const QByteArray message = data();
        // Every line end becomes CR LF, and each leading dot is doubled, so a lone "." becomes
        // "..". The only CR LF dot CR LF sequence is the real end.
        QVERIFY(message.endsWith("\r\n\r\n..prima\r\n..\r\nterza\r\nquarta\r\n..\r\nfine\r\n\r\n\r\n.\r\n"));
        QCOMPARE(message.count("\r\n.\r\n"), 1);
        // Equal CR and LF counts, each equal to the CR LF count, show that no bare CR or LF is
        // left.
        QCOMPARE(message.count('\r'), message.count('\n'));
        QCOMPARE(message.count('\r'), message.count("\r\n"));
    }

    void droppedInsideAttachment_data()
    {
        QTest::addColumn<int>("encodeType");
        QTest::addColumn<QString>("explanation");   // empty: the socket's own text
        // The uuencoded path reports a fixed text. The base64 path reports the socket's own text,
        // which is not compared.
        QTest::newRow("uuencoded lines") << 1 << QStringLiteral("Socket not Open\r\n");
        QTest::newRow("Base64 chunks") << 0 << QString();
    }
    // The peer closes the connection in the middle of an attachment: the message fails once.
    void droppedInsideAttachment()
    {
        QFETCH(int, encodeType);
        QFETCH(QString, explanation);
        QList<Server::Step> steps = Session();
        // Step 4 answers DATA. Here it is replaced by a step that closes the connection inside the
        // data, well before the 90,000-byte attachment ends.
        steps[4] = Server::dropInData(2000);
        m_server->setScript(steps);
        clsSendMail &mail = client();
        mail.setEncodeType(encodeType);
        mail.setAttachment(writeFile(QStringLiteral("lungo.bin"), QByteArray(90000, 'u')));
        mail.send();
        QCOMPARE(m_ok->count(), 0);
        QCOMPARE(m_failed->count(), 1);
        if (!explanation.isEmpty())
            QCOMPARE(failure(), explanation);
        QVERIFY(mail.pbExitImmediately);
        // The client's socket is left unconnected after the single failure.
        QCOMPARE(mail.findChild<QAbstractSocket *>()->state(), QAbstractSocket::UnconnectedState);
    }

    // An attachment that can no longer be read fails the message with the reason.
    void unreadableAttachment()
    {
        m_server->setScript(Session());
        clsSendMail &mail = client();
        const QString path = writeFile(QStringLiteral("sparito.bin"), QByteArray(10, 's'));
        mail.setAttachment(path);
        // The file exists when setAttachment checks it and is removed before send() reads it.
        QVERIFY(QFile::remove(path));
        mail.send();
        QCOMPARE(m_failed->count(), 1);
        // The failure text starts with the path and ": ", followed by the reason.
        QVERIFY2(failure().startsWith(path + QStringLiteral(": ")), qPrintable(failure()));
        QCOMPARE(m_ok->count(), 0);
        QTRY_VERIFY(!m_server->isOpen(0));
        // The message never reaches its dot line.
        QVERIFY(!m_server->received().contains("\r\n.\r\n"));
    }
};

QV_TEST(TestclsSendMailSend)
#include "tst_clsSendMailSend.moc"
