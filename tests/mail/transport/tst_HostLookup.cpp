/*
 * Tests GetIPAddress and Ping. Both trim the name they get by reference in place. GetIPAddress
 * returns an IPv4 address as text, or an empty string, and turns an empty name into this
 * computer's name. Ping writes its out-parameters only when an echo comes back; its loopback test
 * adapts to whether the system lets an unprivileged process open ICMP sockets. A BoxScript is
 * alive during each lookup, and the lookup tests expect it to collect nothing.
 */
#include "BoxScript.h"
#include "QvTest.h"
#include "mail/transport/HostLookup.h"

#include <QHostInfo>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Whether this system lets an unprivileged process open an ICMP datagram socket.
bool IcmpSocketsAllowed()
{
    // The socket is opened only to find out whether the kernel allows it, and is closed at once; a
    // negative descriptor means the request was refused.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

class TestHostLookup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void getIPAddress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("trimmed");
        QTest::addColumn<QString>("address");
        QTest::newRow("localhost") << "localhost" << "localhost" << "127.0.0.1";
        QTest::newRow("blanks around") << " localhost\t" << "localhost" << "127.0.0.1";
        // Answered without any look-up (no reverse query for the address's name).
        QTest::newRow("dotted text") << "127.0.0.2" << "127.0.0.2" << "127.0.0.2";
        // "::1" is a valid address, but it is not IPv4, so the result is empty.
        QTest::newRow("IPv6 text: no IPv4 address") << "::1" << "::1" << "";
        // A name with an empty label never resolves, and is refused before any DNS query, so
        // the test asks no server beyond this machine.
        QTest::newRow("does not resolve") << "no-such-host..invalid " << "no-such-host..invalid" << "";
        // Blanks alone trim to an empty name yet give an empty address, unlike the empty name in
        // emptyNameIsThisComputer, which becomes the host name.
        QTest::newRow("only blanks") << "   " << "" << "";
    }
    void getIPAddress()
    {
        QFETCH(QString, name);
        QFETCH(QString, trimmed);
        QFETCH(QString, address);
        BoxScript boxes;
        // The name is compared afterwards because GetIPAddress trims it in place.
        QCOMPARE(GetIPAddress(name), address);
        QCOMPARE(name, trimmed);
        QCOMPARE(boxes.boxes().size(), 0);
    }

    void emptyNameIsThisComputer()
    {
        // The empty name is replaced by the host name, and a second lookup of that name must give
        // the same address.
        QString name;
        const QString address = GetIPAddress(name);
        QCOMPARE(name, QHostInfo::localHostName());
        QVERIFY(!name.isEmpty());
        QString again = name;
        QCOMPARE(address, GetIPAddress(again));
    }

    void pingLoopback()
    {
        QString address = QStringLiteral("127.0.0.1");
        // The "keep" values show whether Ping wrote to its out-parameters.
        QString roundTrip = QStringLiteral("keep"), size = QStringLiteral("keep");
        bool match = false;
        // Ping runs before the capability probe, and its result is then held to whichever branch
        // this system allows.
        const bool answered = Ping(address, &roundTrip, &size, &match);
        if (!IcmpSocketsAllowed()) {
            // net.ipv4.ping_group_range excludes us: no echo, nothing filled.
            QCOMPARE(answered, false);
            QCOMPARE(roundTrip, QStringLiteral("keep"));
            QCOMPARE(size, QStringLiteral("keep"));
            return;
        }
        QCOMPARE(answered, true);
        QCOMPARE(address, QStringLiteral("127.0.0.1"));
        QCOMPARE(size, QStringLiteral("32 bytes"));
        bool numeric = false;
        // The round trip must be a plain number, and on loopback it is expected below 255.
        QVERIFY(roundTrip.toUInt(&numeric) < 255 && numeric);
        QCOMPARE(match, true);
    }

    void pingOfANameThatDoesNotResolve()
    {
        QString address = QStringLiteral(" no-such-host..invalid ");
        QString roundTrip = QStringLiteral("keep"), size = QStringLiteral("keep");
        // match starts true, so finding it still true proves Ping left it alone after the failed
        // lookup.
        bool match = true;
        QCOMPARE(Ping(address, &roundTrip, &size, &match), false);
        QCOMPARE(address, QStringLiteral("no-such-host..invalid"));
        QCOMPARE(roundTrip, QStringLiteral("keep"));
        QCOMPARE(size, QStringLiteral("keep"));
        QCOMPARE(match, true);
    }
};

QV_TEST(TestHostLookup)
#include "tst_HostLookup.moc"
