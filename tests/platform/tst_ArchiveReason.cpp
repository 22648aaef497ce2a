// Faults of the archive that stop root too, each made for real (another program's lock, a file
// that is no database, a path through a regular file, a folder where the journal goes, a full
// archive, an archive opened read-only, values the schema refuses): the box gets the reason in
// Italian and never SQLite's English text. More result codes: tst_ArchiveQuery.
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveStatement.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <optional>

namespace {

// The reserved-lock row (a write) and the exclusive-lock row (a read) expect this same reason.
const QString kLocked = QStringLiteral("L'archivio è in uso da un altro programma ed è bloccato; riprovare più tardi.");
const QString kReadOnly = QStringLiteral("L'archivio è in sola lettura: le modifiche non possono essere salvate.");

// Runs sql on a fresh ArchiveConnection; a failure throws QvError, as ArchiveExec does.
void Exec(const QString &sql)
{
    ArchiveExec(ArchiveConnection(), sql);
}

} // namespace

class TestArchiveReason : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
        // UNIQUE on name, the INTEGER PRIMARY KEY and CHECK (size >= 0) give the same-value,
        // same-key and value-refused rows; data is the column the full-archive row grows.
        Exec(QStringLiteral("CREATE TABLE t_item (id INTEGER PRIMARY KEY, name TEXT UNIQUE, size INTEGER "
                            "CHECK (size >= 0), data BLOB)"));
        // Row 1 'a' is what the duplicate inserts collide with and what the default UPDATE
        // changes.
        Exec(QStringLiteral("INSERT INTO t_item (id, name) VALUES (1, 'a')"));
    }
    void cleanup()
    {
        Archive::SetOpenReadOnlyForTests(false);
        m_dir.reset();
    }

    void statementFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("lock held by another program, write") << "reserved" << kLocked;
        QTest::newRow("lock held by another program, read") << "exclusive" << kLocked;
        QTest::newRow("archive opened read-only") << "mode=ro" << kReadOnly;
        QTest::newRow("archive read-only by pragma") << "query_only" << kReadOnly;
        QTest::newRow("archive full") << "full"
                                      << "Il disco è pieno o l'archivio ha raggiunto la dimensione massima: le modifiche "
                                         "non possono essere salvate.";
        QTest::newRow("journal path taken by a folder")
            << "journal" << "Errore di lettura o scrittura del file dell'archivio sul disco.";
        QTest::newRow("same value") << "INSERT INTO t_item (name) VALUES ('a')"
                                    << "Esiste già un elemento con lo stesso valore.";
        QTest::newRow("same key") << "INSERT INTO t_item (id, name) VALUES (1, 'b')"
                                  << "Esiste già un elemento con lo stesso valore.";
        QTest::newRow("value refused") << "UPDATE t_item SET size = -1" << "Un valore non è ammesso dall'archivio.";
    }
    void statementFaults()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        std::optional<ArchiveLock> lock;
        // The default statement is a write on row 1, used by the lock, read-only and journal rows.
        QString sql = QStringLiteral("UPDATE t_item SET name = 'b'");
        if (fault == QLatin1String("reserved")) {
            lock.emplace(m_dir->archivePath(), ArchiveLock::Reserved);
        } else if (fault == QLatin1String("exclusive")) {
            // An exclusive lock blocks reading too, so the statement switches to a SELECT to show
            // that reads get the locked reason.
            lock.emplace(m_dir->archivePath(), ArchiveLock::Exclusive);
            sql = QStringLiteral("SELECT name FROM t_item");
        } else if (fault == QLatin1String("mode=ro")) {
            Archive::SetOpenReadOnlyForTests(true);
            m_dir->openArchive();
        } else if (fault == QLatin1String("query_only")) {
            Exec(QStringLiteral("PRAGMA query_only = 1"));
        } else if (fault == QLatin1String("full")) {
            ArchiveQuery pages(ArchiveConnection(), QStringLiteral("PRAGMA page_count"));
            QVERIFY(pages.next());
            // Capping max_page_count at the current page count leaves no room to grow, so writing
            // a one-million-byte zeroblob cannot fit.
            Exec(QStringLiteral("PRAGMA max_page_count = ") + QString::number(pages.value(0).toLongLong()));
            sql = QStringLiteral("UPDATE t_item SET data = zeroblob(1000000)");
        } else if (fault == QLatin1String("journal")) {
            // A folder now sits on the path of the rollback journal that SQLite creates before
            // writing, so the write ends in a read/write error on the disk.
            QVERIFY(QDir().mkdir(m_dir->archivePath() + QStringLiteral("-journal")));
        } else {
            // The remaining rows carry their own SQL in the fault column and need no setup.
            sql = fault;
        }
        const QString prepared = QvErrorText([&] { ArchiveExec(ArchiveConnection(), sql); });
        QCOMPARE(prepared, reason);
        // The statements of bulk work give the same reason.
        const QString bulk = QvErrorText([&] {
            // Bulk work runs through ArchiveStatement; its execute() must map a failure to the
            // same reason as ArchiveExec.
            ArchiveStatement statement(ArchiveConnection(), sql);
            statement.execute();
        });
        QCOMPARE(bulk, reason);
    }

    // SQLite opens a path through a regular file only to fail: its reason, not its words.
    void pathThroughARegularFile()
    {
        // A Qt connection of its own, apart from the archive's, named so it can be removed
        // afterwards.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("through_a_file"));
        // The path treats the ini file as a folder, and mode=rw forbids creating, so the open
        // cannot succeed.
        db.setDatabaseName(QStringLiteral("file:") + m_dir->iniPath() + QStringLiteral("/archivio.QV?mode=rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        QVERIFY(!db.open());
        const QvError error = ArchiveError(db.lastError());
        // The handle is dropped before removeDatabase; otherwise Qt warns that the connection is
        // still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("through_a_file"));
        QCOMPARE(error.description(),
                 QStringLiteral("Impossibile aprire il file dell'archivio o creare il suo file di appoggio: il percorso "
                                "non esiste o non è accessibile."));
    }

    // A file that begins like an SQLite file but is none is refused when it is opened.
    void fileThatIsNoDatabase()
    {
        const QString path = m_dir->file(QStringLiteral("finto.QV"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The 16-byte SQLite header is followed by filler up to 4096 bytes, so the file looks like
        // a database at first but has no valid content.
        file.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, 'x'));
        file.close();
        const QString error = QvErrorText([&] { Archive::Open(path); });
        // The reason ends with the path of the file that was refused.
        QCOMPARE(error, QStringLiteral("Il file è danneggiato o non è un archivio di Quorvanta: ") + path);
        // A failed Open leaves no archive open.
        QVERIFY(!Archive::IsOpen());
    }
};

QV_TEST(TestArchiveReason)
#include "tst_ArchiveReason.moc"
