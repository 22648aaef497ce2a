/*
 * Qt Test cases for `ArchiveFile`: building an archive from SQL scripts, copying the open archive
 * (save-as), compacting it in place, narrowing permissions and removing leftovers. A second class,
 * `ArchiveFileKilledChild`, is registered under its own name and run as a child process of this
 * same executable. It gets its archive and copy target from the `QV_KILL_*` variables, which lets
 * a test kill a save-as or a compaction midway and check what the next run clears. Helpers read
 * modes and inodes through `stat`, list hidden entries and set a scoped umask. `cleanup` clears
 * the compaction hook, because hooks capture a test's locals by reference.
 */
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "platform/Archive.h"
#include "platform/ArchiveFile.h"
#include "platform/ArchiveQuery.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

void WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Reads column `txt` of `t_a` in id order from the open archive; the table comes from the scripts
// below.
QStringList Texts()
{
    ArchiveConnection cn;
    QStringList texts;
    ArchiveQuery q(cn, QStringLiteral("SELECT txt FROM t_a ORDER BY id"));
    while (q.next())
        texts << q.value(0).toString();
    return texts;
}

// Returns 0 when `stat` fails; tests compare inodes to tell a replaced file from one rewritten in
// place.
ino_t Inode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Keeps the permission, setuid, setgid and sticky bits (07777), and returns -1 when `stat` fails.
int Mode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The process's umask for one test.
struct Umask
{
    mode_t old;
    // `umask` returns the previous mask, which the destructor puts back even when a failed check
    // returns early from the test.
    explicit Umask(mode_t mask) : old(::umask(mask)) {}
    ~Umask() { ::umask(old); }
};

// Hidden and system entries are included, so dot-named leftovers show up; the list is sorted by
// name for direct comparison.
QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Starts ArchiveFileKilledChild of this executable on the archive, with a save-as to copy when given.
void StartChild(QProcess &child, const QString &archive, const QString &copy = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QV_KILL_ARCHIVE"), archive);
    // An empty `QV_KILL_COPY` makes the child run a compaction instead of a copy.
    environment.insert(QStringLiteral("QV_KILL_COPY"), copy);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Output is forwarded, so the child's test log appears with the parent's.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("ArchiveFileKilledChild")});
}

} // namespace

// The child's side of a run killed midway: a save-as to QV_KILL_COPY, or else a compaction that
// kills itself between its compacted copy and the rename. Registered under a name of its own, so
// CTest never runs it by itself.
class ArchiveFileKilledChild : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void run()
    {
        const QString archive = qEnvironmentVariable("QV_KILL_ARCHIVE");
        // Without the variable this is a plain test run, which has nothing to do.
        if (archive.isEmpty())
            QSKIP("runs only as the child of TestArchiveFile");
        Archive::Open(archive);
        const QString copy = qEnvironmentVariable("QV_KILL_COPY");
        if (!copy.isEmpty()) {
            // The parent kills the process while this copy is being written.
            ArchiveFile::CopyTo(copy);
            return;
        }
        // The hook runs between the compacted copy and the rename, so the process dies with the
        // ".compact" file on disk and the archive not yet replaced.
        ArchiveFile::SetCompactHookForTests([] { ::raise(SIGKILL); });
        ArchiveFile::Compact();
    }
};

// A static initializer registers the child before `main` runs.
static const bool kChildRegistered =
    QvTestRegistry::add("ArchiveFileKilledChild", [] { return std::make_unique<ArchiveFileKilledChild>(); });

class TestArchiveFile : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

    // The second script opens and commits its own transaction, so `CreateFromScripts` must accept
    // scripts that manage transactions themselves.
    QStringList scripts()
    {
        // Whole scripts: comments, ";" inside strings, a transaction of their own.
        WriteFile(m_dir->file(QStringLiteral("one.sql")),
                  "-- tables; of the test\nCREATE TABLE t_a (id INTEGER PRIMARY KEY AUTOINCREMENT, txt TEXT);\n"
                  "INSERT INTO t_a (txt) VALUES ('a;b');\n");
        WriteFile(m_dir->file(QStringLiteral("two.sql")),
                  "BEGIN;\nINSERT INTO t_a (txt) VALUES ('c''d');\nINSERT INTO t_a (txt) VALUES ('è');\nCOMMIT;\n");
        return {m_dir->file(QStringLiteral("one.sql")), m_dir->file(QStringLiteral("two.sql"))};
    }

