// The key set of the import's duplicate searches: exact byte comparison, equal keys held once,
// nothing found before the table is built, and a clear that forgets every key while the blocks
// are kept and grown for the next, larger, set.
#include "QvTest.h"
#include "transfer/ArchiveKeySet.h"

#include <QtTest/QTest>

namespace {
QByteArray Address(int i)
{
    return QByteArray("C") + QByteArray::number(i) + QByteArray("@EXAMPLE.IT");
}
} // namespace

class TestArchiveKeySet : public QObject
{
    Q_OBJECT

private slots:
    void lookups_data()
    {
        QTest::addColumn<QByteArrayList>("keys");
        QTest::addColumn<QByteArray>("probe");
        QTest::addColumn<bool>("found");
        const QByteArrayList mail{"ANNA@EXAMPLE.IT", " SPAZIO@X.IT", "JOSÉ@X.IT", "ANNA@EXAMPLE.IT"};
        QTest::newRow("held") << mail << QByteArray("ANNA@EXAMPLE.IT") << true;
        QTest::newRow("other case") << mail << QByteArray("anna@example.it") << false;
        QTest::newRow("blank kept in key") << mail << QByteArray(" SPAZIO@X.IT") << true;
        QTest::newRow("blank not in probe") << mail << QByteArray("SPAZIO@X.IT") << false;
        QTest::newRow("accented") << mail << QByteArray("JOSÉ@X.IT") << true;
        QTest::newRow("prefix") << mail << QByteArray("ANNA@EXAMPLE.I") << false;
        QTest::newRow("longer") << mail << QByteArray("ANNA@EXAMPLE.ITA") << false;
        QTest::newRow("empty probe") << mail << QByteArray() << false;
        QTest::newRow("empty key held") << QByteArrayList{"", "A"} << QByteArray() << true;
        // Lengths about where a key's length takes more than one byte.
        const QByteArrayList lengths{QByteArray(254, 'A'), QByteArray(255, 'A'), QByteArray(300, 'A'), "B"};
        QTest::newRow("254") << lengths << QByteArray(254, 'A') << true;
        QTest::newRow("255") << lengths << QByteArray(255, 'A') << true;
        QTest::newRow("300") << lengths << QByteArray(300, 'A') << true;
        QTest::newRow("after long") << lengths << QByteArray("B") << true;
        QTest::newRow("256") << lengths << QByteArray(256, 'A') << false;
        QTest::newRow("no keys") << QByteArrayList{} << QByteArray("A") << false;
        QTest::newRow("inner nul") << QByteArrayList{QByteArray("A\0B", 3)} << QByteArray("A\0B", 3) << true;
        QTest::newRow("cut at nul") << QByteArrayList{QByteArray("A\0B", 3)} << QByteArray("A") << false;
    }

    void lookups()
    {
        QFETCH(QByteArrayList, keys);
        QFETCH(QByteArray, probe);
        QFETCH(bool, found);
        ArchiveKeySet set;
        for (const QByteArray &key : keys)
            set.append(key);
        QVERIFY(!set.contains(probe));
        set.build();
        set.prefetch(probe);
        QCOMPARE(set.contains(probe), found);
        QCOMPARE(set.size(), keys.size());
    }

    void clearAndGrow()
    {
        ArchiveKeySet set;
        set.append("OLD");
        set.build();
        QVERIFY(set.contains("OLD"));
        set.clear();
        QVERIFY(!set.contains("OLD"));
        // Past the first block of keys and the first tables, each key a few times.
        const int count = 200000;
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < count; ++i)
                set.append(Address(i));
        set.build();
        QCOMPARE(set.size(), qsizetype(2 * count));
        QVERIFY(!set.contains("OLD"));
        for (int i = 0; i < count; i += 997)
            QVERIFY(set.contains(Address(i)));
        QVERIFY(!set.contains(Address(count)));
        // A key added after the build is looked up only once the table is made again.
        set.append("NEW");
        QVERIFY(!set.contains("NEW"));
        set.build();
        QVERIFY(set.contains("NEW"));
        QVERIFY(set.contains("C0@EXAMPLE.IT"));
    }
};

QV_TEST(TestArchiveKeySet)
#include "tst_ArchiveKeySet.moc"
