// The five merge fields: every field in one pass, any letter case, values escaped in HTML, and
// the contact data read fresh for every recipient.
#include "QvTest.h"
#include "SendFixture.h"
#include "mail/compose/MergeFields.h"

using namespace SendTest;

// Apply is checked against fixed recipient data, Contains on sample bodies, and GetRecipientData
// against a contact added to a test archive.
class TestMergeFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void apply_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("expected");
        // %EMAIL% takes the address argument; the first name "%NOME%" is inserted literally and
        // the company stays raw in plain text.
        QTest::newRow("all five") << "%EMAIL% %NOME% %COGNOME% %RAGIONESOCIALE% %TITOLO%" << false
                                  << "a@x.it %NOME% Dell'Orto <b>&Co</b> Dott.";
        QTest::newRow("lower and mixed case") << "Caro %nome%, %Cognome%" << false << "Caro %NOME%, Dell'Orto";
        // %nome% yields "%NOME%" right before %TITOLO%; the inserted text is not scanned again, so
        // only the title is then replaced.
        QTest::newRow("value holding a field stays") << "%nome%%TITOLO%" << false << "%NOME%Dott.";
        // In HTML mode only the values are escaped, the apostrophe as &#39;, while the body's own
        // tags stay.
        QTest::newRow("html escapes values only") << "<p>%RAGIONESOCIALE% %cognome%</p>" << true
                                                  << "<p>&lt;b&gt;&amp;Co&lt;/b&gt; Dell&#39;Orto</p>";
        // Only a complete field name between two percent signs matches.
        QTest::newRow("half field, stray percent") << "100% %NOM% %EMAIL" << false << "100% %NOM% %EMAIL";
        QTest::newRow("empty body") << "" << true << "";
    }
    void apply()
    {
        QFETCH(QString, body);
        QFETCH(bool, html);
        QFETCH(QString, expected);
        // The first name itself reads "%NOME%": it must never be replaced again.
        const RecipientData data {QStringLiteral("%NOME%"), QStringLiteral("Dell'Orto"), QStringLiteral("<b>&Co</b>"),
                                  QStringLiteral("Dott.")};
        QCOMPARE(MergeFields::Apply(body, QStringLiteral("a@x.it"), data, html), expected);
    }

    void contains_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("found");
        QTest::newRow("titolo lower case") << "Egregio %titolo%" << true;
        QTest::newRow("email") << "<a>%EMAIL%</a>" << true;
        // A lone percent sign is not a field.
        QTest::newRow("none") << "Sconto del 10% a tutti" << false;
    }
    void contains()
    {
        QFETCH(QString, body);
        QFETCH(bool, found);
        QCOMPARE(MergeFields::Contains(body), found);
    }

    void recipientDataFromTheArchive()
    {
        Env env;
        const qint64 id = AddContact(QStringLiteral("a@x.it"), QStringLiteral("Niccolò"), QStringLiteral("Bianchi"),
                                     QVariant(), QStringLiteral("Ing."));
        RecipientData data {QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old")};
        // A found contact returns "OK" and overwrites every field, a null company reading as
        // empty.
        QCOMPARE(GetRecipientData(id, data), QStringLiteral("OK"));
        QCOMPARE(data.firstName, QStringLiteral("Niccolò"));
        QCOMPARE(data.company, QString());   // Null reads as empty
        QCOMPARE(data.title, QStringLiteral("Ing."));
        // No such contact: nothing read, nothing changed.
        QCOMPARE(GetRecipientData(id + 100, data), QString());
        QCOMPARE(data.firstName, QStringLiteral("Niccolò"));
    }
};

QV_TEST(TestMergeFields)
#include "tst_MergeFields.moc"
