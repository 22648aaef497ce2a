// The SMTP client against a real server: Debian's aiosmtpd (started by the test through
// tests/support/core/smtp_sink.py on a free port of 127.0.0.1) saves each message it accepts, and Python's email
// package reads it back, so what is checked here is what another program makes of our bytes.
// The server runs as Debian ships it, set only through its documented options.
#include "QvTest.h"
#include "SmtpSink.h"
#include "TestCertificate.h"
#include "TestPaths.h"
#include "mail/transport/clsSendMail.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <optional>

namespace {

using Sink = SmtpSink;

// Decodes a part's "hex" field into raw bytes so binary content compares byte for byte; a part
// without that field gives an empty array.
QByteArray Bytes(const QJsonValue &part) { return QByteArray::fromHex(part[QStringLiteral("hex")].toString().toLatin1()); }

// Returns the first part whose "filename" matches exactly, or an empty object when none does, so a
// missing attachment shows up as an empty byte comparison rather than a crash.
QJsonObject PartNamed(const QJsonObject &message, const QString &fileName)
{
    for (const QJsonValue &part : message[QStringLiteral("parts")].toArray())
        if (part[QStringLiteral("filename")].toString() == fileName)
            return part.toObject();
    return {};
}

} // namespace

class TestSmtpInterop : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;
    // Kept in an optional so every test can build a fresh client through client() and cleanup()
    // can destroy it; references from client() stay valid only until then.
    std::optional<clsSendMail> m_mail;
    // Made once in initTestCase when Qt has TLS; if that fails, the error text is kept in
    // m_certificateError and reported by the STARTTLS rows of login.
    TestCertificate m_certificate;
    QString m_certificateError;

    // Writes into the temporary directory and returns the full path; a failed open or short write
    // stops the whole run with qFatal, since every later check would depend on the file.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_files.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a test file");
        return file.fileName();
    }
    // emplace destroys any earlier client first, so each call starts from default settings plus
    // the fixed sender, recipient and sink port set here.
    clsSendMail &client(const Sink &sink)
    {
        m_mail.emplace();
        m_mail->setConnectRetry(1);
        m_mail->setConnectTimeout(1);
        m_mail->setMessageTimeout(1);
        m_mail->setSMTPHost(QStringLiteral("127.0.0.1"));
        m_mail->setSMTPPort(sink.port);
        m_mail->setFrom(QStringLiteral("vendite@example.com"));
        m_mail->setFromDisplayName(QStringLiteral("Ufficio Vendite"));
        m_mail->setRecipient(QStringLiteral("cliente@example.org"));
        m_mail->setRecipientDisplayName(QStringLiteral("Mario Rossi"));
        return *m_mail;
    }

