/*
 * Table-driven checks of IsValidEmailAddress and IsIPAddress, plus a check on the shape of the
 * text that TopLevelDomainText returns. The rows record the functions' present results, lenient
 * ones included: an empty local part, a trailing dot, blanks around the domain, and last labels
 * such as "om" or "INT IN" that occur only as pieces of the domain text. The local part is never
 * examined. A change to either function or to the domain text shows up as a failing row here.
 */
#include "QvTest.h"
#include "mail/transport/EmailAddressCheck.h"

#include <QRegularExpression>

class TestEmailAddressCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isValidEmailAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ordinary") << "mario.rossi@example.it" << true;
        QTest::newRow("generic name") << "info@shop.museum" << true;
        QTest::newRow("three labels") << "a@mail.example.co.uk" << true;
        QTest::newRow("two @") << "a@b@example.it" << false;
        QTest::newRow("no @") << "mario.example.it" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one label") << "mario@localhost" << false;
        // A three-letter label that is absent from the text is refused, whereas "museum" and
        // "travel" are accepted.
        QTest::newRow("unlisted three letters") << "mario@example.xyz" << false;
        QTest::newRow("nothing before @") << "@example.com" << true;
        QTest::newRow("ends with a dot") << "mario@example.com." << true;
        QTest::newRow("one listed letter") << "mario@example.m" << true;
        QTest::newRow("piece of a name") << "mario@example.om" << true;
        QTest::newRow("blanks around the domain") << "mario@  example.com " << true;
        QTest::newRow("lower case") << "mario@example.travel" << true;
        QTest::newRow("label with a blank found in the text") << "a@example.INT IN" << true;
        QTest::newRow("local part unchecked") << "a b<>\"@example.com" << true;
        // In an address, dotted numbers below 240 pass as the first part and 240 fails, as in
        // isIPAddress below.
        QTest::newRow("IPv4 239") << "a@239.255.255.255" << true;
        QTest::newRow("IPv4 zeros") << "a@0.0.0.0" << true;
        QTest::newRow("IPv4 240") << "a@240.1.1.1" << false;
        QTest::newRow("IPv4 part 256") << "a@10.0.0.256" << false;
        // Blanks around a dotted address are accepted, just as blanks around a name are.
        QTest::newRow("IPv4 with blanks") << "a@ 10.0.0.1 " << true;
        QTest::newRow("three numbers") << "a@10.0.1" << false;
    }
    void isValidEmailAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(IsValidEmailAddress(address), valid);
    }

    // IsIPAddress takes bare text and accepts exactly four parts of digits only, each at most 255,
    // with the first below 240; leading zeros are accepted.
    void isIPAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("limits") << "239.255.255.255" << true;
        QTest::newRow("leading zeros") << "010.001.0.1" << true;
        QTest::newRow("first 240") << "240.0.0.1" << false;
        QTest::newRow("other 256") << "1.256.0.1" << false;
        QTest::newRow("five parts") << "1.2.3.4.5" << false;
        QTest::newRow("three parts") << "1.2.3" << false;
        QTest::newRow("empty part") << "1..3.4" << false;
        QTest::newRow("letters") << "a.b.c.d" << false;
        QTest::newRow("sign") << "1.2.3.-4" << false;
        // A part too large for any integer type must be refused, not wrapped round to a small
        // number.
        QTest::newRow("huge") << "1.2.3.99999999999999999999" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isIPAddress()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsIPAddress(text), valid);
    }

    void topLevelDomainTextHasItsLayout()
    {
        const QString &text = TopLevelDomainText();
        // The total length pins the whole list, so adding or removing any entry changes it.
        QCOMPARE(text.size(), 1114);
        QVERIFY(text.startsWith(QLatin1String("AERO ARPA ASIA BIZ CAT COM COOP EDU GOV INFO INT JOBS MIL MOBI "
                                              "MUSEUM NAME NET ORG PRO TEL TRAVEL  AC  AD ")));
        QVERIFY(text.endsWith(QLatin1String("  YU  ZA  ZM  ZW ")));
        QVERIFY(text.contains(QLatin1String("  IM  INT IN  IO  ")));
        // This pair of adjacent "CO" entries occurs exactly once in the text.
        QCOMPARE(text.count(QLatin1String("  CO  CO  ")), 1);
        // Every two-letter code stands after two blanks, "IN" alone after one.
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("  [A-Z]{2}(?= )"))), 252);
    }
};

QV_TEST(TestEmailAddressCheck)
#include "tst_EmailAddressCheck.moc"
