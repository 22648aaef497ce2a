// The session against Debian's Dovecot: login, listing, a download whose attachments come out
// identical, deletion kept by QUIT and undone by RSET, a refused password, and STLS.
#include "BoxScript.h"
#include "DovecotServer.h"
#include "FakePop3View.h"
#include "QvTest.h"
#include "TestCertificate.h"
#include "mail/pop3/engine/MemoryAttachmentSink.h"
#include "mail/pop3/engine/Pop3Session.h"

#include <QSslSocket>
#include <QTemporaryDir>
#include <optional>

namespace {

// Builds 3000 binary bytes between PDF markers; since 7 is odd, i*7 mod 256 reaches all 256 byte
// values within the first 256 steps.
QByteArray Pdf()
{
    QByteArray pdf = "%PDF-1.4\n";
    for (int i = 0; i < 3000; ++i)
        pdf += char(i * 7 % 256);
    return pdf + "\n%%EOF\n";
}

// The line that starts with a dot must be dot-stuffed on the wire and unstuffed on arrival, and
// the = and non-ASCII characters force quoted-printable escapes.
const QByteArray kText = "Prima riga: perché così.\r\n.riga che inizia con un punto\r\nultima = riga\r\n";

// Messages other than 1 get a short plain-text body; message 1 is multipart, with a text part, a
// base64 PDF and a quoted-printable text attachment whose name is RFC 2231 encoded.
QByteArray Message(int n, const QByteArray &id)
{
    QByteArray m = "From: Mittente " + QByteArray::number(n) + " <m" + QByteArray::number(n) + "@example.org>\r\n"
                   "To: anna@example.org\r\nSubject: Messaggio " + QByteArray::number(n) + "\r\n"
                   "Date: Tue, 1 Dec 2026 10:0" + QByteArray::number(n) + ":00 +0100\r\n"
                   "Message-ID: " + id + "\r\nMIME-Version: 1.0\r\n";
    if (n != 1)
        return m + "Content-Type: text/plain; charset=utf-8\r\n\r\nCorpo " + QByteArray::number(n) + "\r\n";
    QByteArray qp;
    // Hand-made quoted-printable: each byte of 128 or above, and each =, becomes = plus two
    // uppercase hex digits, so = (61) becomes =3D.
    for (char c : kText) {
        const uchar u = uchar(c);
        qp += (u >= 128 || c == '=') ? "=" + QByteArray::number(u, 16).toUpper().rightJustified(2, '0') : QByteArray(1, c);
    }
    return m + "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
               "--b1\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n"
               "Testo del messaggio.\r\n.Una riga con il punto.\r\n"
               "--b1\r\nContent-Type: application/pdf; name=\"doc.pdf\"\r\n"
               "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"doc.pdf\"\r\n\r\n"
        + Pdf().toBase64(QByteArray::KeepTrailingEquals) /*one line*/ + "\r\n"
               "--b1\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable\r\n"
               "Content-Disposition: attachment; filename*=utf-8''fattura%20n%C2%B01%20perch%C3%A9.txt\r\n\r\n"
        + qp + "\r\n--b1--\r\n";
}

} // namespace

class TestPop3Dovecot : public QObject
{
    Q_OBJECT

    std::optional<BoxScript> m_boxes;
    // Held in std::optional so that init() builds a fresh box script, server, view and session for
    // each test and cleanup() destroys them in a set order.
    std::optional<DovecotServer> m_server;
    std::optional<FakePop3View> m_view;
    std::optional<Pop3Session> m_session;
    // The sink is not rebuilt; init() clears it before each test.
    MemoryAttachmentSink m_sink;