private Q_SLOTS:
    // A missing sink prerequisite fails the whole run with the text Missing() returns. A
    // certificate failure only warns, so the clear-text tests still run.
    void initTestCase()
    {
        if (const QString missing = SmtpSink::Missing(); !missing.isEmpty())
            QFAIL(qPrintable(missing));
        if (QSslSocket::supportsSsl() && !m_certificate.make(&m_certificateError))
            qWarning("%s", qPrintable(m_certificateError));
    }
    // Runs after each test function and data row, so no client, connection or connected spy
    // carries into the next one.
    void cleanup() { m_mail.reset(); }

    // An HTML message with an embedded image and two attachments, the subject outside Latin-1.
    void htmlMessageWithAttachmentsArrivesWhole()
    {
        Sink sink;
        QVERIFY(sink.ready);
        QByteArray allBytes;
        // Every byte value from 0 to 255, including NUL, CR and LF, so any change made to the
        // attachment in transit shows up in the comparison at the end.
        for (int i = 0; i < 256; ++i)
            allBytes.append(char(i));
        const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a") + QByteArray(3000, '\x7f');
        const QByteArray text = QStringLiteral("Caffè più forte, già pronto.\n").toUtf8();
        const QString logo = writeFile(QStringLiteral("logo.png"), png);
        // The space and accented letters in these names check that the filenames survive header
        // encoding and read back unchanged.
        const QString binary = writeFile(QStringLiteral("tutti i byte.bin"), allBytes);
        const QString accented = writeFile(QStringLiteral("Prezzi è à.txt"), text);
        const QString subject = QStringLiteral("Offerta speciale: 10 € di sconto — solo oggi");

        clsSendMail &mail = client(sink);
        mail.setSubject(subject);
        mail.setAsHTML(true);
        // Attachments go in as one semicolon-separated list of paths; the logo is listed too,
        // because the HTML refers to it.
        mail.setAttachment(logo + u';' + binary + u';' + accented);
        mail.setMessage(QStringLiteral("<html><body><p>Ecco il logo:</p><img src=\"") + logo
                        + QStringLiteral("\" alt=\"logo\"></body></html>"));
        QSignalSpy ok(&mail, &clsSendMail::SendSuccesful), failed(&mail, &clsSendMail::SendFailed);
        mail.send();
        // Failures are checked before successes so that a refused send reports itself as a failure
        // count.
        QCOMPARE(failed.count(), 0);
        QCOMPARE(ok.count(), 1);

        // The sink numbers saved messages from 1 in arrival order.
        const QJsonObject message = sink.message(1);
        QCOMPARE(message[QStringLiteral("mailFrom")].toString(), QStringLiteral("vendite@example.com"));
        QCOMPARE(message[QStringLiteral("rcptTos")].toArray(), QJsonArray {QStringLiteral("cliente@example.org")});
        // An empty "defects" list means the reading parser found nothing malformed in the message.
        QCOMPARE(message[QStringLiteral("defects")].toArray(), QJsonArray());
        QCOMPARE(message[QStringLiteral("subject")].toString(), subject);
        // The embedded image makes the message multipart/related, and the HTML is expected to be
        // its first part.
        QCOMPARE(message[QStringLiteral("type")].toString(), QStringLiteral("multipart/related"));
        const QJsonObject html = message[QStringLiteral("parts")].toArray().at(0).toObject();
        QCOMPARE(html[QStringLiteral("type")].toString(), QStringLiteral("text/html"));
        // Latin-1 maps each byte to one character, so the ASCII search below works whatever
        // charset the HTML part declares.
        const QString body = QString::fromLatin1(Bytes(html));
        QVERIFY2(body.contains(QStringLiteral("src=\"cid:logo.png\"")), qPrintable(body));
        QVERIFY(!body.contains(m_files.path()));

        QCOMPARE(Bytes(PartNamed(message, QStringLiteral("logo.png"))), png);
        // The Content-ID in angle brackets is what the cid:logo.png reference in the body resolves
        // to.
        QCOMPARE(PartNamed(message, QStringLiteral("logo.png"))[QStringLiteral("contentId")].toString(),
                 QStringLiteral("<logo.png>"));
        QCOMPARE(Bytes(PartNamed(message, QStringLiteral("tutti i byte.bin"))), allBytes);
        QCOMPARE(Bytes(PartNamed(message, QStringLiteral("Prezzi è à.txt"))), text);
    }

    // A body with LF-only line ends and lines of dots arrives line for line.
    void plainBodyWithDotLinesArrivesWhole()
    {
        Sink sink;
        QVERIFY(sink.ready);
        clsSendMail &mail = client(sink);
        mail.setSubject(QStringLiteral("Righe con punti"));
        // Lines that start with a dot, one of them a lone dot, which in SMTP DATA would end the
        // message unless the client doubles leading dots and the server strips them again.
        mail.setMessage(QStringLiteral(".inizio\nseconda riga\n.\n..due punti\nfine"));
        QSignalSpy ok(&mail, &clsSendMail::SendSuccesful);
        mail.send();
        QCOMPARE(ok.count(), 1);
        const QJsonObject part = sink.message(1)[QStringLiteral("parts")].toArray().at(0).toObject();
        QCOMPARE(part[QStringLiteral("type")].toString(), QStringLiteral("text/plain"));
        // The LF-only body is expected to arrive with CRLF line ends; SkipEmptyParts drops the
        // empty piece after a final CRLF, so "fine" is the fifth and last line.
        const QStringList lines = QString::fromLatin1(Bytes(part)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines, QStringList({QStringLiteral(".inizio"), QStringLiteral("seconda riga"), QStringLiteral("."),
                                     QStringLiteral("..due punti"), QStringLiteral("fine")}));
    }

    // A run over one connection delivers every message to its own recipient.
    void bulkRunOverOneConnection()
    {
        Sink sink;
        QVERIFY(sink.ready);
        clsSendMail &mail = client(sink);
        QSignalSpy ok(&mail, &clsSendMail::SendSuccesful), failed(&mail, &clsSendMail::SendFailed);
        // One explicit Connect opens the session, each send() in the loop reuses it, and
        // Disconnect closes it once the loop is done.
        QVERIFY(mail.Connect());
        for (int i = 1; i <= 3; ++i) {
            mail.setRecipient(QStringLiteral("cliente%1@example.org").arg(i));
            mail.setSubject(QStringLiteral("Messaggio %1").arg(i));
            mail.setMessage(QStringLiteral("Gentile cliente %1").arg(i));
            mail.send();
        }
        mail.Disconnect();
        QCOMPARE(failed.count(), 0);
        QCOMPARE(ok.count(), 3);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(sink.message(i)[QStringLiteral("rcptTos")].toArray(),
                     QJsonArray {QStringLiteral("cliente%1@example.org").arg(i)});
    }

    // Four rows cross clear text and STARTTLS with the right and a wrong password; only "s3greta!"
    // matches the --login option given to the sink.
    void login_data()
    {
        QTest::addColumn<bool>("startTls");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("in clear, right password") << false << QStringLiteral("s3greta!") << true;
        QTest::newRow("in clear, wrong password") << false << QStringLiteral("sbagliata") << false;
        QTest::newRow("STARTTLS, right password") << true << QStringLiteral("s3greta!") << true;
        QTest::newRow("STARTTLS, wrong password") << true << QStringLiteral("sbagliata") << false;
    }
    // AUTH LOGIN as aiosmtpd offers it: in clear when allowed, else only after STARTTLS (its
    // default). A refusal is one SendFailed with the server's text and nothing of the login.
    void login()
    {
        QFETCH(bool, startTls);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QStringList options {QStringLiteral("--login"), QStringLiteral("vendite"), QStringLiteral("s3greta!")};
        // Declared at function scope so the object stays alive through send() and the checks that
        // follow.
        std::optional<TrustedCertificate> trust;
        if (startTls) {
            // QFAIL rather than a skip, so missing TLS support cannot pass as a success.
            if (!QSslSocket::supportsSsl())
                QFAIL("Qt has no TLS support here: STARTTLS cannot be tested");
            if (m_certificate.certificate.isNull())
                QFAIL(qPrintable(m_certificateError));
            // Certificate and key are written as PEM files and passed as the paths of the sink's
            // --tls option.
            const QString cert = writeFile(QStringLiteral("sink-cert.pem"), m_certificate.certificate.toPem());
            const QString key = writeFile(QStringLiteral("sink-key.pem"), m_certificate.key.toPem());
            options << QStringLiteral("--tls") << cert << key;
            trust.emplace(m_certificate.certificate);
        }
        Sink sink(options);
        QVERIFY(sink.ready);
        clsSendMail &mail = client(sink);
        mail.setUseAuthentication(true);
        mail.setUsername(QStringLiteral("vendite"));
        mail.setPassword(password);
        mail.setSubject(QStringLiteral("Con accesso"));
        mail.setMessage(QStringLiteral("Testo"));
        QSignalSpy ok(&mail, &clsSendMail::SendSuccesful), failed(&mail, &clsSendMail::SendFailed);
        QSignalSpy statuses(&mail, &clsSendMail::Status);
        mail.send();
        QCOMPARE(ok.count(), accepted ? 1 : 0);
        QCOMPARE(failed.count(), accepted ? 0 : 1);
        // A saved message file exists only when the sink accepted the message, so a refused login
        // must leave none behind.
        QCOMPARE(QFile::exists(sink.path(1, "json")), accepted);
        QVERIFY(statuses.contains(QVariantList {QStringLiteral("Sending Login Authentication...")}));
        if (accepted) {
            QCOMPARE(sink.message(1)[QStringLiteral("login")].toString(), QStringLiteral("vendite"));
            QCOMPARE(sink.message(1)[QStringLiteral("tls")].toBool(), startTls);
        } else {
            // The server's reply is expected unchanged, trailing CRLF included, as the first
            // argument of the one SendFailed.
            QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("5.7.8 Authentication credentials invalid\r\n"));
            // The refusal ends the session there and then: closed, and the login said to have failed.
            QCOMPARE(statuses.size() >= 2 ? statuses.mid(statuses.size() - 2) : QList<QVariantList>(),
                     (QList<QVariantList> {{QStringLiteral("Chiusura Connessione!")}, {QStringLiteral("Host Login Failed!")}}));
        }
    }
};

QV_TEST(TestSmtpInterop)
#include "tst_SmtpInterop.moc"