private Q_SLOTS:
    void init() { m_dir.emplace(); }
    void cleanup()
    {
        ArchiveFile::SetCompactHookForTests({});
        m_dir.reset();
    }

    void createsFromScripts()
    {
        const QStringList sql = scripts();
        const QString path = m_dir->file(QStringLiteral("nuovo.QV"));
        // With umask 022, a new file made with the usual 0666 comes out 0644, which the next check
        // expects.
        const mode_t oldMask = ::umask(022);
        ArchiveFile::CreateFromScripts(path, sql);
        ::umask(oldMask);
        QVERIFY(ArchiveFile::IsSqliteFile(path));
        QCOMPARE(QFile::permissions(path) & ~QFileDevice::Permissions(0x0f00),   // bits of this user
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        Archive::Open(path);
        QCOMPARE(Texts(), QStringList({QStringLiteral("a;b"), QStringLiteral("c'd"), QStringLiteral("è")}));
        // Five files: the ini, the fixture's archive, the two scripts and the new archive, with no
        // temporary left over.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 5);
    }

    void createRefuses_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("badScript");   // replaces the second script when not empty
        QTest::addColumn<QString>("expected");
        QTest::newRow("existing file") << "Quorvanta.ini" << "" << "esiste già";
        QTest::newRow("existing archive") << "quorvanta.QV" << "" << "esiste già";
        // The first statement of the bad script succeeds before the second fails, so the snapshot
        // shows that no half-built archive was kept.
        QTest::newRow("failing script") << "nuovo.QV" << "INSERT INTO t_a (txt) VALUES ('x');\nINSERT INTO t_nowhere VALUES (1);"
                                        << "no such table: t_nowhere";
        QTest::newRow("missing script") << "nuovo.QV" << "<missing>" << "Impossibile leggere lo script";
        // The temporary file is created in the target's folder, so a missing or impossible folder
        // fails at that step.
        QTest::newRow("missing folder") << "manca/nuovo.QV" << "" << "Impossibile creare un file temporaneo";
        QTest::newRow("through a file") << "Quorvanta.ini/nuovo.QV" << "" << "Impossibile creare un file temporaneo";
    }
    void createRefuses()
    {
        QFETCH(QString, target);
        QFETCH(QString, badScript);
        QFETCH(QString, expected);
        QStringList sql = scripts();
        if (badScript == QLatin1String("<missing>"))
            sql[1] = m_dir->file(QStringLiteral("assente.sql"));
        else if (!badScript.isEmpty())
            WriteFile(sql[1], badScript.toUtf8());
        // The snapshot is taken after the scripts are written, so only what `CreateFromScripts`
        // does is compared.
        const auto before = m_dir->snapshot();
        const QString error = QvErrorText([&] { ArchiveFile::CreateFromScripts(m_dir->file(target), sql); });
        QVERIFY2(error.contains(expected), qPrintable(error));
        QCOMPARE(m_dir->snapshot(), before);
    }

    void copiesTheWorkingArchive()
    {
        const QStringList sql = scripts();
        const QString source = m_dir->file(QStringLiteral("fonte.QV"));
        ArchiveFile::CreateFromScripts(source, sql);
        Archive::Open(source);
        const QString copy = m_dir->file(QStringLiteral("copia.QV"));
        // An existing target is replaced without a question.
        WriteFile(copy, "a file replaced without a question");
        {
            // A read still in progress does not stop the copy.
            ArchiveConnection cn;
            ArchiveQuery reading(cn, QStringLiteral("SELECT txt FROM t_a"));
            QVERIFY(reading.next());
            ArchiveFile::CopyTo(copy);
        }
        QCOMPARE(Archive::Path(), source);
        QStringList entries = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(entries.size(), 6);   // ini, archive, two scripts, source, copy: no temporary left
        Archive::Open(copy);
        QCOMPARE(Texts(), QStringList({QStringLiteral("a;b"), QStringLiteral("c'd"), QStringLiteral("è")}));
    }

    // A copy is readable by nobody the working archive's file keeps out (an archive holding a
    // password is its owner's only); otherwise it takes the replaced file's bits or the umask's.
    void copyIsNoWiderThanTheArchive_data()
    {
        QTest::addColumn<int>("archiveMode");
        QTest::addColumn<int>("targetMode");   // -1: no file there yet
        QTest::addColumn<int>("expected");
        QTest::newRow("private archive, new copy") << 0600 << -1 << 0600;
        QTest::newRow("private archive over a file all read") << 0600 << 0644 << 0600;
        QTest::newRow("group archive over a file all write") << 0640 << 0666 << 0640;
        QTest::newRow("shared archive, new copy") << 0644 << -1 << 0644;
        QTest::newRow("shared archive over a private file") << 0644 << 0600 << 0600;
    }
    void copyIsNoWiderThanTheArchive()
    {
        QFETCH(int, archiveMode);
        QFETCH(int, targetMode);
        QFETCH(int, expected);
        // In every row below, the expected bits equal the archive's bits ANDed with the target's,
        // or with the umask's complement (0755) when there is no target: 0644 over 0600 gives
        // 0600, and 0640 over 0666 gives 0640.
        const Umask mask(022);
        m_dir->openArchive();
        QCOMPARE(::chmod(QFile::encodeName(m_dir->archivePath()).constData(), mode_t(archiveMode)), 0);
        const QString target = m_dir->file(QStringLiteral("copia.QV"));
        if (targetMode >= 0) {
            WriteFile(target, "vecchia copia");
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(targetMode)), 0);
        }
        ArchiveFile::CopyTo(target);
        QCOMPARE(Mode(target), expected);
        // Copying leaves the working archive's own mode untouched.
        QCOMPARE(Mode(m_dir->archivePath()), archiveMode);
    }

    // The archive and the journals beside it lose the rights of the group and of others, and
    // nothing else.
    void keepOwnerOnly_data()
    {
        QTest::addColumn<int>("archiveMode");
        QTest::addColumn<int>("expected");
        QTest::newRow("read by all") << 0644 << 0600;
        QTest::newRow("written by all") << 0666 << 0600;
        QTest::newRow("read-only") << 0444 << 0400;
        QTest::newRow("private already") << 0600 << 0600;
    }
    void keepOwnerOnly()
    {
        QFETCH(int, archiveMode);
        QFETCH(int, expected);
        const QString path = m_dir->archivePath();
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(archiveMode)), 0);
        // Journal and WAL files beside the archive start at 0664 and must end at 0600.
        for (const char *suffix : {"-journal", "-wal"}) {
            WriteFile(path + QLatin1String(suffix), "pagine");
            QCOMPARE(::chmod(QFile::encodeName(path + QLatin1String(suffix)).constData(), 0664), 0);
        }
        // An unrelated archive in the same folder serves to show that only files of the given path
        // are changed.
        WriteFile(m_dir->file(QStringLiteral("altro.QV")), "altro");
        const int other = Mode(m_dir->file(QStringLiteral("altro.QV")));
        ArchiveFile::KeepOwnerOnly(path);
        QCOMPARE(Mode(path), expected);
        QCOMPARE(Mode(path + QStringLiteral("-journal")), 0600);
        QCOMPARE(Mode(path + QStringLiteral("-wal")), 0600);
        QCOMPARE(Mode(m_dir->file(QStringLiteral("altro.QV"))), other);
        // A missing archive gives an error naming its path.
        QCOMPARE(QvErrorText([this] { ArchiveFile::KeepOwnerOnly(m_dir->file(QStringLiteral("manca.QV"))); }),
                 QStringLiteral("Il file archivio \"") + m_dir->file(QStringLiteral("manca.QV"))
                     + QStringLiteral("\" non esiste."));
    }

    // A save-as killed midway leaves its hidden copy and the copy's journal; the next save-as into
    // that folder takes them away and touches nothing else there.
    void killedSaveAsLeftoversGoWithTheNext()
    {
        m_dir->openArchive();
        {
            // Large enough for the copy to be caught while it writes.
            ArchiveConnection cn;
            ArchiveExec(cn, QStringLiteral("CREATE TABLE t_big (b BLOB)"));
            // 64 random 1 MiB blobs make the copy last long enough to be caught while it writes.
            ArchiveExec(cn, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 64) "
                                           "INSERT INTO t_big (b) SELECT randomblob(1048576) FROM n"));
        }
        const QString folder = m_dir->file(QStringLiteral("copie"));
        QVERIFY(QDir().mkpath(folder));
        // One name shares the hidden-copy prefix without being a copy of the target; both files
        // must survive the cleanup.
        const QStringList others{QStringLiteral(".nuova.QV.copy-appunti.txt"), QStringLiteral("lettera.odt")};
        for (const QString &name : others)
            WriteFile(folder + QLatin1Char('/') + name, "resta");
        const QString target = folder + QStringLiteral("/nuova.QV");

        QProcess child;
        StartChild(child, m_dir->archivePath(), target);
        QVERIFY(child.waitForStarted());
        const QDeadlineTimer deadline(60000);
        bool writing = false;
        // The copy's journal appears only while the copy is being written, so polling for it finds
        // the moment to kill; 60 seconds is the upper bound.
        while (!writing && child.state() == QProcess::Running && !deadline.hasExpired()) {
            writing = !QDir(folder).entryList({QStringLiteral(".nuova.QV.copy-*-journal")}, QDir::Files | QDir::Hidden).isEmpty();
            if (!writing)
                QThread::usleep(100);
        }
        QVERIFY2(writing, "the copy ended before it could be killed");
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList leftovers = QDir(folder).entryList({QStringLiteral(".nuova.QV.copy-*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(leftovers.size(), 3);   // the copy, its journal, and the file of others
        // The target name itself was never created, since the copy goes to a hidden file first.
        QVERIFY(!QFileInfo::exists(target));

        // The next save-as into the folder removes the killed run's copy and journal before
        // writing its own.
        ArchiveFile::CopyTo(target);
        QCOMPARE(Entries(folder), QStringList({QStringLiteral(".nuova.QV.copy-appunti.txt"), QStringLiteral("lettera.odt"),
                                               QStringLiteral("nuova.QV")}));
        Archive::Open(target);
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM t_big"));
        QVERIFY(q.next());
        // All 64 rows arrived, so the new copy is complete.
        QCOMPARE(q.value(0).toInt(), 64);
    }

    // A compaction killed between its copy and the rename leaves ".compact"; the next start takes
    // it away, with the hidden copies of killed save-as runs beside the archive, and nothing else.
    void killedCompactionLeftoverGoesAtTheNextStart()
    {
        m_dir->openArchive();
        {
            ArchiveConnection cn;
            ArchiveExec(cn, QStringLiteral("INSERT INTO tab_option (code, option) VALUES ('resta', '1')"));
        }
        const QString archive = m_dir->archivePath();
        // These planted names match the hidden-copy pattern of this archive or of another one in
        // the folder and must be removed; the `others` below only look similar and must stay.
        const QString copy = m_dir->file(QStringLiteral(".quorvanta.QV.copy-k3x9z1"));
        const QStringList planted{copy, copy + QStringLiteral("-journal"), m_dir->file(QStringLiteral(".vecchio.QV.copy-a1-wal"))};
        for (const QString &name : planted)
            WriteFile(name, "SQLite format 3");
        const QStringList others{QStringLiteral(".quorvanta.QV.compact.bak"), QStringLiteral(".altro.QV.compact"),
                                 QStringLiteral("quorvanta.QV.copy-k3x9z1")};
        for (const QString &name : others)
            WriteFile(m_dir->file(name), "resta");
        // Closed so that the child can open the archive and compact it alone.
        Archive::Close();

        QProcess child;
        StartChild(child, archive);
        QVERIFY(child.waitForFinished(60000));
        // The hook's SIGKILL gives a crash exit.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(QFileInfo(ArchiveFile::CompactTempPath(archive)).isFile());

        Archive::Open(archive);
        // Called directly, as the program does at start-up, with the archive open.
        ArchiveFile::RemoveLeftovers(archive);
        QStringList expected = others;
        expected << QStringLiteral("Quorvanta.ini") << QStringLiteral("quorvanta.QV");
        // Sorted to match the name order of `Entries`.
        expected.sort();
        QCOMPARE(Entries(m_dir->path()), expected);
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT option FROM tab_option WHERE code = 'resta'"));
        QVERIFY(q.next());
    }

    // The compacted copy is its owner's alone while it is written; the archive then keeps its bits.
    void compactedCopyIsPrivateWhileWritten()
    {
        // Umask 0 removes any help from the mask, so a 0600 temporary can only come from
        // `ArchiveFile` itself.
        const Umask mask(0);
        m_dir->openArchive();
        const QString path = m_dir->archivePath();
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        int whileWritten = -1;
        // The hook runs while the compacted copy exists but before the rename, which is when its
        // mode matters.
        ArchiveFile::SetCompactHookForTests([&] { whileWritten = Mode(ArchiveFile::CompactTempPath(path)); });
        ArchiveFile::Compact();
        QCOMPARE(whileWritten, 0600);
        QCOMPARE(Mode(path), 0600);
    }

    void copyRefuses_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("itself") << "quorvanta.QV" << "su sé stesso";
        // The target resolves to the archive itself, as the symbolic and hard links below also do.
        QTest::newRow("other spelling") << "sub/../quorvanta.QV" << "su sé stesso";
        QTest::newRow("symbolic link") << "link.QV" << "su sé stesso";
        QTest::newRow("hard link") << "hard.QV" << "su sé stesso";
        QTest::newRow("folder") << "sub" << "è una cartella";
        QTest::newRow("missing folder") << "manca/copia.QV" << "non esiste";
        QTest::newRow("through a file") << "Quorvanta.ini/copia.QV" << "non esiste";
        QTest::newRow("no name") << "" << "Nessun file di destinazione";
    }
    void copyRefuses()
    {
        QFETCH(QString, target);
        QFETCH(QString, expected);
        // The folder and both links are made before opening, so they are part of the snapshot.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(m_dir->archivePath(), m_dir->file(QStringLiteral("link.QV"))));
        QCOMPARE(::link(QFile::encodeName(m_dir->archivePath()).constData(),
                        QFile::encodeName(m_dir->file(QStringLiteral("hard.QV"))).constData()), 0);
        m_dir->openArchive();
        const auto before = m_dir->snapshot();
        // The empty row passes a null string instead of a path under the folder.
        const QString error = QvErrorText([&] { ArchiveFile::CopyTo(target.isEmpty() ? QString() : m_dir->file(target)); });
        QVERIFY2(error.contains(expected), qPrintable(error));
        QCOMPARE(m_dir->snapshot(), before);
        // A refused copy leaves the working archive open.
        QVERIFY(Archive::IsOpen());
    }

    void compactsInPlace()
    {
        m_dir->openArchive();
        {
            ArchiveConnection cn;
            ArchiveExec(cn, QStringLiteral("CREATE TABLE t_a (id INTEGER PRIMARY KEY AUTOINCREMENT, txt TEXT)"));
            ArchiveExec(cn, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                           "INSERT INTO t_a (txt) SELECT printf('%.*c', 1000, 'x') FROM n"));
            ArchiveExec(cn, QStringLiteral("DELETE FROM t_a WHERE id > 3"));
        }
        const QString path = m_dir->archivePath();
        const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                            | QFileDevice::WriteUser | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(path, mode));
        // Inode and size are recorded to check the replacement and the reported sizes.
        const ino_t oldInode = Inode(path);
        const qint64 oldSize = QFileInfo(path).size();

        const ArchiveFile::CompactSizes sizes = ArchiveFile::Compact();
        QCOMPARE(sizes.before, oldSize);
        QCOMPARE(sizes.after, QFileInfo(path).size());
        // Deleting 1997 rows of 1000 characters frees about 1,997,000 bytes, so more than 1.5
        // million bytes must go.
        QVERIFY(sizes.before - sizes.after > 1500 * 1000);   // the deleted rows' pages are gone
        QVERIFY(Inode(path) != oldInode);   // replaced by the new file, not rewritten
        // The replacement file takes the old file's permissions.
        QCOMPARE(QFile::permissions(path), mode);
        QCOMPARE(Archive::Path(), path);
        QCOMPARE(Texts().size(), 3);
        // No ".compact" or journal is left beside the archive.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("Quorvanta.ini"), QStringLiteral("quorvanta.QV")}));
    }

    void compactsThroughALink()
    {
        const QString link = m_dir->file(QStringLiteral("collegamento.QV"));
        QVERIFY(QFile::link(m_dir->archivePath(), link));
        // The archive is opened through the symbolic link.
        Archive::Open(link);
        const ino_t oldInode = Inode(m_dir->archivePath());
        ArchiveFile::Compact();
        QCOMPARE(Archive::Path(), link);
        // The link itself is kept and still points at the archive, while the file it points to is
        // the one replaced.
        QCOMPARE(QFileInfo(link).symLinkTarget(), m_dir->archivePath());
        QVERIFY(Inode(m_dir->archivePath()) != oldInode);
    }

    void compactFailureLeavesTheArchive()
    {
        // With no archive open, compaction fails with the same message as a connection does.
        QCOMPARE(QvErrorText([] { ArchiveFile::Compact(); }),
                 QStringLiteral("Nessun archivio aperto: usare il comando 'Apri archivio' del menu 'File'."));
        m_dir->openArchive();
        {
            ArchiveConnection cn;
            ArchiveExec(cn, QStringLiteral("INSERT INTO tab_option (code, option) VALUES ('a', '1')"));
        }
        ArchiveLock lock(m_dir->archivePath(), ArchiveLock::Exclusive);
        const auto before = m_dir->snapshot();
        const QString error = QvErrorText([] { ArchiveFile::Compact(); });
        QVERIFY2(error.contains(QStringLiteral("in uso da un altro programma")), qPrintable(error));
        // The failed compaction changed no file in the folder.
        QCOMPARE(m_dir->snapshot(), before);
        // The lock also kept the archive from opening again.
        QVERIFY(!Archive::IsOpen());
        lock.release();
        m_dir->openArchive();
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT option FROM tab_option WHERE code = 'a'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("1"));
    }

    // Another program in the middle of a save: compacting now would lose its commit.
    void compactWaitsForNoWriter()
    {
        m_dir->openArchive();
        // Another connection holds the write lock with an uncommitted insert.
        ArchiveLock writer(m_dir->archivePath(), ArchiveLock::Reserved);
        writer.exec("INSERT INTO tab_option (code, option) VALUES ('altro', '1')");
        const auto before = m_dir->snapshot();
        const QString error = QvErrorText([] { ArchiveFile::Compact(); });
        // Compaction refuses instead of waiting, so the other program's pending commit is not
        // lost.
        QVERIFY2(error.startsWith(QStringLiteral("Impossibile compattare l'archivio: archivio in uso")), qPrintable(error));
        QCOMPARE(m_dir->snapshot(), before);
        QVERIFY(Archive::IsOpen());   // readers were never kept out
        // The other writer can still commit once compaction has given up, and its row is then
        // visible.
        writer.exec("COMMIT");
        writer.release();
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT option FROM tab_option WHERE code = 'altro'"));
        QVERIFY(q.next());
    }

    // From the copy to the rename nobody else may write or read the archive.
    void compactKeepsOthersOutUntilTheRename()
    {
        m_dir->openArchive();
        const QString path = m_dir->archivePath();
        bool wrote = false;
        bool read = false;
        // The hook tries a write and a read from outside while the compacted copy waits for the
        // rename; a failed write throws and is swallowed, so `wrote` stays false.
        ArchiveFile::SetCompactHookForTests([&] {
            try {
                ArchiveLock writer(path, ArchiveLock::Reserved);
                writer.exec("INSERT INTO tab_option (code, option) VALUES ('perso', '1')");
                writer.exec("COMMIT");
                wrote = true;
            } catch (const std::runtime_error &) {
            }
            sqlite3 *reader = nullptr;
            // A raw read-only SQLite handle, separate from the program's own connections;
            // `sqlite3_close_v2` releases it whether or not the open succeeded.
            if (sqlite3_open_v2(path.toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
                read = sqlite3_exec(reader, "SELECT COUNT(*) FROM tab_option", nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close_v2(reader);
        });
        ArchiveFile::Compact();
        QVERIFY(!wrote);
        QVERIFY(!read);
        {
            ArchiveConnection cn;
            ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM tab_option WHERE code = 'perso'"));
            QVERIFY(q.next());
            // No 'perso' row in the compacted archive, so nothing was written between the copy and
            // the rename.
            QCOMPARE(q.value(0).toInt(), 0);
        }
        // The lock went with the compaction.
        ArchiveLock after(path, ArchiveLock::Exclusive);
    }

    // What a stopped compaction left behind goes with the next one.
    void compactRemovesALeftover_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("half-written copy") << QStringLiteral("file");
        QTest::newRow("empty file") << QStringLiteral("empty");
        QTest::newRow("link to another file") << QStringLiteral("link");
    }
    void compactRemovesALeftover()
    {
        QFETCH(QString, kind);
        m_dir->openArchive();
        // The temporary path is the archive's name, dot-prefixed, with ".compact" appended in the
        // same folder.
        const QString leftover = ArchiveFile::CompactTempPath(m_dir->archivePath());
        QCOMPARE(leftover, m_dir->file(QStringLiteral(".quorvanta.QV.compact")));
        const QString other = m_dir->file(QStringLiteral("resta.txt"));
        WriteFile(other, "resta");
        if (kind == QLatin1String("file"))
            WriteFile(leftover, QByteArray("SQLite format 3\0", 16) + QByteArray(3000, 'x'));
        else if (kind == QLatin1String("empty"))
            WriteFile(leftover, QByteArray());
        else
            QVERIFY(QFile::link(other, leftover));

        ArchiveFile::Compact();
        // `QDir::System` also lists broken links, so a link left behind would show here.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList({QStringLiteral("Quorvanta.ini"), QStringLiteral("quorvanta.QV"), QStringLiteral("resta.txt")}));
        QFile kept(other);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("resta"));
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM tab_option"));
        QVERIFY(q.next());
    }

    // A leftover that cannot be removed (a folder in its place) stops the compaction cleanly.
    void compactStopsOnALeftoverFolder()
    {
        m_dir->openArchive();
        const QString leftover = ArchiveFile::CompactTempPath(m_dir->archivePath());
        // A folder with content takes the temporary's place, so removing it fails.
        QVERIFY(QDir().mkpath(leftover + QStringLiteral("/dentro")));
        const auto before = m_dir->snapshot();
        const QString error = QvErrorText([] { ArchiveFile::Compact(); });
        // The message names the temporary path that could not be removed.
        QVERIFY2(error.startsWith(QStringLiteral("Impossibile eliminare il file temporaneo \"") + leftover), qPrintable(error));
        QCOMPARE(m_dir->snapshot(), before);
        // The archive stays open and the folder unchanged after the refused compaction.
        QVERIFY(Archive::IsOpen());
    }
};

QV_TEST(TestArchiveFile)
#include "tst_ArchiveFile.moc"
