// The properties of the SMTP client: defaults, every setter's check and text, the list
// cleaning, the envelope-address refusals and the per-user persistent settings.
#include "QvTest.h"
#include "SmtpClientFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace {
// The refusal texts that PendingErrors() is compared against, one per checked property. The
// comparisons are exact, so the wording here must match clsSendMail's wording character for
// character.
const QString kRecipient = QStringLiteral("Indirizzo email destinatario mancante o non valido");
const QString kCc = QStringLiteral("Invalid Cc: Recipient E-mail Address");
const QString kBcc = QStringLiteral("Invalid Bcc: Recipient E-mail Address");
const QString kSender = QStringLiteral("Missing or Invalid Sender E-mail Address");
const QString kAttachment = QStringLiteral("Il file indicato come allegato non esiste");
const QString kHost = QStringLiteral("Nome Host non valido o mancante");
const QString kPort = QStringLiteral("Porta remota non valida");

using Setter = void (clsSendMail::*)(const QString &);
using Getter = QString (clsSendMail::*)() const;

// Bundles one address property as a setter pointer, a getter pointer and its own refusal text.
// This lets a single data-driven test drive the recipient, Cc, Bcc and sender properties the same
// way.
struct AddressProperty
{
    Setter set;
    Getter get;
    QString error;
};

// Maps the "property" column of addressLists_data to its setter, getter and text. A name that
// matches none of the three lists falls through to the sender, which is how the "from" rows reach
// setFrom and from().
AddressProperty addressProperty(const QString &name)
{
    if (name == u"Recipient")
        return {&clsSendMail::setRecipient, &clsSendMail::Recipient, kRecipient};
    if (name == u"CcRecipient")
        return {&clsSendMail::setCcRecipient, &clsSendMail::CcRecipient, kCc};
    if (name == u"BccRecipient")
        return {&clsSendMail::setBccRecipient, &clsSendMail::BccRecipient, kBcc};
    return {&clsSendMail::setFrom, &clsSendMail::from, kSender};
}
} // namespace

// Checks clsSendMail's properties one object at a time, with no network involved. Settings tests
// go through TestSettingsStore, which every test function starts with empty.
class TestclsSendMailProperties : public QObject
{
    Q_OBJECT

    std::optional<TestSettingsStore> m_store;

private Q_SLOTS:
    // The store is created once for the whole run. init() empties it before each test function, so
    // a switch or key written by one test never changes what the next test's new object reads at
    // creation.
    void initTestCase() { m_store.emplace(); }
    void init() { TestSettingsStore::clear(); }

    // These are the values an object takes when the store holds nothing. The range tests fall back
    // to the same numbers: port 25, retry 5, connect timeout 10 and message timeout 60.
    void defaults()
    {
        clsSendMail mail;
        QCOMPARE(mail.SMTPPort(), 25);
        QCOMPARE(mail.SMTPHostValidation(), 3);
        QCOMPARE(mail.EmailAddressValidation(), 1);
        QCOMPARE(mail.ConnectTimeout(), 10);
        QCOMPARE(mail.MessageTimeout(), 60);
        QCOMPARE(mail.ConnectRetry(), 5);
        QCOMPARE(mail.EncodeType(), 0);
        QCOMPARE(mail.Priority(), 3);
        QCOMPARE(mail.Delimiter(), QStringLiteral(";"));
        QVERIFY(!mail.AsHTML() && !mail.UseAuthentication() && !mail.PersistentSettings() && !mail.Receipt());
        QVERIFY(mail.SMTPHost().isEmpty() && mail.from().isEmpty() && mail.Recipient().isEmpty());
        QVERIFY(mail.PendingErrors().isEmpty());
        // The stop flag starts down. The send tests show it raised after a failed or stopped
        // message.
        QVERIFY(!mail.pbExitImmediately);
    }

