/*
 * Qt Test cases for opening, closing and refusing archives. `init` gives each test a fresh program
 * folder, and any "still in use" warning fails the test. Tests open archives through the fixture
 * or `Archive::Open` and reach them through short-lived `ArchiveConnection`, `ArchiveQuery` and
 * `ArchiveExec` calls. `QvErrorText` captures the Italian message of a call that fails. Many cases
 * take the fixture's snapshot before and after a refused or read-only step, which proves the step
 * left no file behind or changed.
 */
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ProgramDir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <optional>
#include <unistd.h>

namespace {

// A failed open records the failure and returns from this helper only, so the calling test goes
// on; the file is flushed and closed when the QFile leaves scope.
void WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Opens a connection of its own, so the archive must be open; it returns -1 when the query gives
// no row, which keeps a failed count apart from an empty table.
qint64 CountRows(const QString &table)
{
    ArchiveConnection cn;
    // The table name is concatenated into the SQL, so only fixed names from the tests belong here.
    ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return q.next() ? q.value(0).toLongLong() : -1;
}

} // namespace

class TestArchive : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

private Q_SLOTS:
    // The warning check is registered per test function, so it covers everything up to and
    // including `cleanup`.
    void init()
    {
        // A connection still in use at removal would leave dangling queries behind.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("still in use")));
        m_dir.emplace();
    }
    // Destroying the fixture closes the archive, removes the folder and restores `QUORVANTA_HOME`,
    // as the next test checks.
    void cleanup() { m_dir.reset(); }

    void fixtureMakesProgramDirAndCleansUp()
    {
        // This is read while the member fixture is already in place, so the check below is that
        // the inner fixture restores the outer one's value.
        const QByteArray before = qgetenv("QUORVANTA_HOME");
        QString root;
        {
            // A second fixture given ini text takes over the program folder for its scope and
            // writes that text as Quorvanta.ini.
            ProgramDirFixture dir(QStringLiteral("[setup]\ndbfullpath=altro.QV\n"));
            root = dir.path();
            // `ProgramDir` is compared with the canonical form, so a temporary root reached
            // through a link still matches.
            QCOMPARE(ProgramDir(), QDir(root).canonicalPath());
            QFile ini(ProgramFile(QStringLiteral("Quorvanta.ini")));
            QVERIFY(ini.open(QIODevice::ReadOnly));
            QCOMPARE(ini.readAll(), QByteArray("[setup]\ndbfullpath=altro.QV\n"));
            dir.openArchive();
            // A freshly made archive has an empty `tab_option`.
            QCOMPARE(CountRows(QStringLiteral("tab_option")), 0);
        }
        // Leaving the scope must close the archive, delete the folder and put the environment
        // variable back.
        QVERIFY(!Archive::IsOpen());
        QVERIFY(!QFileInfo::exists(root));
        QCOMPARE(qgetenv("QUORVANTA_HOME"), before);
    }

    void openCloseReopen()
    {
        m_dir->openArchive();
        QVERIFY(Archive::IsOpen());
        QCOMPARE(Archive::Path(), m_dir->archivePath());
        {
            ArchiveConnection cn;
            // The two values bind to the `?` placeholders in order.
            ArchiveExec(cn, QStringLiteral("INSERT INTO tab_option (code, option) VALUES (?, ?)"),
                        {QStringLiteral("maxPersonalFields"), QStringLiteral("25")});
            ArchiveQuery fk(cn, QStringLiteral("PRAGMA foreign_keys"));
            QVERIFY(fk.next());
            QCOMPARE(fk.value(0).toInt(), 1);
            // "delete" is the rollback-journal mode, so no -wal or -shm files appear beside the
            // archive.
            ArchiveQuery journal(cn, QStringLiteral("PRAGMA journal_mode"));
            QVERIFY(journal.next());
            QCOMPARE(journal.value(0).toString(), QStringLiteral("delete"));
        }
        // Closing comes after the scope so that the connection and its queries are gone first;
        // otherwise the "still in use" warning would fail the test.
        Archive::Close();
        QVERIFY(!Archive::IsOpen());
        QVERIFY(Archive::Path().isEmpty());
        Archive::Close();   // closing twice is harmless
        // Building a connection with no archive open throws, and the message tells the user which
        // menu command opens one.
        QCOMPARE(QvErrorText([] { ArchiveConnection cn; }),
                 QStringLiteral("Nessun archivio aperto: usare il comando 'Apri archivio' del menu 'File'."));

        // A relative path names a file of the current folder and is kept absolute.
        const QString oldCwd = QDir::currentPath();
        // The current folder is restored before `Path` is read, so the comparison only holds if
        // `Open` stored an absolute path.
        QDir::setCurrent(m_dir->path());
        Archive::Open(QStringLiteral("quorvanta.QV"));
        QDir::setCurrent(oldCwd);
        QCOMPARE(Archive::Path(), m_dir->archivePath());
        // One row after reopening shows that the insert made before `Close` was saved to the file.
        QCOMPARE(CountRows(QStringLiteral("tab_option")), 1);
    }

    // Opening a second archive while one is open switches to it; the insert lands in the other
    // file, so the original still counts zero rows after it is reopened.
    void opensAnotherArchive()
    {
        m_dir->openArchive();
        const QString other = m_dir->makeArchive(QStringLiteral("sub/altro.QV"));
        Archive::Open(other);
        QCOMPARE(Archive::Path(), other);
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("INSERT INTO tab_option (code) VALUES ('x')"));
        Archive::Open(m_dir->archivePath());
        QCOMPARE(CountRows(QStringLiteral("tab_option")), 0);
    }

    void refusesWhatIsNoArchive_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");   // "<dir>": a folder; empty name: nothing made
        QTest::addColumn<QString>("expected");
        // A null `QByteArray` means nothing is created, while the empty but non-null one in "empty
        // file" makes a zero-length file.
        QTest::newRow("missing") << "assente.QV" << QByteArray() << "non esiste";
        QTest::newRow("through a file") << "Quorvanta.ini/a.QV" << QByteArray() << "non esiste";
        QTest::newRow("missing folder") << "manca/a.QV" << QByteArray() << "non esiste";
        QTest::newRow("directory") << "cartella.QV" << QByteArray("<dir>") << "è una cartella";
        QTest::newRow("empty file") << "vuoto.QV" << QByteArray("") << "è vuoto";
        QTest::newRow("text file") << "testo.QV" << QByteArray("Nome;Cognome\nMario;Rossi\n") << "non è un archivio di Quorvanta";
        // Only a fragment of a header, too short to be taken for an SQLite file.
        QTest::newRow("short text") << "corto.QV" << QByteArray("SQLite") << "non è un archivio di Quorvanta";
        QTest::newRow("jet archive") << "vecchio.QV"
                                     << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24)
                                     << "è un database Microsoft Access (Jet): questo formato non può essere aperto. "
                                        "Un archivio di Quorvanta è un file SQLite.";
        // Starts with SQLite's 16-byte header string but the rest is filler, so it passes a header
        // check and must be reported as damaged.
        QTest::newRow("damaged") << "rotto.QV" << QByteArray("SQLite format 3\0", 16) + QByteArray(2048, '\x7f')
                                 << "danneggiato";
    }
    void refusesWhatIsNoArchive()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        const QString path = m_dir->file(name);
        // "<dir>" is a sentinel that makes a folder under the name instead of a file.
        if (content == "<dir>")
            QVERIFY(QDir().mkpath(path));
        else if (!content.isNull())
            WriteFile(path, content);
        // An archive is opened first, so the test also shows that a refused `Open` leaves no
        // archive open, not even the previous one.
        m_dir->openArchive();
        const auto before = m_dir->snapshot();

        // Each message must name the rejected path as well as the reason.
        const QString error = QvErrorText([&] { Archive::Open(path); });
        QVERIFY2(error.contains(expected), qPrintable(error));
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY(!Archive::IsOpen());
        // The snapshot shows that the refused open made no journal, folder or file.
        QCOMPARE(m_dir->snapshot(), before);
    }

    // The snapshot after `Close` shows that no file appeared under a name cut short at "?" or "#",
    // and that "%41" was not decoded into another name.
    void pathWithUriCharacters()
    {
        // "?", "#" and "%" end or escape parts of an SQLite URI; the whole name must still count.
        const QString path = m_dir->makeArchive(QStringLiteral("a?b#c%41 d è.QV"));
        const auto before = m_dir->snapshot();
        Archive::Open(path);
        QCOMPARE(Archive::Path(), path);
        QCOMPARE(CountRows(QStringLiteral("tab_option")), 0);
        Archive::Close();
        QCOMPARE(m_dir->snapshot(), before);
    }

    void lockedByAnotherConnection()
    {
        m_dir->openArchive();
        {
            // The first row is committed in its own scope before the other writer starts.
            ArchiveConnection cn;
            ArchiveExec(cn, QStringLiteral("INSERT INTO tab_option (code, option) VALUES ('a', '1')"));
        }
        {
            // Another writer: reading goes on, writing fails within the busy timeout.
            ArchiveLock lock(m_dir->archivePath(), ArchiveLock::Reserved);
            lock.exec("INSERT INTO tab_option (code, option) VALUES ('b', '2')");
            // The other writer's insert is not committed, so this reader still sees only the one
            // row.
            QCOMPARE(CountRows(QStringLiteral("tab_option")), 1);
            // The update waits out the busy timeout and then throws with the "in use" message.
            const QString error = QvErrorText([] {
                ArchiveConnection cn;
                ArchiveExec(cn, QStringLiteral("UPDATE tab_option SET option = '9'"));
            });
            QVERIFY2(error.startsWith(QStringLiteral("L'archivio è in uso da un altro programma")), qPrintable(error));
        }
        // The other program's rollback and our failed write left the archive as it was.
        QCOMPARE(CountRows(QStringLiteral("tab_option")), 1);
        ArchiveConnection cn;
        // `integrity_check` returns the single row "ok" when the file is sound.
        ArchiveQuery check(cn, QStringLiteral("PRAGMA integrity_check"));
        QVERIFY(check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    }

    void openFailsOnExclusiveLock()
    {
        const auto before = m_dir->snapshot();
        // An exclusive lock keeps out readers too, so even the open fails.
        ArchiveLock lock(m_dir->archivePath(), ArchiveLock::Exclusive);
        const QString error = QvErrorText([&] { m_dir->openArchive(); });
        QVERIFY2(error.startsWith(QStringLiteral("L'archivio è in uso da un altro programma")), qPrintable(error));
        QVERIFY(!Archive::IsOpen());
        lock.release();
        QCOMPARE(m_dir->snapshot(), before);
        // Opening after the release shows that the failed attempt left nothing that blocks a later
        // open.
        m_dir->openArchive();
    }

    // A write-protected archive is known as such from its open, and a write that is tried
    // anyway says why in Italian. Root writes any file, so the protection is played by opening
    // the file read-only, as SQLite does with a protected one; without root, a protected file
    // is tried as well.
    void readOnlyArchiveKnownAtOpen_data()
    {
        QTest::addColumn<bool>("protectFile");
        QTest::newRow("opened read-only") << false;
        QTest::newRow("file write-protected") << true;
    }
    // The archive is closed before it is protected, so the next open starts read-only from the
    // beginning.
    void readOnlyArchiveKnownAtOpen()
    {
        QFETCH(bool, protectFile);
        m_dir->openArchive();
        QVERIFY(!Archive::IsReadOnly());
        Archive::Close();
        if (protectFile) {
            // Root can write a file even without write permission, so the protected-file case
            // cannot be shown under root.
            if (::geteuid() == 0)
                QSKIP("root writes any file");
            // Leaves only the owner's read bit, so SQLite can open the file for reading only.
            QVERIFY(QFile::setPermissions(m_dir->archivePath(), QFileDevice::ReadOwner));
        } else {
            Archive::SetOpenReadOnlyForTests(true);
        }
        const auto before = m_dir->snapshot();
        m_dir->openArchive();
        QVERIFY(Archive::IsReadOnly());
        // The count gives a row, which shows that reads still work on a read-only archive.
        QCOMPARE(CountRows(QStringLiteral("tab_contactSource")) >= 0, true);
        const QString error = QvErrorText([] {
            ArchiveConnection cn;
            ArchiveExec(cn, QStringLiteral("INSERT INTO tab_option (code, option) VALUES ('a', '1')"));
        });
        QCOMPARE(error, QStringLiteral("L'archivio è in sola lettura: le modifiche non possono essere salvate."));
        // The refused write created no journal beside the archive.
        QCOMPARE(m_dir->snapshot(), before);
        Archive::Close();
        // Read-only is a property of the open archive, so it clears once the archive is closed.
        QVERIFY(!Archive::IsReadOnly());
    }

    // `rows` stays in the middle of its loop while the archive under it is closed and another one
    // is opened.
    void closeWhileBorrowed()
    {
        m_dir->openArchive();
        ArchiveConnection cn;
        for (const char *code : {"a", "b", "c"})
            ArchiveExec(cn, QStringLiteral("INSERT INTO tab_option (code) VALUES (?)"), {QString::fromLatin1(code)});
        ArchiveQuery rows(cn, QStringLiteral("SELECT code FROM tab_option ORDER BY code"));
        QVERIFY(rows.next());

        // A handler run inside the loop closes the archive and opens another one.
        Archive::Close();
        Archive::Open(m_dir->makeArchive(QStringLiteral("altro.QV")));

        // The loop does not take the closed archive for an empty one, and the old handle never
        // writes into the archive opened after it.
        QVERIFY(QvErrorText([&] { rows.next(); }).startsWith(QStringLiteral("L'archivio è stato chiuso durante l'operazione")));
        QVERIFY(!cn.isOpen());
        QVERIFY(QvErrorText([&] { ArchiveExec(cn, QStringLiteral("INSERT INTO tab_option (code) VALUES ('z')")); })
                    .startsWith(QStringLiteral("L'archivio è stato chiuso")));
        // The new archive has zero rows, so the insert made through the stale connection never
        // reached it.
        QCOMPARE(CountRows(QStringLiteral("tab_option")), 0);
    }
};

QV_TEST(TestArchive)
#include "tst_Archive.moc"
