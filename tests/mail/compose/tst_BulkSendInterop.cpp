// The whole road against a real server: contacts of the filter and of a mailing list become
// personalised messages that Debian's aiosmtpd (smtp_sink.py) accepts and saves, and the send
// history and the log say exactly what was delivered.
#include "PythonEmail.h"
#include "QvTest.h"
#include "SendFixture.h"
#include "SmtpSink.h"
#include "TestCertificate.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "mail/compose/SendCommand.h"
#include "mail/transport/clsSendMail.h"
#include "platform/QtTranslations.h"
#include "settings/modQuorvantaSettings.h"

#include <QJsonArray>
#include <QMap>
#include <QTemporaryDir>
#include <QTranslator>

using namespace SendTest;

namespace {

// Two spaces follow "Selezionati"; the expected text must match the box exactly, e.g.
// kConfirm.arg(200).
const QString kConfirm = QStringLiteral("Selezionati  %1 contatti\r\n Confermi invio?");

// The text of a saved message's first leaf part, decoded from its charset.
QString BodyText(const QJsonObject &message)
{
    // Takes the first entry of "parts" and turns its hex back into bytes. A utf-8 charset in any
    // letter case decodes as UTF-8, and anything else, including a missing charset, decodes as
    // Latin-1.
    const QJsonObject part = message[QStringLiteral("parts")].toArray().at(0).toObject();
    const QByteArray bytes = QByteArray::fromHex(part[QStringLiteral("hex")].toString().toLatin1());
    return part[QStringLiteral("charset")].toString().compare(QStringLiteral("utf-8"), Qt::CaseInsensitive) == 0
               ? QString::fromUtf8(bytes)
               : QString::fromLatin1(bytes);
}

// The envelope recipients in the order the sink saved them.
QStringList Envelope(const QJsonObject &message)
{
    QStringList to;
    for (const QJsonValue &v : message[QStringLiteral("rcptTos")].toArray())
        to << v.toString();
    return to;
}

} // namespace

// Every case gets a fresh Env with a second contact source, 2 'Web', which holds the list members.
// The client is built by prepare only once the sink has a port, and cleanup drops it before the
// Env it reports into.
class TestBulkSendInterop : public QObject
{
    Q_OBJECT

    std::optional<Env> m_env;
    std::optional<clsSendMail> m_mail;
    std::unique_ptr<QTranslator> m_italian;

    FakeHost &host() { return m_env->host; }
    // Sets gstrSmtpServer to loopback; a case may overwrite it afterwards, as failedStartSaysWhy
    // does per row.
    void prepare(const SmtpSink &sink)
    {
        m_mail.emplace();
        m_mail->setConnectRetry(1);
        m_mail->setConnectTimeout(2);
        m_mail->setMessageTimeout(5);
        m_mail->setSMTPPort(sink.port);
        gstrSmtpServer = QStringLiteral("127.0.0.1");
    }
    // count contacts of source 2 named after their number, in a list.
    QStringList addListed(int count, const QString &list)
    {
        QList<qint64> ids;
        QStringList addresses;
        for (int i = 1; i <= count; ++i) {
            const QString address = QStringLiteral("socio%1@example.org").arg(i);
            ids << AddContact(address, QStringLiteral("Socio%1").arg(i), QStringLiteral("Rossi"), QVariant(), QVariant(), 2);
            addresses << address;
        }
        AddList(list, ids);
        return addresses;
    }

private Q_SLOTS:
    // A missing sink dependency fails the whole suite at once. The Italian translator stays
    // installed until cleanupTestCase and may be null; failedStartSaysWhy checks for that.
    void initTestCase()
    {
        if (const QString missing = SmtpSink::Missing(); !missing.isEmpty())
            QFAIL(qPrintable(missing));
        // The socket's and the certificate's words come from Qt's own Italian catalogue.
        m_italian.reset(QtTranslations::InstallItalian());
    }
    void cleanupTestCase() { m_italian.reset(); }
    void init()
    {
        m_env.emplace();
        Exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (2, 'Web')"));
    }
    // The boxes belong to the Env, so they are checked before m_env is reset. A box no case
    // scripted fails the case here.
    void cleanup()
    {
        m_mail.reset();
        QCOMPARE(m_env->boxes.unexpected(), QStringList());
        m_env.reset();
    }

