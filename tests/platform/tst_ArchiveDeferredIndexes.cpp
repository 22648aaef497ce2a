#include "ArchiveRowsForTests.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "platform/Archive.h"
#include "platform/ArchiveDeferredIndexes.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/QvError.h"

#include <optional>

namespace {

int Threads(const ArchiveConnection &cn)
{
    ArchiveQuery q(cn, QStringLiteral("PRAGMA threads"));
    return q.next() ? q.value(0).toInt() : -1;
}

// Lists the index names of `t_row` sorted, so `sqlite_autoindex_t_row_1`, the automatic index of
// the UNIQUE column, comes last.
QStringList Indexes()
{
    return ArchiveColumn(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 't_row' ORDER BY name"));
}

} // namespace

class TestArchiveDeferredIndexes : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("CREATE TABLE t_row (id INTEGER PRIMARY KEY, x INTEGER, code TEXT UNIQUE)"));
        ArchiveExec(cn, QStringLiteral("CREATE INDEX ix_row_abs ON t_row (abs(x))"));
        ArchiveExec(cn, QStringLiteral("CREATE INDEX ix_row_x ON t_row (x)"));
    }
    void cleanup() { m_dir.reset(); }

    // The rebuild sorts with helper threads, and leaves the connection's own number as it found
    // it, also when a rebuild fails.
    void theRebuildLeavesTheThreadsAsTheyWere_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::newRow("rebuilt") << false;
        QTest::newRow("failing") << true;
    }
    void theRebuildLeavesTheThreadsAsTheyWere()
    {
        QFETCH(bool, failing);
        ArchiveConnection cn;
        // The thread count is set to 1 first, so any value `restore` leaves changed would show at
        // the end.
        ArchiveExec(cn, QStringLiteral("PRAGMA threads = 1"));
        ArchiveTransaction tx(cn);
        ArchiveDeferredIndexes deferred(cn, QStringLiteral("t_row"), 2000);
        // Only the two explicit indexes are dropped; the automatic index behind UNIQUE cannot be
        // dropped and stays in place.
        QCOMPARE(deferred.dropped(), (QStringList{QStringLiteral("ix_row_abs"), QStringLiteral("ix_row_x")}));
        QCOMPARE(Indexes(), QStringList{QStringLiteral("sqlite_autoindex_t_row_1")});
        ArchiveExec(cn, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                       "INSERT INTO t_row (x, code) SELECT i % 7, 'c' || i FROM n"));
        // abs() of the smallest integer overflows: the first index cannot be built.
        if (failing)
            ArchiveExec(cn, QStringLiteral("INSERT INTO t_row (x) VALUES (-9223372036854775808)"));
        bool threw = false;
        try {
            // A failed rebuild throws `QvError`, and the test records that rather than stopping.
            deferred.restore();
        } catch (const QvError &) {
            threw = true;
        }
        QCOMPARE(threw, failing);
        QCOMPARE(Threads(cn), 1);
        if (failing) {
            // The drops happened inside the transaction, so rolling it back brings all three
            // indexes back.
            tx.rollback();
            QCOMPARE(Indexes(), (QStringList{QStringLiteral("ix_row_abs"), QStringLiteral("ix_row_x"),
                                               QStringLiteral("sqlite_autoindex_t_row_1")}));
        } else {
            tx.commit();
            // `INDEXED BY` makes the query fail if `ix_row_x` is missing, so the count also proves
            // the index was rebuilt.
            ArchiveQuery q(cn, QStringLiteral("SELECT count(*) FROM t_row INDEXED BY ix_row_x WHERE x = 3"));
            QVERIFY(q.next());
            // x = i % 7 equals 3 for i = 3, 10, …, 1998, which is (1998 − 3) / 7 + 1 = 286 rows.
            QCOMPARE(q.value(0).toInt(), 286);
        }
    }
};

QV_TEST(TestArchiveDeferredIndexes)
#include "tst_ArchiveDeferredIndexes.moc"