    // Each address list (and the sender) is split at the delimiter, cleaned, stored whatever
    // the check finds, and checked piece by piece with its own text.
    void addressLists_data()
    {
        // Each row names the property, the check level it runs under, the value passed in, the
        // value read back and whether exactly one refusal text is expected.
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("validation");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("two good") << "Recipient" << 1 << "a@b.com;c@d.it" << "a@b.com;c@d.it" << false;
        QTest::newRow("second refused") << "Recipient" << 1 << "a@b.com;nobody" << "a@b.com;nobody" << true;
        QTest::newRow("blanks and TAB cleaned") << "Recipient" << 1 << " a@b.com ;c@d.it\t" << "a@b.com;c@d.it"
                                                << false;
        QTest::newRow("CR LF pair cleaned, still refused") << "CcRecipient" << 1 << "a@b.\r\ncom" << "a@b.com"
                                                          << true;
        // At level 0 an empty piece between two delimiters stays in the stored list and draws no
        // text.
        QTest::newRow("empty item kept") << "CcRecipient" << 0 << "a@b.com;;c@d.it" << "a@b.com;;c@d.it" << false;
        // An empty list is accepted at level 1: nothing is stored and no refusal text is queued.
        QTest::newRow("empty") << "Recipient" << 1 << "" << "" << false;
        QTest::newRow("two @") << "BccRecipient" << 1 << "a@b@c.com" << "a@b@c.com" << true;
        // At level 0 even a value with no "@" is stored without a refusal.
        QTest::newRow("checks off") << "BccRecipient" << 0 << "nobody" << "nobody" << false;
        // The sender is trimmed at both ends like a list piece.
        QTest::newRow("sender trimmed") << "from" << 1 << "  me@example.com " << "me@example.com" << false;
        QTest::newRow("sender refused") << "from" << 1 << "me" << "me" << true;
        // Whatever the check level, an address that could end an SMTP command is refused.
        QTest::newRow("sender with CR LF") << "from" << 0 << "me@example.com\r\nRCPT TO:<x@y.com>"
                                           << "me@example.com\r\nRCPT TO:<x@y.com>" << true;
        QTest::newRow("recipient with <") << "Recipient" << 0 << "a@b.com> NOTIFY=NEVER"
                                          << "a@b.com> NOTIFY=NEVER" << true;
        // A lone LF or a lone CR stays in the stored value, unlike a CR LF pair, and the value is
        // refused.
        QTest::newRow("recipient with LF") << "Recipient" << 1 << "a@b.com\nDATA" << "a@b.com\nDATA" << true;
        QTest::newRow("Cc with <") << "CcRecipient" << 0 << "<a@b.com" << "<a@b.com" << true;
        QTest::newRow("Cc with CR") << "CcRecipient" << 1 << "a@b.com\r" << "a@b.com\r" << true;
        QTest::newRow("Bcc with >") << "BccRecipient" << 0 << "a@b.com>" << "a@b.com>" << true;
        QTest::newRow("Bcc with CR LF") << "BccRecipient" << 1 << "a@b.com\r\nQUIT" << "a@b.comQUIT" << true;
    }
    // Calls the property's setter through its member pointer and reads the value back through the
    // getter. A refused value is stored anyway and adds exactly one text, the one that belongs to
    // that property.
    void addressLists()
    {
        QFETCH(QString, property);
        QFETCH(int, validation);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        clsSendMail mail;
        mail.setEmailAddressValidation(validation);
        const AddressProperty p = addressProperty(property);
        (mail.*p.set)(value);
        QCOMPARE((mail.*p.get)(), stored);
        QCOMPARE(mail.PendingErrors(), refused ? QStringList {p.error} : QStringList());

        // A good value afterwards takes the text away again.
        (mail.*p.set)(QStringLiteral("ok@example.com"));
        QVERIFY(mail.PendingErrors().isEmpty());
    }

    // Display names are cleaned piece by piece like addresses. Blanks, TAB and the CR LF pair are
    // dropped, and a trailing empty piece is kept, so three pieces become two names and an empty
    // end. Display names are never checked, so no text is ever queued.
    void displayNamesCleaned()
    {
        clsSendMail mail;
        mail.setRecipientDisplayName(QStringLiteral(" Anna Rossi ;\tBruno\r\n;"));
        QCOMPARE(mail.RecipientDisplayName(), QStringLiteral("Anna Rossi;Bruno;"));
        mail.setCcDisplayName(QString());
        QCOMPARE(mail.CcDisplayName(), QString());
        QVERIFY(mail.PendingErrors().isEmpty());
    }