    // 120 contacts of the filter and 80 of a list (members whose contact is gone add nothing):
    // each gets exactly one HTML message with its own data, escaped.
    void twoHundredPersonalisedMessages()
    {
        SmtpSink sink;
        QVERIFY(sink.ready);
        prepare(sink);
        QMap<QString, QString> expected;   // address -> the personalised line
        for (int i = 1; i <= 120; ++i) {
            const QString first = i % 3 ? QStringLiteral("Niccolò%1").arg(i) : QStringLiteral("Anna%1").arg(i);
            const QString last = QStringLiteral("D'Amico");
            const QString company = i % 2 ? QStringLiteral("Rossi & <Figli> %1").arg(i) : QString();
            const QString address = i % 5 ? QStringLiteral("cliente%1@example.com").arg(i) : QStringLiteral("o'neil%1@example.com").arg(i);
            AddContact(address, first, last, company.isEmpty() ? QVariant() : QVariant(company));
            expected[address] = QStringLiteral("Caro %1 D&#39;Amico (%2) di %3.")
                                    .arg(first, QString(address).replace(QLatin1Char('\''), QStringLiteral("&#39;")),
                                         company.toHtmlEscaped());
        }
        // A source-1 contact with no address. The expected total of 200 leaves it out of the send.
        AddContact(QString(), QStringLiteral("Senza indirizzo"));
        // The members belong to source 2, so only the list, not the filter, reaches them. The
        // name's apostrophe and É are matched against the To text below.
        const QStringList listed = addListed(80, QStringLiteral("Soci dell'Éire"));
        for (const QString &address : listed)
            expected[address] = QStringLiteral("Caro %1 D&#39;Amico").arg(address.section(QLatin1Char('@'), 0, 0)).replace(
                QStringLiteral("socio"), QStringLiteral("Socio"));
        // Gives every list a member with no contact row behind it; the confirmed count must still
        // be 200.
        Exec(QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID) "
                            "SELECT mailingListID, 99999 FROM tab_mailingList"));
        // The doubled quote is SQL escaping, so members' last names become D'Amico, matching the
        // expected lines.
        Exec(QStringLiteral("UPDATE tab_contact SET lastName = 'D''Amico' WHERE contactSourceID = 2"));
        // Limits the filter to source 1, so it yields exactly the 120 contacts with an address
        // plus the one without.
        ContactQuery::ApplySourceChoice(*gobjViewFilter, 1);

        // Letter case aside but for the accented capital, which compares as typed.
        host().to = QStringLiteral("filtrocontatti; soci DELL'Éire;");
        host().html = true;
        // With HTML on, each substituted value is escaped. %Cognome% differs in case from
        // %COGNOME% and is still expected to be filled.
        host().body = QStringLiteral("<html><body><p>Caro %NOME% %Cognome% (%EMAIL%) di %RAGIONESOCIALE%.</p></body></html>");
        // Only the confirmation box is answered; any further box would fail cleanup.
        m_env->boxes.answer(vbYes);
        SendCommand::Run(host(), *m_mail);

        // 200 is the 120 filter contacts plus the 80 list members.
        QCOMPARE(m_env->boxes.texts(), QStringList {kConfirm.arg(200)});
        QVERIFY(host().result);
        QCOMPARE(sink.count(), 200);
        QMap<QString, int> received;
        for (int n = 1; n <= 200; ++n) {
            const QJsonObject message = sink.message(n);
            const QStringList to = Envelope(message);
            QCOMPARE(to.size(), 1);
            // The "?" fallback makes an address that is not in `expected` fail the contains check.
            ++received[to.at(0)];
            QVERIFY2(BodyText(message).contains(expected.value(to.at(0), QStringLiteral("?"))),
                     qPrintable(to.at(0) + QStringLiteral(": ") + BodyText(message)));
        }
        // 200 distinct addresses, each received exactly once.
        QCOMPARE(received.size(), 200);
        QCOMPARE(QSet<int>(received.begin(), received.end()), QSet<int> {1});

        const QStringList history = History();
        QCOMPARE(history.size(), 200);
        QStringList historyAddresses;
        for (const QString &row : history)
            historyAddresses << row.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(QSet<QString>(historyAddresses.begin(), historyAddresses.end()),
                 QSet<QString>(expected.keyBegin(), expected.keyEnd()));
        const QStringList lines = LogLines(host().logFile);
        // Beyond the 200 per-message lines, the log is expected to hold a fixed number of other
        // lines and to end with the success line.
        QCOMPARE(lines.size(), 5 + 200 + 2 + 1);
        QCOMPARE(lines.last(), QStringLiteral("Invio email completato con successo!"));
    }

    void refusedRecipientFailsOnlyItsMessage()
    {
        // The sink refuses socio2 only; the run must keep going and deliver socio3.
        SmtpSink sink({QStringLiteral("--refuse"), QStringLiteral("socio2@example.org")});
        QVERIFY(sink.ready);
        prepare(sink);
        addListed(3, QStringLiteral("Soci"));
        host().to = QStringLiteral("Soci");
        m_env->boxes.answer(vbYes);
        // The second answer closes the error box that follows the confirmation.
        m_env->boxes.answer(vbOK);
        SendCommand::Run(host(), *m_mail);

        QCOMPARE(m_env->boxes.texts().at(1), QStringLiteral("Si sono verificati errori durante la spedizione. \r\n"
                                                            "Sono state inviate 2 di 3 mail.\r\n"
                                                            "Il server SMTP ha rifiutato il destinatario "
                                                            "<socio2@example.org>: 5.1.1 Mailbox unavailable"));
        QCOMPARE(sink.count(), 2);
        // socio2 never reached DATA, so the sink's second message belongs to socio3.
        QCOMPARE(Envelope(sink.message(2)), QStringList {"socio3@example.org"});
        const QStringList history = History();
        QCOMPARE(history.size(), 2);
        QVERIFY(!history.join(QLatin1Char(' ')).contains(QStringLiteral("socio2@")));
        const QString log = LogLines(host().logFile).join(QLatin1Char('\n'));
        QVERIFY(log.contains(QStringLiteral("ERRORE:")));
        // The log names the refused address between pipes, while History leaves it out.
        QVERIFY(log.contains(QStringLiteral("|socio2@example.org|")));
        QVERIFY(log.contains(QStringLiteral("Invio completato con errori!")));
    }

    // A ";" or "," in a contact's name is part of its To display name, which a mail reader
    // (Python's email package) reads back whole.
    void displayNamesWithListSeparators()
    {
        SmtpSink sink;
        QVERIFY(sink.ready);
        prepare(sink);
        // Each entry is address, first name, last name. The expected display name is the first and
        // last name joined by a space, with the separators kept inside it.
        const QList<QStringList> contacts {{"semi@example.org", "Semi;colon", "Rossi"},
                                           {"virgola@example.org", "Anna", "Vir,gola"},
                                           {"figli@example.org", QStringLiteral("Niccolò;"), "D'Amico; Figli, Srl"}};
        QList<qint64> ids;
        for (const QStringList &c : contacts)
            ids << AddContact(c.at(0), c.at(1), c.at(2));
        AddList(QStringLiteral("Nomi"), ids);
        host().to = QStringLiteral("Nomi");
        m_env->boxes.answer(vbYes);
        SendCommand::Run(host(), *m_mail);

        QVERIFY(host().result);
        QCOMPARE(sink.count(), 3);
        for (int n = 1; n <= 3; ++n) {
            QFile raw(sink.path(n, "eml"));
            QVERIFY(raw.open(QIODevice::ReadOnly));
            const QJsonObject read = PythonEmail::ReadHeaders(raw.readAll());
            const QString address = Envelope(sink.message(n)).value(0);
            // The contact is looked up by envelope address, so the check does not depend on the
            // order in which the sink saved the messages.
            const auto c = std::find_if(contacts.begin(), contacts.end(), [&](const QStringList &c) { return c.at(0) == address; });
            QVERIFY2(c != contacts.end(), qPrintable(address));
            QCOMPARE(read[QStringLiteral("to")].toArray(), (QJsonArray {QJsonArray {QString(c->at(1) + u' ' + c->at(2)), address}}));
            QCOMPARE(read[QStringLiteral("defects")].toArray(), QJsonArray());
        }
    }

    void stopAfterTheTenthMessage()
    {
        SmtpSink sink;
        QVERIFY(sink.ready);
        prepare(sink);
        addListed(20, QStringLiteral("Soci"));
        host().to = QStringLiteral("Soci");
        int delivered = 0;
        // The connection lasts as long as m_mail, which cleanup resets. After the tenth success
        // the host reports an abort, so the engine must stop before the eleventh message.
        connect(&*m_mail, &clsSendMail::SendSuccesful, this, [&] {
            if (++delivered == 10)
                host().aborted = true;
        });
        m_env->boxes.answer(vbYes);
        // Three answers: the confirmation, then the two boxes the abort produces, which are
        // compared below without the confirmation.
        m_env->boxes.answer(vbOK);
        m_env->boxes.answer(vbOK);
        SendCommand::Run(host(), *m_mail);

        QCOMPARE(m_env->boxes.texts().mid(1), (QStringList {"Invio annullato dall'utente!",
                                                            "L'invio è stato annullato dall'utente. \r\n"
                                                            "Sono state inviate 10 di 20 mail."}));
        QCOMPARE(sink.count(), 10);
        QCOMPARE(History().size(), 10);
    }

    // A run that cannot start says why, in the box and in the log, without a word of the
    // password: aiosmtpd offering STARTTLS and then AUTH LOGIN, as its options set it.
    void failedStartSaysWhy_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("why");
        // The first row leaves the certificate untrusted. The second trusts it but connects as
        // "localhost". The third passes TLS and sends a password the sink's --login does not
        // accept.
        QTest::newRow("untrusted certificate") << "127.0.0.1" << false << "s3greta!"
                                               << QStringList {"Connessione sicura (STARTTLS) non riuscita: ", "auto-firmato"};
        QTest::newRow("certificate of another host") << "localhost" << true << "s3greta!"
                                                     << QStringList {"Connessione sicura (STARTTLS) non riuscita: ", "nome"};
        QTest::newRow("login refused") << "127.0.0.1" << true << "sbagliata"
                                       << QStringList {"Il server SMTP ha rifiutato l'accesso con il nome utente e la "
                                                       "password impostati: 5.7.8 Authentication credentials invalid"};
    }
    void failedStartSaysWhy()
    {
        QFETCH(QString, server);
        QFETCH(bool, trusted);
        QFETCH(QString, password);
        QFETCH(QStringList, why);
        // The expected fragments come from Qt's Italian catalogue, so the case cannot run without
        // it.
        QVERIFY2(m_italian, "Qt's Italian catalogue (qt6-translations-l10n) is missing");
        QString error;
        TestCertificate certificate;
        QVERIFY2(certificate.make(&error), qPrintable(error));
        QTemporaryDir files;
        const QString cert = files.filePath(QStringLiteral("cert.pem")), key = files.filePath(QStringLiteral("key.pem"));
        // Writes the PEM certificate and key that the sink's --tls option reads, checking that
        // each write is complete.
        for (const auto &[path, pem] : {std::pair {cert, certificate.certificate.toPem()}, std::pair {key, certificate.key.toPem()}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(pem) == pem.size());
        }
        // Emplaced only on trusted rows, and kept until the case ends.
        std::optional<TrustedCertificate> trust;
        if (trusted)
            trust.emplace(certificate.certificate);
        SmtpSink sink({QStringLiteral("--tls"), cert, key, QStringLiteral("--login"), QStringLiteral("vendite"),
                       QStringLiteral("s3greta!")});
        QVERIFY(sink.ready);
        prepare(sink);
        // Overrides prepare's loopback address, so the "localhost" row reaches the same sink under
        // another name.
        gstrSmtpServer = server;
        gstrSmtpUser = QStringLiteral("vendite");
        gstrSmtpPassword = password;
        addListed(2, QStringLiteral("Soci"));
        host().to = QStringLiteral("Soci");
        host().authenticate = true;
        m_env->boxes.answer(vbYes);
        m_env->boxes.answer(vbOK);
        SendCommand::Run(host(), *m_mail);

        QCOMPARE(sink.count(), 0);
        QCOMPARE(m_env->boxes.texts().size(), 2);
        const QString box = m_env->boxes.texts().at(1);
        QVERIFY2(box.startsWith(QStringLiteral("Si sono verificati errori durante la spedizione. \r\n"
                                               "Sono state inviate 0 di 2 mail.\r\n")),
                 qPrintable(box));
        const QString log = LogLines(host().logFile).join(QStringLiteral("\r\n"));
        // Each fragment must appear both in the box and in the log, and the log must have
        // "ERRORE:" directly before the first fragment.
        for (const QString &part : why) {
            QVERIFY2(box.contains(part), qPrintable(box));
            QVERIFY2(log.contains(QStringLiteral("ERRORE:") + why.at(0)), qPrintable(log));
            QVERIFY2(log.contains(part), qPrintable(log));
        }
        // Neither the password nor its Base64 form, the way AUTH LOGIN sends it, may appear in the
        // log, the box or the progress status. `view` exists because the run opened the progress
        // window.
        const QString shown = log + box + host().view->status.join(u'\n');
        QVERIFY(!shown.contains(password));
        QVERIFY(!shown.contains(QString::fromLatin1(password.toLatin1().toBase64())));
        QVERIFY(History().isEmpty());
    }

    void blindCopySendDeliversOneMessage()
    {
        SmtpSink sink;
        QVERIFY(sink.ready);
        prepare(sink);
        const QStringList listed = addListed(5, QStringLiteral("Soci"));
        host().to = QStringLiteral("Soci");
        // In quick mode with a blind-copy address, a single message is expected for the whole
        // list.
        host().quick = true;
        host().bccName = QStringLiteral("Ufficio Vendite");
        host().bccEmail = QStringLiteral("vendite@example.com");
        host().body = QStringLiteral("Le nostre offerte.");
        m_env->boxes.answer(vbYes);
        SendCommand::Run(host(), *m_mail);

        QCOMPARE(m_env->boxes.texts(), QStringList {kConfirm.arg(5)});
        QCOMPARE(sink.count(), 1);
        // The blind-copy address comes first in the envelope, then the members in list order. None
        // of them appears in the message bytes, yet History still records all five.
        QCOMPARE(Envelope(sink.message(1)), QStringList {"vendite@example.com"} + listed);
        QFile raw(sink.path(1, "eml"));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        for (const QString &address : listed)
            QVERIFY(!bytes.contains(address.toLatin1()));
        QCOMPARE(History().size(), 5);
    }
};

QV_TEST(TestBulkSendInterop)
#include "tst_BulkSendInterop.moc"
