// Rows added behind the caller: they commit in order on a connection of their own while the
// caller goes on reading, also while that connection waits for a lock; a failed post is rolled
// back whole and the posts after it are dropped; the commits reach the archive file itself within
// about a second, and the log starts over instead of growing through a long run; the connection
// goes with the object, so the archive can return to one ordinary file.
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "platform/Archive.h"
#include "platform/ArchiveFrequentCommits.h"
#include "platform/ArchiveOwnConnection.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveWriteBehind.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

namespace {

const QString kAdd = QStringLiteral("INSERT INTO tab_option (code, option) VALUES (?, '1')");

QList<ArchiveWriteBehind::Step> Codes(const QStringList &codes)
{
    QList<ArchiveWriteBehind::Step> rows;
    for (const QString &code : codes)
        rows.append({0, {code}});
    return rows;
}

// Commits enough for many checkpoints.
constexpr int kLongRun = 3000;

// The working connection writing ahead with a writer behind it, as a send run has them; they go
// in the reverse order, the writer first.
struct WritingAhead
{
    ArchiveConnection cn;
    ArchiveFrequentCommits frequent {cn};
    ArchiveWriteBehind behind {cn, QStringList {kAdd}};
};

const QString kRuns = QStringLiteral("SELECT code FROM tab_option WHERE code LIKE 'run%' ORDER BY rowid");

QStringList Options()
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, kRuns);
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

// The rows in the archive file alone, as a power cut would leave it without the log beside it.
QStringList OptionsInTheFileAlone(const QString &archive)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copia.QV"));
    if (!QFile::copy(archive, copy))
        return {QStringLiteral("copy failed")};
    ArchiveOwnConnection cn(copy, false, QStringLiteral("file_alone"));
    try {
        cn.open();
    } catch (const QvError &e) {
        return {e.description()};
    }
    QSqlQuery q(kRuns, cn.db());
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

} // namespace

class TestArchiveWriteBehind : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
    }
    void cleanup() { m_dir.reset(); }

    void commitsInOrderWhileTheCallerReads()
    {
        {
            WritingAhead run;
            QVERIFY(run.frequent.writesAhead());
            ArchiveWriteBehind &behind = run.behind;
            behind.post(Codes({"run1"}));
            QVERIFY(behind.wait());
            {
                // Another program holds the write lock: the writer waits for it, the caller reads.
                ArchiveLock other(m_dir->archivePath(), ArchiveLock::Reserved);
                behind.post(Codes({"run2", "run3"}));
                QTest::qWait(100);
                QCOMPARE(Options(), QStringList {"run1"});
            }
            QVERIFY(behind.wait());
            QCOMPARE(Options(), (QStringList {"run1", "run2", "run3"}));
            behind.post(Codes({"run4"}));
        }
        // The last post is committed at the end, and the archive is one file again.
        QCOMPARE(Options(), (QStringList {"run1", "run2", "run3", "run4"}));
        QVERIFY(!QFile::exists(m_dir->archivePath() + QStringLiteral("-wal")));
    }

    // No commit of the writer waits for the disk: within about a second they are on it and in the
    // archive file itself.
    void commitsReachTheArchiveFileWithinASecond()
    {
        WritingAhead run;
        QVERIFY(run.frequent.writesAhead());
        ArchiveWriteBehind &behind = run.behind;
        behind.post(Codes({"run1"}));
        behind.post(Codes({"run2"}));
        QVERIFY(behind.wait());
        QTRY_COMPARE_WITH_TIMEOUT(OptionsInTheFileAlone(m_dir->archivePath()), (QStringList {"run1", "run2"}), 5000);
    }

    // A long run keeps the log at about the size of a checkpoint's commits: it starts over after
    // each checkpoint instead of growing by every commit until the archive leaves writing ahead.
    void theLogStartsOverDuringALongRun()
    {
        WritingAhead run;
        QVERIFY(run.frequent.writesAhead());
        ArchiveWriteBehind &behind = run.behind;
        const QString log = m_dir->archivePath() + QStringLiteral("-wal");
        qint64 first = 0, largest = 0;
        for (int i = 0; i < kLongRun; ++i) {
            behind.post(Codes({QStringLiteral("run%1").arg(i)}));
            QVERIFY(behind.wait());
            // A caller that reads between its posts, as a send run reads its next contact.
            QVERIFY(ArchiveQuery(run.cn, QStringLiteral("SELECT count(*) FROM tab_option")).next());
            const qint64 size = QFileInfo(log).size();
            if (i == 0)
                first = size;
            largest = std::max(largest, size);
        }
        // Grown by every commit, it would end at about kLongRun times its size after the first.
        QVERIFY2(largest < first * kLongRun / 2,
                 qPrintable(QStringLiteral("log of %1 bytes, %2 after the first commit").arg(largest).arg(first)));
    }

    // Another program holding the write lock past the busy timeout delays a post, never drops
    // it: the post waits as Locked and is committed once the lock goes, or is given up by a
    // caller that cannot wait.
    void postOutlastsALock_data()
    {
        QTest::addColumn<bool>("givenUp");
        QTest::newRow("lock released") << false;
        QTest::newRow("given up") << true;
    }
    void postOutlastsALock()
    {
        QFETCH(bool, givenUp);
        using State = ArchiveWriteBehind::State;
        WritingAhead run;
        ArchiveWriteBehind &behind = run.behind;
        behind.post(Codes({"run1"}));
        QVERIFY(behind.wait());
        std::optional<ArchiveLock> other(std::in_place, m_dir->archivePath(), ArchiveLock::Reserved);
        behind.post(Codes({"run2"}));
        behind.post(Codes({"run3"}));
        QDeadlineTimer deadline(3 * Archive::BusyTimeoutMs);
        State state = State::Writing;
        while (state == State::Writing && !deadline.hasExpired())
            state = behind.waitFor(50);
        QCOMPARE(state, State::Locked);
        QVERIFY2(behind.error().contains(QStringLiteral("bloccato")), qPrintable(behind.error()));
        if (givenUp) {
            behind.abandon();
            QVERIFY(!behind.wait());
        }
        other.reset();
        QCOMPARE(behind.wait(), !givenUp);
        QCOMPARE(Options(), (givenUp ? QStringList {"run1"} : QStringList {"run1", "run2", "run3"}));
        if (givenUp)
            QVERIFY2(behind.error().contains(QStringLiteral("bloccato")), qPrintable(behind.error()));
    }

    void failedPostStopsTheRest()
    {
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tab_option WHEN NEW.code = 'run3' "
                                       "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
        ArchiveWriteBehind behind(cn, QStringList {kAdd});
        behind.post(Codes({"run1"}));
        behind.post(Codes({"run2", "run3"}));
        behind.post(Codes({"run4"}));
        QVERIFY(!behind.wait());
        QVERIFY2(behind.error().contains(QStringLiteral("disco pieno")), qPrintable(behind.error()));
        behind.post(Codes({"run5"}));
        QVERIFY(!behind.wait());
        QCOMPARE(Options(), QStringList {"run1"});
    }
};

QV_TEST(TestArchiveWriteBehind)
#include "tst_ArchiveWriteBehind.moc"