    void delimiterKeepsFirstCharacter()
    {
        clsSendMail mail;
        // Only the first character of the delimiter is kept, so "x," is stored as "x".
        mail.setDelimiter(QStringLiteral("x,"));
        QCOMPARE(mail.Delimiter(), QStringLiteral("x"));
        // Split without regard to case, joined with the delimiter itself.
        mail.setRecipient(QStringLiteral("a@b.comXc@d.itxe@f.org"));
        QCOMPARE(mail.Recipient(), QStringLiteral("a@b.comxc@d.itxe@f.org"));
        QVERIFY(mail.PendingErrors().isEmpty());
    }

    // Each row gives a property, the value passed, the value read back and the exact pending list
    // expected. A value out of range leaves the creation default in place.
    void numbersInRange_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("pending");
        // Port 0 and port 70000 both leave 25 in place and queue the port text. Port 65535 is
        // stored.
        QTest::newRow("port 0") << "SMTPPort" << 0 << 25 << QStringList {kPort};
        QTest::newRow("port 70000") << "SMTPPort" << 70000 << 25 << QStringList {kPort};
        QTest::newRow("port 65535") << "SMTPPort" << 65535 << 65535 << QStringList();
        // A retry count of 0 or 21 leaves 5 in place and queues no text. A count of 20 is stored.
        QTest::newRow("retry 0") << "ConnectRetry" << 0 << 5 << QStringList();
        QTest::newRow("retry 21") << "ConnectRetry" << 21 << 5 << QStringList();
        QTest::newRow("retry 20") << "ConnectRetry" << 20 << 20 << QStringList();
        // A connect timeout of 0 or 121 leaves 10 in place without a text. A timeout of 120 is
        // stored.
        QTest::newRow("timeout 0") << "ConnectTimeout" << 0 << 10 << QStringList();
        QTest::newRow("timeout 121") << "ConnectTimeout" << 121 << 10 << QStringList();
        QTest::newRow("timeout 120") << "ConnectTimeout" << 120 << 120 << QStringList();
        // A negative message timeout is stored as its magnitude, so -30 becomes 30. Zero is kept
        // as given.
        QTest::newRow("message timeout -30") << "MessageTimeout" << -30 << 30 << QStringList();
        QTest::newRow("message timeout 0") << "MessageTimeout" << 0 << 0 << QStringList();
        // Priority and encode type are stored as passed in these rows.
        QTest::newRow("priority 2") << "Priority" << 2 << 2 << QStringList();
        QTest::newRow("encode type 7") << "EncodeType" << 7 << 7 << QStringList();
    }
    void numbersInRange()
    {
        QFETCH(QString, property);
        QFETCH(int, value);
        QFETCH(int, stored);
        QFETCH(QStringList, pending);
        clsSendMail mail;
        // Pairs each numeric property's setter with its getter. Every property named in a data row
        // must be a key here, because an unknown name yields an empty pair.
        const QHash<QString, std::pair<void (clsSendMail::*)(int), int (clsSendMail::*)() const>> numbers {
            {QStringLiteral("SMTPPort"), {&clsSendMail::setSMTPPort, &clsSendMail::SMTPPort}},
            {QStringLiteral("ConnectRetry"), {&clsSendMail::setConnectRetry, &clsSendMail::ConnectRetry}},
            {QStringLiteral("ConnectTimeout"), {&clsSendMail::setConnectTimeout, &clsSendMail::ConnectTimeout}},
            {QStringLiteral("MessageTimeout"), {&clsSendMail::setMessageTimeout, &clsSendMail::MessageTimeout}},
            {QStringLiteral("Priority"), {&clsSendMail::setPriority, &clsSendMail::Priority}},
            {QStringLiteral("EncodeType"), {&clsSendMail::setEncodeType, &clsSendMail::EncodeType}},
        };
        const auto [set, get] = numbers.value(property);
        (mail.*set)(value);
        QCOMPARE((mail.*get)(), stored);
        QCOMPARE(mail.PendingErrors(), pending);
    }

    // A refused port queues the port text, and a later accepted port removes it again; the pending
    // list ends empty.
    void portAcceptedRemovesText()
    {
        clsSendMail mail;
        mail.setSMTPPort(0);
        mail.setSMTPPort(587);
        QCOMPARE(mail.SMTPPort(), 587);
        QVERIFY(mail.PendingErrors().isEmpty());
    }

    void contentBase_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("host and folder") << "www.example.com\\img" << "http://www.example.com/img/";
        QTest::newRow("already a base") << "http://www.example.com/" << "http://www.example.com/";
        QTest::newRow("upper-case scheme") << "HTTP://x.it" << "HTTP://x.it/";
        QTest::newRow("empty") << "" << "";
    }
    void contentBase()
    {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        clsSendMail mail;
        mail.setContentBase(value);
        QCOMPARE(mail.ContentBase(), stored);
    }

    // Host checks by level; a refused host keeps the previous one.
    void smtpHost_data()
    {
        // The host is checked at the given level. A refused host leaves the earlier one stored and
        // queues the host text.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        // An empty host is accepted at levels 1, 2 and 3 with no text.
        QTest::newRow("empty, level 3") << 3 << "" << "" << false;
        QTest::newRow("empty, level 1") << 1 << "" << "" << false;
        QTest::newRow("empty, level 2") << 2 << "" << "" << false;
        // Blanks around an address are trimmed, and the address passes level 3.
        QTest::newRow("address, level 3") << 3 << " 127.0.0.1 " << "127.0.0.1" << false;
        QTest::newRow("known domain, level 1") << 1 << "smtp.example.com" << "smtp.example.com" << false;
        // At level 1 a name with a single label is refused, and the seeded host stays.
        QTest::newRow("single label, level 1") << 1 << "mailhost" << "previous.example.com" << true;
        QTest::newRow("anything, level 0") << 0 << "whatever" << "whatever" << false;
    }
    // Seeds a host at level 0 so that it goes in unchecked, then switches to the row's level
    // before setting the new value.
    void smtpHost()
    {
        QFETCH(int, level);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        clsSendMail mail;
        mail.setSMTPHostValidation(0);
        mail.setSMTPHost(QStringLiteral("previous.example.com"));
        mail.setSMTPHostValidation(level);
        mail.setSMTPHost(value);
        QCOMPARE(mail.SMTPHost(), stored);
        QCOMPARE(mail.PendingErrors(), refused ? QStringList {kHost} : QStringList());
    }

    // A new level checks the host again.
    void hostValidationChecksAgain()
    {
        // Setting a new level runs the check again on the host already stored. The host stays in
        // place, but the text is queued.
        clsSendMail mail;
        mail.setSMTPHostValidation(0);
        mail.setSMTPHost(QStringLiteral("mailhost"));
        mail.setSMTPHostValidation(1);
        QCOMPARE(mail.SMTPHost(), QStringLiteral("mailhost"));
        QCOMPARE(mail.PendingErrors(), QStringList {kHost});
    }

    // A list that names a missing file is stored whole and draws one attachment text. The file
    // written here exists, so it alone passes.
    void attachments()
    {
        QTemporaryDir dir;
        const QString present = dir.filePath(QStringLiteral("offerta.pdf"));
        QFile file(present);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("12345");
        file.close();
        const QString missing = dir.filePath(QStringLiteral("manca.pdf"));
        clsSendMail mail;
        mail.setAttachment(present + u';' + missing);
        QCOMPARE(mail.Attachment(), present + u';' + missing);
        QCOMPARE(mail.PendingErrors(), QStringList {kAttachment});
        // A folder is no file either.
        mail.setAttachment(dir.path());
        QCOMPARE(mail.PendingErrors(), QStringList {kAttachment});
        mail.setAttachment(present);
        QVERIFY(mail.PendingErrors().isEmpty());
        // An empty attachment list clears both the stored value and the text.
        mail.setAttachment(QString());
        QCOMPARE(mail.Attachment(), QString());
        QVERIFY(mail.PendingErrors().isEmpty());
    }

    // Calls IsValidEmailAddress directly, so no check level is involved.
    void emailAddressCheck_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "anna@example.com" << true;
        QTest::newRow("nothing before @") << "@example.it" << true;
        QTest::newRow("blanks around the domain") << "a@ example.com " << true;
        QTest::newRow("domain ends with a dot") << "a@example." << true;
        QTest::newRow("two @") << "a@b@example.com" << false;
        // A domain's final label must be a listed one. A single label and the label "xyz" are both
        // refused.
        QTest::newRow("one label") << "a@localhost" << false;
        QTest::newRow("unlisted label") << "a@example.xyz" << false;
        // An IPv4 domain with first octet 192 passes, while one starting at 240 is refused.
        QTest::newRow("IPv4") << "a@192.168.1.239" << true;
        QTest::newRow("IPv4 from 240") << "a@240.1.1.1" << false;
    }
    void emailAddressCheck()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        clsSendMail mail;
        QCOMPARE(mail.IsValidEmailAddress(address), valid);
    }

    // The type comes from the file name's extension. A dot that appears only in a folder name
    // counts for nothing, and any such file falls back to application/octet-stream.
    void contentType_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        QTest::newRow("known extension") << "/tmp/offerta.pdf" << "application/pdf";
        QTest::newRow("dot only in a folder") << "/tmp/cartella.vecchia/leggimi" << "application/octet-stream";
        QTest::newRow("no dot") << "leggimi" << "application/octet-stream";
    }
    void contentType()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        clsSendMail mail;
        QCOMPARE(mail.GetContentType(file), type);
    }

    // Each key the object reads at creation, with the switch on; a missing key or a text that is
    // no number gives the creation default; with the switch "0" nothing is taken.
    void settingsReadAtCreation_data()
    {
        // One key per row. The switch value decides whether anything is read at all, and
        // "expected" is compared after wrapping the getter's result in a QVariant.
        QTest::addColumn<QString>("switchValue");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");   // null: the key is not in the store
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");
        // "-1" is the value that turns persistence on. Row "switch 1" shows that "1" does as well.
        const QString on = QStringLiteral("-1");
        QTest::newRow("From, trimmed") << on << "From" << " io@example.com " << "from" << QVariant("io@example.com");
        QTest::newRow("From missing") << on << "From" << QString() << "from" << QVariant(QString());
        QTest::newRow("FromDisplayName") << on << "FromDisplayName" << " Anna " << "FromDisplayName" << QVariant("Anna");
        // A host read from the store is taken without the host check, even at the default level 3.
        QTest::newRow("RemoteHost, unchecked") << on << "RemoteHost" << "no such host" << "SMTPHost"
                                               << QVariant("no such host");
        QTest::newRow("RemotePort") << on << "RemotePort" << "2525" << "SMTPPort" << QVariant(2525);
        QTest::newRow("RemotePort missing") << on << "RemotePort" << QString() << "SMTPPort" << QVariant(25);
        // Text that is not a number gives the creation default, here port 25.
        QTest::newRow("RemotePort not a number") << on << "RemotePort" << "abc" << "SMTPPort" << QVariant(25);
        QTest::newRow("SMTPHostValidation") << on << "SMTPHostValidation" << "1" << "SMTPHostValidation" << QVariant(1);
        QTest::newRow("SMTPHostValidation missing") << on << "SMTPHostValidation" << QString() << "SMTPHostValidation"
                                                    << QVariant(3);
        QTest::newRow("EmailValidation") << on << "EmailValidation" << "0" << "EmailAddressValidation" << QVariant(0);
        QTest::newRow("EmailValidation missing") << on << "EmailValidation" << QString() << "EmailAddressValidation"
                                                 << QVariant(1);
        QTest::newRow("ConnectTimeout") << on << "ConnectTimeout" << "7" << "ConnectTimeout" << QVariant(7);
        QTest::newRow("ConnectTimeout missing") << on << "ConnectTimeout" << QString() << "ConnectTimeout" << QVariant(10);
        QTest::newRow("MessageTimeout") << on << "MessageTimeout" << "30" << "MessageTimeout" << QVariant(30);
        QTest::newRow("MessageTimeout missing") << on << "MessageTimeout" << QString() << "MessageTimeout" << QVariant(60);
        QTest::newRow("ConnectRetry") << on << "ConnectRetry" << "2" << "ConnectRetry" << QVariant(2);
        QTest::newRow("ConnectRetry missing") << on << "ConnectRetry" << QString() << "ConnectRetry" << QVariant(5);
        QTest::newRow("EncodeType") << on << "EncodeType" << "1" << "EncodeType" << QVariant(1);
        QTest::newRow("EncodeType missing") << on << "EncodeType" << QString() << "EncodeType" << QVariant(0);
        QTest::newRow("Username") << on << "Username" << "anna" << "Username" << QVariant("anna");
        // "-1" reads as true and "0" as false. A missing key gives the creation default, false.
        QTest::newRow("UseAuthentication -1") << on << "UseAuthentication" << "-1" << "UseAuthentication" << QVariant(true);
        QTest::newRow("UseAuthentication 0") << on << "UseAuthentication" << "0" << "UseAuthentication" << QVariant(false);
        QTest::newRow("UseAuthentication missing") << on << "UseAuthentication" << QString() << "UseAuthentication"
                                                   << QVariant(false);
        // With the switch at "0", a stored port of 2525 is ignored and the port stays at 25.
        QTest::newRow("switch 0") << "0" << "RemotePort" << "2525" << "SMTPPort" << QVariant(25);
        QTest::newRow("switch 1") << "1" << "RemotePort" << "2525" << "SMTPPort" << QVariant(2525);
    }
    void settingsReadAtCreation()
    {
        QFETCH(QString, switchValue);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        {
            auto store = TestSettingsStore::open();
            store->setValue(QStringLiteral("PersistentSettings"), switchValue);
            // A null "stored" means the key is never written. This is how the "missing" rows get
            // the creation default.
            if (!stored.isNull())
                store->setValue(key, stored);
        }
        clsSendMail mail;
        // Any switch text other than "0" turns the property on.
        QCOMPARE(mail.PersistentSettings(), switchValue != u"0");
        // Wraps each getter so that strings, ints and bools all compare with the QVariant from the
        // data row.
        const QHash<QString, std::function<QVariant(const clsSendMail &)>> read {
            {QStringLiteral("from"), [](const clsSendMail &m) { return QVariant(m.from()); }},
            {QStringLiteral("FromDisplayName"), [](const clsSendMail &m) { return QVariant(m.FromDisplayName()); }},
            {QStringLiteral("SMTPHost"), [](const clsSendMail &m) { return QVariant(m.SMTPHost()); }},
            {QStringLiteral("SMTPPort"), [](const clsSendMail &m) { return QVariant(m.SMTPPort()); }},
            {QStringLiteral("SMTPHostValidation"), [](const clsSendMail &m) { return QVariant(m.SMTPHostValidation()); }},
            {QStringLiteral("EmailAddressValidation"),
             [](const clsSendMail &m) { return QVariant(m.EmailAddressValidation()); }},
            {QStringLiteral("ConnectTimeout"), [](const clsSendMail &m) { return QVariant(m.ConnectTimeout()); }},
            {QStringLiteral("MessageTimeout"), [](const clsSendMail &m) { return QVariant(m.MessageTimeout()); }},
            {QStringLiteral("ConnectRetry"), [](const clsSendMail &m) { return QVariant(m.ConnectRetry()); }},
            {QStringLiteral("EncodeType"), [](const clsSendMail &m) { return QVariant(m.EncodeType()); }},
            {QStringLiteral("Username"), [](const clsSendMail &m) { return QVariant(m.Username()); }},
            {QStringLiteral("UseAuthentication"), [](const clsSendMail &m) { return QVariant(m.UseAuthentication()); }},
        };
        QVERIFY(read.contains(property));
        QCOMPARE(read.value(property)(mail), expected);
        // Reading settings at creation never queues a refusal text, not even for an unchecked
        // host.
        QVERIFY(mail.PendingErrors().isEmpty());
    }

    // With the switch in the store, a new object takes its settings from there; the persisted
    // setters write their keys, Booleans as "-1" and "0".
    void persistentSettingsOn()
    {
        {
            // Writes the switch plus several keys. MessageTimeout is left out and EncodeType holds
            // text that is not a number.
            auto store = TestSettingsStore::open();
            store->setValue(QStringLiteral("PersistentSettings"), QStringLiteral("-1"));
            store->setValue(QStringLiteral("From"), QStringLiteral(" me@example.com"));
            store->setValue(QStringLiteral("RemoteHost"), QStringLiteral("unchecked host"));
            store->setValue(QStringLiteral("RemotePort"), QStringLiteral("2525"));
            store->setValue(QStringLiteral("ConnectTimeout"), QStringLiteral("7"));
            store->setValue(QStringLiteral("UseAuthentication"), QStringLiteral("-1"));
            store->setValue(QStringLiteral("Username"), QStringLiteral("anna"));
            store->setValue(QStringLiteral("EncodeType"), QStringLiteral("not a number"));
        }
        clsSendMail mail;
        QVERIFY(mail.PersistentSettings());
        // The stored sender is trimmed on reading, as setFrom would trim it.
        QCOMPARE(mail.from(), QStringLiteral("me@example.com"));
        QCOMPARE(mail.SMTPHost(), QStringLiteral("unchecked host"));
        QCOMPARE(mail.SMTPPort(), 2525);
        QCOMPARE(mail.ConnectTimeout(), 7);
        // The key that is missing, and the one that is not a number, fall back to 60 and 0.
        QCOMPARE(mail.MessageTimeout(), 60);
        QCOMPARE(mail.EncodeType(), 0);
        QVERIFY(mail.UseAuthentication());
        QCOMPARE(mail.Username(), QStringLiteral("anna"));

        // With persistence on, each of these setters writes its key as text carrying the value
        // passed in.
        mail.setUseAuthentication(false);
        mail.setConnectRetry(99);
        mail.setFromDisplayName(QStringLiteral(" Anna "));
        mail.setMessageTimeout(-5);
        mail.setSMTPPort(587);
        mail.setPassword(QStringLiteral("secret"));
        auto store = TestSettingsStore::open();
        // A Boolean is written as "0" for false, matching the "-1" read for true.
        QCOMPARE(store->value(QStringLiteral("UseAuthentication")).toString(), QStringLiteral("0"));
        QCOMPARE(store->value(QStringLiteral("ConnectRetry")).toString(), QStringLiteral("99"));
        QCOMPARE(mail.ConnectRetry(), 5);
        // The display name is written untrimmed, exactly as passed.
        QCOMPARE(store->value(QStringLiteral("FromDisplayName")).toString(), QStringLiteral(" Anna "));
        QCOMPARE(store->value(QStringLiteral("MessageTimeout")).toString(), QStringLiteral("-5"));
        QCOMPARE(store->value(QStringLiteral("RemotePort")).toString(), QStringLiteral("587"));
        // No key whose name contains "password", in any case, is written by setPassword.
        QVERIFY(!store->allKeys().contains(QStringLiteral("password"), Qt::CaseInsensitive));
    }

    // Without the switch nothing is read or written, until the property turns it on.
    void persistentSettingsOff()
    {
        // The key is present, but the switch is absent, so creation does not read it.
        TestSettingsStore::open()->setValue(QStringLiteral("RemotePort"), QStringLiteral("2525"));
        clsSendMail mail;
        QCOMPARE(mail.SMTPPort(), 25);
        mail.setUsername(QStringLiteral("anna"));
        // With the switch off, a setter writes nothing to the store.
        QVERIFY(!TestSettingsStore::open()->contains(QStringLiteral("Username")));

        // Turning the property on writes the switch as "-1", and from then on setters write their
        // keys.
        mail.setPersistentSettings(true);
        QCOMPARE(TestSettingsStore::open()->value(QStringLiteral("PersistentSettings")).toString(), QStringLiteral("-1"));
        mail.setUsername(QStringLiteral("bruno"));
        QCOMPARE(TestSettingsStore::open()->value(QStringLiteral("Username")).toString(), QStringLiteral("bruno"));
        // Off again: nothing more is written, and the switch in the store stays as it was.
        mail.setPersistentSettings(false);
        mail.setUsername(QStringLiteral("carla"));
        QCOMPARE(TestSettingsStore::open()->value(QStringLiteral("Username")).toString(), QStringLiteral("bruno"));
        QCOMPARE(TestSettingsStore::open()->value(QStringLiteral("PersistentSettings")).toString(), QStringLiteral("-1"));
    }
};

QV_TEST(TestclsSendMailProperties)
#include "tst_clsSendMailProperties.moc"
