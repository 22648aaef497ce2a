// Frequent commits: while the object lives the archive writes ahead and each commit is in the
// archive's files at once; however the run ends (the object goes, the archive is closed, a copy
// is saved meanwhile, another program holds the archive), the archive ends up one ordinary
// file again, its commits in it.
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "platform/Archive.h"
#include "platform/ArchiveFile.h"
#include "platform/ArchiveFrequentCommits.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"

#include <QFile>
#include <optional>
#include <sqlite3.h>

namespace {

// The journal the file's header names: 1 rollback journal, 2 write-ahead log.
int HeaderMode(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? int(file.read(20).at(18)) : 0;
}

// The options another program finds in the archive, on a connection of its own.
int OptionsReadByAnother(const QString &path)
{
    sqlite3 *db = nullptr;
    int count = -1;
    sqlite3_stmt *q = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT count(*) FROM tab_option WHERE code LIKE 'run%'", -1, &q, nullptr) == SQLITE_OK
        && sqlite3_step(q) == SQLITE_ROW)
        count = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    sqlite3_close_v2(db);
    return count;
}

// An option added by another connection, which then closes.
bool AddOptionByAnother(const QString &path, const QString &code)
{
    sqlite3 *db = nullptr;
    const QByteArray sql = "INSERT INTO tab_option (code, option) VALUES ('" + code.toLatin1() + "', '1')";
    const bool done = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                      && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    return done;
}

int OptionsReadHere()
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT count(*) FROM tab_option WHERE code LIKE 'run%'"));
    return q.next() ? q.value(0).toInt() : -1;
}

void AddOption(const ArchiveConnection &cn, ArchiveFrequentCommits &frequent, const QString &code)
{
    frequent.beforeCommit();
    ArchiveTransaction tx(cn);
    ArchiveExec(cn, QStringLiteral("INSERT INTO tab_option (code, option) VALUES (?, '1')"), {code});
    tx.commit();
}

QString Pragma(const QString &name)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("PRAGMA ") + name);
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

class TestArchiveFrequentCommits : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

    QString archive() const { return m_dir->archivePath(); }
    bool filesBeside() const
    {
        return QFile::exists(archive() + QStringLiteral("-wal")) || QFile::exists(archive() + QStringLiteral("-shm"));
    }

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
    }
    void cleanup()
    {
        Archive::SetOpenReadOnlyForTests(false);
        m_dir.reset();
    }

    void writesAheadWhileItLives()
    {
        const QString synchronous = Pragma(QStringLiteral("synchronous"));
        {
            ArchiveConnection cn;
            ArchiveFrequentCommits frequent(cn);
            QVERIFY(frequent.writesAhead());
            QCOMPARE(HeaderMode(archive()), 2);
            for (int i = 1; i <= 3; ++i) {
                AddOption(cn, frequent, QStringLiteral("run%1").arg(i));
                QCOMPARE(OptionsReadByAnother(archive()), i);
            }
        }
        QCOMPARE(HeaderMode(archive()), 1);
        QVERIFY(!filesBeside());
        QCOMPARE(Pragma(QStringLiteral("journal_mode")), QStringLiteral("delete"));
        QCOMPARE(Pragma(QStringLiteral("synchronous")), synchronous);
        Archive::Close();
        QCOMPARE(OptionsReadByAnother(archive()), 3);
    }

    // What another connection commits meanwhile (the send run's writer in its thread) is seen by
    // the working connection afterwards, and its next write keeps it.
    void keepsTheCommitsOfAnotherConnection()
    {
        {
            ArchiveConnection cn;
            ArchiveFrequentCommits frequent(cn);
            AddOption(cn, frequent, QStringLiteral("run1"));
            QCOMPARE(OptionsReadHere(), 1);
            QVERIFY(AddOptionByAnother(archive(), QStringLiteral("run2")));
        }
        QCOMPARE(HeaderMode(archive()), 1);
        QCOMPARE(OptionsReadHere(), 2);
        ArchiveExec(ArchiveConnection(), QStringLiteral("INSERT INTO tab_option (code, option) VALUES ('run3', '1')"));
        Archive::Close();
        QCOMPARE(OptionsReadByAnother(archive()), 3);
    }

    void endsAsOneFile_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("archive closed meanwhile") << "close";
        QTest::newRow("copy saved meanwhile") << "copy";
        QTest::newRow("another program holds the archive") << "held";
    }
    void endsAsOneFile()
    {
        QFETCH(QString, way);
        const QString copy = m_dir->file(QStringLiteral("copia.QV"));
        std::optional<ArchiveLock> other;
        {
            ArchiveConnection cn;
            ArchiveFrequentCommits frequent(cn);
            AddOption(cn, frequent, QStringLiteral("run1"));
            if (way == QLatin1String("close"))
                Archive::Close();
            else if (way == QLatin1String("copy"))
                ArchiveFile::CopyTo(copy);
            else
                other.emplace(archive(), ArchiveLock::Reserved);
        }
        if (way == QLatin1String("copy")) {
            QCOMPARE(HeaderMode(copy), 1);
            QCOMPARE(OptionsReadByAnother(copy), 1);
        }
        if (other) {
            // Nobody waits for the other program: the archive is put back once it lets go.
            QCOMPARE(HeaderMode(archive()), 2);
            other.reset();
        }
        Archive::Close();
        QCOMPARE(HeaderMode(archive()), 1);
        QVERIFY(!filesBeside());
        QCOMPARE(OptionsReadByAnother(archive()), 1);
    }

    // Where the mode cannot change the commits run as they always do.
    void commitsAsUsualWhereTheModeStays_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("inside an open transaction") << false;
        QTest::newRow("archive read-only") << true;
    }
    void commitsAsUsualWhereTheModeStays()
    {
        QFETCH(bool, readOnly);
        if (readOnly) {
            Archive::SetOpenReadOnlyForTests(true);
            m_dir->openArchive();
        }
        ArchiveConnection cn;
        std::optional<ArchiveTransaction> tx;
        if (!readOnly)
            tx.emplace(cn);
        ArchiveFrequentCommits frequent(cn);
        QVERIFY(!frequent.writesAhead());
        QCOMPARE(HeaderMode(archive()), 1);
    }
};

QV_TEST(TestArchiveFrequentCommits)
#include "tst_ArchiveFrequentCommits.moc"