    // With tls, writes the test certificate and key as PEM files into the temporary directory and
    // passes their paths to the server. It then starts the server, delivers three messages and
    // publishes the port in QUORVANTA_POP3_PORT, which cleanup() unsets.
    void startServer(bool tls = false, TestCertificate *certificate = nullptr, QTemporaryDir *pem = nullptr)
    {
        QString error;
        QString certPath, keyPath;
        if (tls) {
            certPath = pem->filePath("cert.pem");
            keyPath = pem->filePath("key.pem");
            QFile c(certPath), k(keyPath);
            QVERIFY(c.open(QIODevice::WriteOnly) && k.open(QIODevice::WriteOnly));
            c.write(certificate->certificate.toPem());
            k.write(certificate->key.toPem());
        }
        QVERIFY2(m_server->start(&error, certPath, keyPath), qPrintable(error));
        QVERIFY(m_server->deliver(Message(1, "<uno@example.org>")));
        QVERIFY(m_server->deliver(Message(2, "<due@example.org>")));
        QVERIFY(m_server->deliver(Message(3, "<tre@example.org>")));
        qputenv("QUORVANTA_POP3_PORT", QByteArray::number(m_server->port()));
    }
    // Answers yes to the listing prompt before connecting. It clears messageSize first so that
    // text from an earlier listing cannot end the wait early, then waits up to 15 s for it to end
    // in " KB".
    void list(const QString &password = DovecotServer::password())
    {
        m_boxes->answer(vbYes);
        m_view->messageSize.clear();
        m_session->Connect(QStringLiteral("127.0.0.1"), DovecotServer::user(), password);
        QTRY_VERIFY_WITH_TIMEOUT(m_view->messageSize.endsWith(" KB"), 15000);
    }

private slots:
    void init()
    {
        m_boxes.emplace();
        m_server.emplace();
        m_view.emplace();
        // The session points at the view and the shared sink, so it is built after them.
        m_session.emplace(&*m_view, &m_sink);
        m_sink.clear();
    }
    void cleanup()
    {
        // Any box that came up without a scripted answer fails the test.
        QCOMPARE(m_boxes->unexpected(), QStringList());
        // The session is reset before the view and server it uses.
        m_session.reset();
        m_view.reset();
        m_server.reset();
        m_boxes.reset();
        qunsetenv("QUORVANTA_POP3_PORT");
    }

    void listAndDownload()
    {
        startServer();
        list();
        QCOMPARE(m_boxes->texts().first(), QStringLiteral("Ci sono 3 Messaggi!\r\nElenco tutte le intestazioni?"));
        QCOMPARE(m_view->rows.size(), 3);
        QCOMPARE(m_view->rows[0].tag, QStringLiteral("<uno@example.org>"));
        QCOMPARE(m_view->rows[2].subject, QStringLiteral("Messaggio 3"));
        // The listed size is the exact byte count of the delivered message.
        QCOMPARE(m_view->rows[0].bytes.toLongLong(), Message(1, "<uno@example.org>").size());
        // The password is masked in the terminal log.
        QVERIFY(m_view->terminal.contains("PASS ***** "));

        m_view->select({1});
        m_session->RemoteDownloadSelected();
        // The download runs asynchronously; wait until row 1 holds a parsed message.
        QTRY_VERIFY_WITH_TIMEOUT(m_view->find(1)->message, 15000);
        const auto message = m_view->find(1)->message;
        QCOMPARE(message->subject(), QStringLiteral("Messaggio 1"));
        // The dot-stuffed body line comes back with a single leading dot.
        QVERIFY(message->MessageStringText().contains(".Una riga con il punto."));
        QCOMPARE(m_sink.files().size(), 2);
        QCOMPARE(m_sink.files()[0].name, QStringLiteral("doc.pdf"));
        // Attachments arrive in message order, byte for byte: the base64 PDF, then the
        // quoted-printable text whose RFC 2231 name is decoded.
        QCOMPARE(m_sink.files()[0].bytes, Pdf());
        QCOMPARE(m_sink.files()[1].name, QStringLiteral("fattura n°1 perché.txt"));
        QCOMPARE(m_sink.files()[1].bytes, kText);
    }

