/*
 * Tests the MX look-up against a scripted DNS server on the loopback. Each test writes its own
 * resolv.conf into a temporary directory, points modMXQuery at that file and at the server's port,
 * and registers reply functions that the server uses for the queries it receives, in order. The
 * module keeps its paths, port, time-out and the DNS information it has read between calls, so
 * init clears that state before every test and cleanupTestCase puts the settings back for whatever
 * runs next in the process. QueryMX is exercised end to end, while the name reader, the name
 * encoder and the resolv.conf parser are fed crafted bytes and files directly.
 */
#include "QvTest.h"
#include "ScriptedDnsServer.h"
#include "mail/transport/modMXQuery.h"
#include "platform/QvError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

Q_DECLARE_METATYPE(QList<DnsMx>)

namespace {

// The text a failing call throws, empty when it does not throw.
QString failureOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const QvError &error) {
        // Any other QvError number comes back as "number N", so an error of the wrong kind shows
        // up as a mismatch instead of passing.
        return error.number() == 20000 ? error.description() : QStringLiteral("number %1").arg(error.number());
    }
    return QString();
}

// The text every malformed reply must produce.
const QString kUnreadable = QStringLiteral("Problem reading MX query reply");

} // namespace

class TestmodMXQuery : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Replaced in init for each test, and in ipv6Server by one on the IPv6 loopback.
    std::unique_ptr<ScriptedDnsServer> m_server;

    QString resolvConfPath() const { return m_dir.filePath(QStringLiteral("resolv.conf")); }

    // Truncate, so a shorter file leaves no tail of an earlier one. A failing QVERIFY here only
    // returns from this helper.
    void writeResolvConf(const QByteArray &content)
    {
        QFile file(resolvConfPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // The server on 127.0.0.1 is the computer's first DNS server (the second one, which would
    // not answer, is never asked), and its domain is `domain`.
    void useDomain(const QByteArray &domain)
    {
        writeResolvConf("nameserver 127.0.0.1\nnameserver 192.0.2.1\nsearch " + domain + " example.org\n");
    }

    // The question name of each query the server received, in the order it arrived.
    QStringList askedNames() const
    {
        QStringList names;
        for (const QByteArray &query : m_server->queries())
            names << DnsQueryName(query);
        return names;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // A fresh server per test, so scripts and recorded queries never carry over.
        m_server = std::make_unique<ScriptedDnsServer>();
        QVERIFY(m_server->isListening());
        // Drops the cached servers and domain, so this test's resolv.conf is read again.
        modMXQuery::ResetDnsInfo();
        modMXQuery::SetResolvConfPath(resolvConfPath());
        modMXQuery::SetDnsPort(m_server->port());
        modMXQuery::SetReceiveTimeoutMs(3000);
        // Each test starts without a file and writes its own.
        QFile::remove(resolvConfPath());
    }
    void cleanupTestCase()
    {
        // Put back to the path, port and time-out the rest of the process expects, since the
        // settings outlive this class.
        modMXQuery::ResetDnsInfo();
        modMXQuery::SetResolvConfPath(QStringLiteral("/etc/resolv.conf"));
        modMXQuery::SetDnsPort(53);
        modMXQuery::SetReceiveTimeoutMs(5000);
    }

    void queryDatagramIsExact()
    {
        // An empty argument makes QueryMX ask for the domain read from resolv.conf.
        useDomain("example.it");
        m_server->script([](const QByteArray &q) -> QByteArray { return DnsMxReply(q, {{10, DnsName("mx.example.it")}}); });
        QCOMPARE(modMXQuery::QueryMX(QString()), QStringLiteral("mx.example.it"));
        QCOMPARE(m_server->queries().size(), 1);
        // Compared byte for byte, header included: 12 header bytes, 12 bytes for the encoded name
        // (1+7+1+2+1) and 4 more, 28 in all.
        const QByteArray expected("\x11\xDF\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00"
                                  "\x07" "example" "\x02" "it" "\x00"
                                  "\x00\x0F\x00\x01", 28);
        QCOMPARE(m_server->queries().first(), expected);
    }

    void bestExchanger_data()
    {
        QTest::addColumn<QList<DnsMx>>("records");
        QTest::addColumn<QString>("best");
        const QByteArray a = DnsName("a.example.it"), b = DnsName("b.example.it");
        QTest::newRow("smaller later wins") << QList<DnsMx>{{10, a}, {5, b}} << "b.example.it";
        QTest::newRow("equal: first wins") << QList<DnsMx>{{10, a}, {10, b}} << "a.example.it";
        // 40000 is above 32767, so a preference read as signed would become negative and win
        // wrongly.
        QTest::newRow("40000 is larger than 10") << QList<DnsMx>{{40000, a}, {10, b}} << "b.example.it";
        QTest::newRow("10 before 40000") << QList<DnsMx>{{10, a}, {40000, b}} << "a.example.it";
        // The empty name has the lowest preference, yet it is skipped.
        QTest::newRow("empty name passed over") << QList<DnsMx>{{1, DnsName("")}, {20, b}} << "b.example.it";
        // The name is a label followed by a pointer back to the question name at offset 12.
        QTest::newRow("label and pointer to the question")
            << QList<DnsMx>{{10, QByteArray("\x04mail") + DnsPointer(12)}} << "mail.example.it";
    }
    void bestExchanger()
    {
        QFETCH(QList<DnsMx>, records);
        QFETCH(QString, best);
        useDomain("example.it");
        m_server->script([records](const QByteArray &q) -> QByteArray { return DnsMxReply(q, records); });
        QCOMPARE(modMXQuery::QueryMX(QString()), best);
    }

    void parentDomains_data()
    {
        QTest::addColumn<QByteArray>("domain");
        // Index of the query whose reply carries the MX record, or -1 when none does.
        QTest::addColumn<int>("answerAt"); // query that gets an MX record, -1 none
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("result");
        const QStringList four{"pc.office.example.it", "office.example.it", "example.it"};
        // Four labels: the leading label is dropped until two remain, so three names are asked and
        // the result is empty.
        QTest::newRow("four labels, no MX") << QByteArray("pc.office.example.it") << -1 << four << "";
        // The second query answers, so the walk stops after two names.
        QTest::newRow("four labels, MX of the parent") << QByteArray("pc.office.example.it") << 1
                                                       << four.mid(0, 2) << "mx.example.it";
        // Two labels: no parent is tried.
        QTest::newRow("two labels") << QByteArray("example.it") << -1 << QStringList{"example.it"} << "";
    }
    void parentDomains()
    {
        QFETCH(QByteArray, domain);
        QFETCH(int, answerAt);
        QFETCH(QStringList, asked);
        QFETCH(QString, result);
        useDomain(domain);
        // Three reply functions are registered; a walk that stops early leaves the rest unused.
        for (int i = 0; i < 3; ++i)
            m_server->script([i, answerAt](const QByteArray &q) -> QByteArray {
                return i == answerAt ? DnsMxReply(q, {{10, DnsName("mx.example.it")}}) : DnsMxReply(q, {});
            });
        QCOMPARE(modMXQuery::QueryMX(QString()), result);
        QCOMPARE(askedNames(), asked);
    }

    void cnameFirstGivesEmptyWithoutParent()
    {
        useDomain("office.example.it");
        // Two answers with the CNAME first: the result is empty, and the parent domain is not
        // tried, as the single query shows.
        m_server->script([](const QByteArray &q) -> QByteArray {
            return DnsReplyHeader(q, 2) + DnsQuestion(q) + DnsCnameRecord(DnsName("other.example.it"))
                   + DnsMxRecord(10, DnsName("mx.example.it"));
        });
        QCOMPARE(modMXQuery::QueryMX(QString()), QString());
        QCOMPARE(m_server->queries().size(), 1);
    }

    void otherRepliesAreIgnored()
    {
        useDomain("example.it");
        ScriptedDnsServer *server = m_server.get();
        m_server->script([server](const QByteArray &q) -> QByteArray {
            // Another ID from the server, then the right ID from another port.
            QByteArray wrongId = DnsMxReply(q, {{1, DnsName("wrong-id.example.it")}});
            // Flipping a bit of the ID makes it differ from the query's.
            wrongId[1] = char(wrongId.at(1) ^ 0x01);
            server->sendToClient(wrongId);
            QUdpSocket other;
            other.bind(QHostAddress::LocalHost, 0);
            other.writeDatagram(DnsMxReply(q, {{1, DnsName("other-port.example.it")}}),
                                server->clientAddress(), server->clientPort());
            return DnsMxReply(q, {{10, DnsName("mx.example.it")}});
        });
        QCOMPARE(modMXQuery::QueryMX(QString()), QStringLiteral("mx.example.it"));
    }

    void lookupStartedDuringTheWait()
    {
        useDomain("example.it");
        ScriptedDnsServer *server = m_server.get();
        QString inner;
        // A timer that fires while the first look-up waits starts another one; the first reply
        // comes only after that.
        m_server->script([server, &inner](const QByteArray &q) -> QByteArray {
            // Taken before the nested look-up runs, so the late reply is sent to the first
            // look-up's socket.
            const QHostAddress address = server->clientAddress();
            const quint16 port = server->clientPort();
            // Runs inside the first look-up's wait and starts a second look-up, which must finish
            // on its own reply.
            QTimer::singleShot(0, server, [=, &inner] {
                const QString failure = failureOf([&] { inner = modMXQuery::QueryMX(QStringLiteral("office.example.it")); });
                if (!failure.isEmpty())
                    inner = failure;
                // The outer reply is sent only after the nested look-up has finished.
                server->sendTo(DnsMxReply(q, {{10, DnsName("outer.example.it")}}), address, port);
            });
            // An empty return sends nothing now; the reply comes from the timer.
            return QByteArray();
        });
        // This reply function serves the second query, the nested one.
        m_server->script([](const QByteArray &q) -> QByteArray {
            return DnsMxReply(q, {{10, DnsName("inner.example.it")}});
        });
        QCOMPARE(modMXQuery::QueryMX(QString()), QStringLiteral("outer.example.it"));
        QCOMPARE(inner, QStringLiteral("inner.example.it"));
        // The nested look-up got an answer for its own name, so it asked no parent.
        QCOMPARE(askedNames(), (QStringList{"example.it", "office.example.it"}));
    }

    void ipv6Server()
    {
        m_server = std::make_unique<ScriptedDnsServer>(QHostAddress(QHostAddress::LocalHostIPv6));
        if (!m_server->isListening())
            QSKIP("no IPv6 loopback on this machine");
        // The new server listens on another port, so the port set in init must be replaced.
        modMXQuery::SetDnsPort(m_server->port());
        writeResolvConf("nameserver ::1\ndomain example.it\n");
        m_server->script([](const QByteArray &q) -> QByteArray { return DnsMxReply(q, {{10, DnsName("mx.example.it")}}); });
        QCOMPARE(modMXQuery::QueryMX(QString()), QStringLiteral("mx.example.it"));
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("resolv");
        // Appended to a reply header that announces one answer.
        QTest::addColumn<QByteArray>("reply"); // appended to a reply header of one answer
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("failure");
        const QByteArray ns = "nameserver 127.0.0.1\n";
        const QString noDns = QStringLiteral("No DNS entries found, MX Query cannot contine.");
        QTest::newRow("no nameserver") << QByteArray("domain example.it\n") << QByteArray() << false << noDns;
        // The file deleted in init is not written again, since writeResolvConf is skipped for
        // empty content.
        QTest::newRow("no resolv.conf") << QByteArray() << QByteArray() << false << noDns;
        QTest::newRow("empty domain") << ns << QByteArray() << false << "No Valid Domain Specified";
        // A domain as short as a.it is rejected.
        QTest::newRow("four characters") << ns + "domain a.it\n" << QByteArray() << false << "No Valid Domain Specified";
        QTest::newRow("silent server") << ns + "domain example.it\n" << QByteArray() << true
                                       << "Problem receiving MX query";
        // The label length says 7 but only 4 bytes follow.
        QTest::newRow("name past the end") << ns + "domain example.it\n" << QByteArray("\x07" "exam", 5) << false
                                           << kUnreadable;
        QTest::newRow("no record after the question") << ns + "domain example.it\n" << QByteArray("Q") << false
                                                      << kUnreadable;
    }
    void failures()
    {
        QFETCH(QByteArray, resolv);
        QFETCH(QByteArray, reply);
        QFETCH(bool, silent);
        QFETCH(QString, failure);
        if (!resolv.isEmpty())
            writeResolvConf(resolv);
        // A short time-out for the silent server keeps the test quick; the others wait long enough
        // for a reply.
        modMXQuery::SetReceiveTimeoutMs(silent ? 100 : 3000);
        if (!silent)
            m_server->script([reply](const QByteArray &q) -> QByteArray { return DnsReplyHeader(q, 1) + reply; });
        QCOMPARE(failureOf([] { modMXQuery::QueryMX(QString()); }), failure);
    }

    void hostileReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // A fixed 12-byte header; its answer count is read back in hostileReplies.
        const QByteArray header("\x11\xDF\x81\x80\x00\x01\x00\x01\x00\x00\x00\x00", 12);
        const QByteArray question = DnsName("example.it") + QByteArray("\x00\x0F\x00\x01", 4);
        // Offset 12 is where the question name starts, right after the header.
        const QByteArray mx = DnsPointer(12) + QByteArray("\x00\x0F\x00\x01\x00\x00\x0E\x10\x00\x05\x00\x0A", 12);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header cut") << header.left(7);
        QTest::newRow("header only") << header;
        QTest::newRow("question type cut") << header + question.left(question.size() - 1);
        QTest::newRow("label past the end") << header + QByteArray("\x3F" "abc", 4);
        QTest::newRow("pointer cut") << header + QByteArray("\xC0", 1);
        QTest::newRow("pointer to itself") << header + DnsPointer(12);
        QTest::newRow("pointer forward") << header + DnsPointer(14) + QByteArray("\x01" "a\x00", 3);
        // A pointer whose offset lies far beyond the message.
        QTest::newRow("pointer past the end") << header + DnsPointer(0x3FFF);
        // A label, then a pointer back to that label: backwards, yet a loop.
        QTest::newRow("loop through a label") << header + question + QByteArray("\x01" "a", 2)
                                                     + DnsPointer(header.size() + question.size());
        const int exchangeAt = int(header.size() + question.size() + mx.size());
        // The exchange name of the MX record loops back onto itself through a label.
        QTest::newRow("exchange loops") << header + question + mx + QByteArray("\x01" "a", 2) + DnsPointer(exchangeAt);
        QTest::newRow("reserved label form") << header + QByteArray("\x40" "a\x00", 3);
        QTest::newRow("exchange cut") << header + question + mx + QByteArray("\x02" "m", 2);
        // The header claims two answers where only one record follows.
        QTest::newRow("answer count too large") << header.left(6) + QByteArray("\x00\x02", 2) + header.mid(8)
                                                       + question + mx + DnsName("mx.example.it");
    }
    void hostileReplies()
    {
        QFETCH(QByteArray, reply);
        // The answer count is the big-endian value of bytes 6 and 7; replies shorter than 8 bytes
        // are parsed as holding one answer.
        const int answers = reply.size() >= 8 ? (quint8(reply.at(6)) << 8) | quint8(reply.at(7)) : 1;
        QCOMPARE(failureOf([&] { modMXQuery::ParseMXAnswers(reply, answers); }), kUnreadable);
    }

    void readDomainName_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("end");
        const QByteArray header(12, 'h');
        const QByteArray question = DnsName("example.it");
        // "example.it" takes 1+7+1+2+1 = 12 bytes, so the position moves from 12 to 24.
        QTest::newRow("plain") << header + question << 12 << "example.it" << 24;
        // The root name is the single zero byte, so the position moves by one.
        QTest::newRow("root") << header + QByteArray(1, 0) << 12 << "" << 13;
        // Three label bytes plus a 2-byte pointer: the position ends at 29, not where the pointer
        // leads.
        QTest::newRow("label then pointer") << header + question + "\x02mx" + DnsPointer(12) + "tail" << 24
                                            << "mx.example.it" << 29;
        QTest::newRow("pointer only") << header + question + DnsPointer(12) << 24 << "example.it" << 26;
        // Starting at 28, "b" points to 24, where "a" points to 12. The position stops after the
        // first pointer, at 32.
        QTest::newRow("chain of pointers") << header + question + "\x01" "a" + DnsPointer(12) + "\x01" "b" + DnsPointer(24)
                                           << 28 << "b.a.example.it" << 32;
        // The largest label allowed: 12 + 1 + 63 + 1 = 77.
        QTest::newRow("63-byte label") << header + "\x3F" + QByteArray(63, 'x') + QByteArray(1, 0) << 12
                                       << QString(63, u'x') << 77;
    }
    void readDomainName()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, start);
        QFETCH(QString, name);
        QFETCH(int, end);
        int position = start;
        QCOMPARE(modMXQuery::ReadDomainName(message, position), name);
        QCOMPARE(position, end);
    }

    void encodeQueryName()
    {
        // 1+2+1+7+1+2+1 = 15 bytes, with the zero byte at the end.
        QCOMPARE(modMXQuery::EncodeQueryName(QStringLiteral("mx.example.it")),
                 QByteArray("\x02mx\x07" "example\x02it\x00", 15));
        // An empty label, a 64-character label and a character outside ASCII are each refused.
        for (const QString &bad : QStringList{QStringLiteral("a..example.it"), QString(64, u'x') + QStringLiteral(".it"),
                                   QStringLiteral("caf\u20ac.it")})
            QCOMPARE(failureOf([&] { modMXQuery::EncodeQueryName(bad); }), QStringLiteral("No Valid Domain Specified"));
    }

    void resolvConf_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("servers");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("base");
        QTest::newRow("servers in order, IPv6 too")
            << QByteArray("nameserver 192.0.2.1\nnameserver 2001:db8::53\nnameserver 192.0.2.2\n")
            << QStringList{"192.0.2.1", "2001:db8::53", "192.0.2.2"} << "" << "";
        QTest::newRow("comments and blanks")
            << QByteArray("# nameserver 192.0.2.9\n; domain wrong.it\n\tnameserver\t192.0.2.1  # main\n\n"
                          "domain   office.example.it\n")
            << QStringList{"192.0.2.1"} << "office.example.it" << "example.it";
        QTest::newRow("last domain or search wins, its first entry")
            << QByteArray("domain first.example.it\nsearch a.b.example.com other.org\noptions ndots:2\n")
            << QStringList{} << "a.b.example.com" << "example.com";
        QTest::newRow("search before domain")
            << QByteArray("search a.example.com\ndomain example.it\n") << QStringList{} << "example.it" << "example.it";
        // The trailing dot is removed.
        QTest::newRow("absolute name") << QByteArray("domain example.it.\n") << QStringList{} << "example.it" << "example.it";
        // With fewer than two labels the base is the whole name.
        QTest::newRow("one label") << QByteArray("domain lan\n") << QStringList{} << "lan" << "lan";
    }
    void resolvConf()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, servers);
        QFETCH(QString, domain);
        QFETCH(QString, base);
        writeResolvConf(content);
        modMXQuery::LoadDNSInfo();
        QCOMPARE(modMXQuery::DnsServers(), servers);
        QCOMPARE(modMXQuery::OwnDomain(), domain);
        QCOMPARE(modMXQuery::BaseDomain(), base);
    }

    void serversAreReadOnce()
    {
        useDomain("example.it");
        m_server->script([](const QByteArray &q) -> QByteArray { return DnsMxReply(q, {{10, DnsName("mx.example.it")}}); });
        QCOMPARE(modMXQuery::QueryMX(QString()), QStringLiteral("mx.example.it"));
        writeResolvConf("nameserver 192.0.2.1\ndomain other.it\n");
        m_server->script([](const QByteArray &q) -> QByteArray { return DnsMxReply(q, {{10, DnsName("mx2.example.it")}}); });
        QCOMPARE(modMXQuery::QueryMX(QString()), QStringLiteral("mx2.example.it"));
        QCOMPARE(askedNames(), (QStringList{"example.it", "example.it"}));
    }

    void serverAddress()
    {
        QCOMPARE(modMXQuery::GetServerAddress(QStringLiteral("192.0.2.1")), QHostAddress(QStringLiteral("192.0.2.1")));
        QCOMPARE(modMXQuery::GetServerAddress(QStringLiteral("::1")), QHostAddress(QHostAddress::LocalHostIPv6));
        // A name that cannot be resolved gives a null address rather than an error.
        QVERIFY(modMXQuery::GetServerAddress(QStringLiteral("no-such-host..invalid")).isNull());
    }
};

QV_TEST(TestmodMXQuery)
#include "tst_modMXQuery.moc"
