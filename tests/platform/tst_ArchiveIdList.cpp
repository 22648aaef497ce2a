/*
 * Checks that ParseIdList turns free text into ids, and that a list bound as one value through
 * IdListValue into the clause IdListIn() selects, excludes and deletes exactly the listed rows of
 * a 200000-row table. The parse cases show the rules: pieces are comma-separated, blanks and tabs
 * around them are skipped, each piece keeps only its leading number, repeats stay, and a piece
 * with no leading digit or too large for qint64 is dropped.
 */
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "platform/ArchiveQuery.h"
#include "platform/IdList.h"

using IdList = QList<qint64>;

class TestArchiveIdList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<IdList>("ids");
        QTest::newRow("empty") << "" << IdList();
        QTest::newRow("blank") << " " << IdList();
        QTest::newRow("one") << "42" << IdList{42};
        QTest::newRow("products") << "12,5,7" << IdList{12, 5, 7};
        QTest::newRow("filter") << " 12, 5, 7" << IdList{12, 5, 7};
        QTest::newRow("filter of two") << " 12, 5" << IdList{12, 5};
        QTest::newRow("trailing comma") << "3,7," << IdList{3, 7};
        QTest::newRow("empty pieces") << ",3,,7" << IdList{3, 7};
        // "x7" is dropped while "8" is kept, so a piece counts only when, after its blanks, it
        // starts with a digit.
        QTest::newRow("not numbers") << "abc, 3, x7, 8" << IdList{3, 8};
        QTest::newRow("leading number") << "3 ID, 4abc" << IdList{3, 4};
        QTest::newRow("repeats kept") << "5, 5" << IdList{5, 5};
        QTest::newRow("tab and blanks") << "\t9 ,  10" << IdList{9, 10};
        // Twenty nines exceed qint64's maximum of about 9.2e18, so that piece is dropped rather
        // than clamped or wrapped, and the "1" after it is still read.
        QTest::newRow("too large") << "99999999999999999999, 1" << IdList{1};
        // The number stops at the first non-digit, so "3.7" gives 3, just as "4abc" gives 4.
        QTest::newRow("decimal") << "3.7" << IdList{3};
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(IdList, ids);
        QCOMPARE(ParseIdList(text), ids);
    }

    void selectsByList_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        // However many ids there are, the queries below pass the list as the single bound value
        // IdListValue(ids).
        QTest::newRow("hundred thousand") << 100000;
    }
    void selectsByList()
    {
        QFETCH(int, count);
        ProgramDirFixture dir;
        dir.openArchive();
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("CREATE TABLE t_row (id INTEGER PRIMARY KEY, even INTEGER)"));
        // The recursive CTE fills ids 1 to 200000, and i % 2 = 0 stores 1 for even ids and 0 for
        // odd ones, so SUM(even) counts how many selected rows have even ids.
        ArchiveExec(cn, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                                       "INSERT INTO t_row (id, even) SELECT i, i % 2 = 0 FROM n"));
        // Every other id, so that a list that matched by range or by accident would show.
        IdList ids(count);
        // The ids are 2, 4, …, 2*count. For 100000 the last one is 200000, the table's top id, so
        // the list spans the whole table while covering only its even half.
        for (int i = 0; i < count; ++i)
            ids[i] = 2 * (i + 1);

        // SUM over no rows is NULL, and COALESCE makes it 0 for the "none" row. Both columns equal
        // count only if every matched row is an even id taken from the list.
        ArchiveQuery in(cn, QStringLiteral("SELECT COUNT(*), COALESCE(SUM(even), 0) FROM t_row WHERE id ") + IdListIn(),
                        {IdListValue(ids)});
        QVERIFY(in.next());
        QCOMPARE(in.value(0).toInt(), count);
        QCOMPARE(in.value(1).toInt(), count);
        ArchiveQuery notIn(cn, QStringLiteral("SELECT COUNT(*) FROM t_row WHERE id NOT ") + IdListIn(), {IdListValue(ids)});
        QVERIFY(notIn.next());
        // The complement must be every other row: for count 1 that is 199999.
        QCOMPARE(notIn.value(0).toInt(), 200000 - count);
        // ArchiveExec returns the number of rows affected, so deleting by the same list must
        // report count.
        QCOMPARE(ArchiveExec(cn, QStringLiteral("DELETE FROM t_row WHERE id ") + IdListIn(), {IdListValue(ids)}), count);
    }
};

QV_TEST(TestArchiveIdList)
#include "tst_ArchiveIdList.moc"