    void deleteThenQuitOrRset_data()
    {
        QTest::addColumn<bool>("abort");
        QTest::addColumn<int>("left");
        // left is the count that a fresh connection must report: 2 after Disconnect, 3 after
        // Abort.
        QTest::newRow("Disconnetti deletes") << false << 2;
        QTest::newRow("Chiudi connessione senza salvare keeps") << true << 3;
    }
    void deleteThenQuitOrRset()
    {
        QFETCH(bool, abort);
        QFETCH(int, left);
        startServer();
        list();
        m_view->select({2});
        m_boxes->answer(vbOK);
        m_session->RemoteDeleteSelected();
        QTRY_COMPARE_WITH_TIMEOUT(m_view->rows.size(), 2, 15000);   // once the server took the DELE
        QCOMPARE(m_boxes->texts().last().left(32), QStringLiteral("Messaggi eliminati dal server: 1"));
        abort ? m_session->Abort() : m_session->Disconnect();
        QTRY_COMPARE_WITH_TIMEOUT(m_session->Socket()->state(), QAbstractSocket::UnconnectedState, 15000);

        list();   // the next STAT
        // Reconnecting shows whether deleting message 2 lasted; message 3 stays last in both
        // cases.
        QCOMPARE(m_boxes->texts().last(), QStringLiteral("Ci sono %1 Messaggi!\r\nElenco tutte le intestazioni?").arg(left));
        QCOMPARE(m_view->rows.size(), left);
        QCOMPARE(m_view->rows.last().tag, QStringLiteral("<tre@example.org>"));
    }

    void wrongPassword()
    {
        startServer();
        m_boxes->answer(vbOK);
        m_session->Connect(QStringLiteral("127.0.0.1"), DovecotServer::user(), QStringLiteral("wrong"));
        // A refused login shows exactly one box, titled POP3 Error and carrying the server's -ERR
        // line, and lists nothing.
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes->boxes().size(), 1, 15000);
        QVERIFY2(m_boxes->texts().first().startsWith("POP3 Error: -ERR"), qPrintable(m_boxes->texts().first()));
        QCOMPARE(m_boxes->boxes().first().title, QStringLiteral("POP3 Error"));
        QVERIFY(m_view->rows.isEmpty());
    }

    void overStls()
    {
        TestCertificate certificate;
        QString error;
        QVERIFY2(certificate.make(&error), qPrintable(error));
        QTemporaryDir pem;
        startServer(true, &certificate, &pem);
        // Unlike in stlsUntrusted, a TrustedCertificate for the test certificate exists here while
        // connecting, and the handshake succeeds.
        TrustedCertificate trust(certificate.certificate);
        list();
        // STLS comes before USER, and the socket is then encrypted, so the login is sent over TLS.
        QCOMPARE(m_view->terminal.mid(0, 3), (QStringList{"CAPA", "STLS", "USER anna"}));
        QVERIFY(m_session->Socket()->isEncrypted());
        QCOMPARE(m_view->rows.size(), 3);
        m_view->select({3});
        m_session->RemoteDownloadSelected();
        QTRY_VERIFY_WITH_TIMEOUT(m_view->find(3)->message, 15000);
        m_session->Disconnect();
    }

    void stlsUntrusted()
    {
        TestCertificate certificate;
        QString error;
        QVERIFY2(certificate.make(&error), qPrintable(error));
        QTemporaryDir pem;
        startServer(true, &certificate, &pem);
        m_boxes->answer(vbOK);
        m_session->Connect(QStringLiteral("127.0.0.1"), DovecotServer::user(), DovecotServer::password());
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes->boxes().size(), 1, 15000);
        QVERIFY2(m_boxes->texts().first().startsWith("Connessione sicura (STLS) non riuscita: "),
                 qPrintable(m_boxes->texts().first()));
        // Without that trust the session stops right after STLS and never sends USER.
        QCOMPARE(m_view->terminal, (QStringList{"CAPA", "STLS"}));
    }
};

QV_TEST(TestPop3Dovecot)
#include "tst_Pop3Dovecot.moc"
