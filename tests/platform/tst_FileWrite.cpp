// Whole-file writes and whole-entry appends on a disk that fails them: a real full file system
// and a real file-size limit. The old file stays whole, nothing is left behind and the reason
// reads in Italian.
#include "FullDisk.h"
#include "QvErrorText.h"
#include "QvTest.h"
#include "platform/FileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Put(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Runs work in a child process whose files may not grow beyond `limit` bytes (the signal that
// would end it ignored, so a write past the limit fails as on a full disk), and answers the
// description of the QvError it threw.
QString InChildWithFileSizeLimit(rlim_t limit, const std::function<void()> &work)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("<no pipe>");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        const QByteArray text =
            ::setrlimit(RLIMIT_FSIZE, &small) == 0 ? QvErrorText(work).toUtf8() : QByteArray("<no limit>");
        const ssize_t written = ::write(fds[1], text.constData(), size_t(text.size()));
        ::_exit(written == text.size() ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray text;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("<child failed>");
    return QString::fromUtf8(text);
}

} // namespace

class TestFileWrite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A few bytes stay in the buffer until the flush, which alone meets the full disk; more
    // bytes meet it at a write; a writer that streams meets it somewhere in between.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("chunks");
        QTest::addColumn<int>("chunkBytes");
        QTest::newRow("small, fails at the flush") << 1 << 100;
        QTest::newRow("large, fails at the write") << 1 << 200000;
        QTest::newRow("streamed") << 2000 << 100;
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(int, chunks);
        QFETCH(int, chunkBytes);
        FullDisk disk;
        QV_SKIP_UNLESS_MOUNTED(disk);
        const QString target = disk.fullWith(QStringLiteral("Quorvanta.ini"), "[SETUP]\ndbfullpath=/dati/clienti.QV\n");
        QVERIFY(!target.isEmpty());
        const auto before = disk.snapshot();

        const QString error = QvErrorText([&] {
            FileWrite file(target, QStringLiteral("il file delle impostazioni"));
            const QByteArray chunk(chunkBytes, 'a');
            for (int i = 0; i < chunks; ++i)
                file.write(chunk);
            file.commit();
        });
        QCOMPARE(error, QStringLiteral("Impossibile scrivere il file delle impostazioni \"%1\": il disco è pieno.").arg(target));
        QCOMPARE(disk.snapshot(), before);
    }

    void fileSizeLimitKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("quorvantaTasks.XML"));
        Put(target, "<tasks/>\r\n");

        const QString error =
            InChildWithFileSizeLimit(1024, [&] { WriteWholeFile(target, QByteArray(4000, 'x')); });
        QCOMPARE(error, QStringLiteral("Impossibile scrivere il file \"%1\": il file supera la dimensione massima "
                                       "consentita.").arg(target));
        QCOMPARE(ReadAll(target), QByteArray("<tasks/>\r\n"));
        QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("quorvantaTasks.XML")});
    }

    // A written file replaces the old one, keeps its permission bits, and a link keeps naming it.
    void replacesTheTarget_data()
    {
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<int>("permissions");
        QTest::newRow("owner only") << false << int(QFile::ReadOwner | QFile::WriteOwner);
        QTest::newRow("group may read") << false << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QTest::newRow("through a link") << true << int(QFile::ReadOwner | QFile::WriteOwner);
    }
    void replacesTheTarget()
    {
        QFETCH(bool, throughLink);
        QFETCH(int, permissions);
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("real.ini"));
        Put(real, "vecchio");
        QVERIFY(QFile::setPermissions(real, QFile::Permissions(permissions)));
        const QString link = dir.filePath(QStringLiteral("link.ini"));
        if (throughLink)
            QVERIFY(QFile::link(real, link));
        const QFile::Permissions bits = QFile::permissions(real);

        WriteWholeFile(throughLink ? link : real, "nuovo");
        QCOMPARE(ReadAll(real), QByteArray("nuovo"));
        QCOMPARE(QFile::permissions(real), bits);
        if (throughLink)
            QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(Entries(dir.path()).size(), throughLink ? 2 : 1);
    }

    // A name of the full 255 bytes leaves no room beside it for a longer temporary name.
    void longestNameIsWritten()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QString(125, QChar(0xe8)) + QStringLiteral(".txt"));
        QCOMPARE(QFile::encodeName(QFileInfo(target).fileName()).size(), 254);
        WriteWholeFile(target, "vecchio");
        WriteWholeFile(target, "nuovo");
        QCOMPARE(ReadAll(target), QByteArray("nuovo"));
        QCOMPARE(Entries(dir.path()).size(), 1);
    }

    // Entries go in whole, after what is there; a missing file is made, a link followed.
    void appendsWholeEntries()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("Pop3LogErr.txt"));
        AppendWholeEntry(log, "uno\r\n");
        const QString link = dir.filePath(QStringLiteral("link.txt"));
        QVERIFY(QFile::link(log, link));
        AppendWholeEntry(link, "due\r\n");
        QCOMPARE(ReadAll(log), QByteArray("uno\r\ndue\r\n"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // An entry the disk has no room for: none of it stays, the earlier entries are as they were,
    // a file made for it goes again, and the reason reads in Italian.
    void refusedEntryLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("room for part of the entry") << true;
        QTest::newRow("no file yet, no room") << false;
    }
    void refusedEntryLeavesTheFileAsItWas()
    {
        QFETCH(bool, existing);
        FullDisk disk;
        QV_SKIP_UNLESS_MOUNTED(disk);
        const QString log = disk.file(QStringLiteral("Pop3LogErr.txt"));
        if (existing)
            QVERIFY(disk.put(QStringLiteral("Pop3LogErr.txt"), "prima voce\r\n"));
        QVERIFY(disk.put(QStringLiteral("spazio"), QByteArray(existing ? 16 * 1024 : 0, 's')));
        disk.fill();
        QVERIFY(QFile::remove(disk.file(QStringLiteral("spazio"))));
        const auto before = disk.snapshot();

        const QString error = QvErrorText([&] { AppendWholeEntry(log, QByteArray(40 * 1024, 'v'), QStringLiteral("il registro")); });
        QCOMPARE(error, QStringLiteral("Impossibile scrivere il registro \"%1\": il disco è pieno.").arg(log));
        QCOMPARE(disk.snapshot(), before);
    }

    void refusedEntryAtTheFileSizeLimit()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("Pop3LogErr.txt"));
        Put(log, "prima voce\r\n");
        const QString error = InChildWithFileSizeLimit(1024, [&] { AppendWholeEntry(log, QByteArray(4000, 'x')); });
        QCOMPARE(error, QStringLiteral("Impossibile scrivere il file \"%1\": il file supera la dimensione massima "
                                       "consentita.").arg(log));
        QCOMPARE(ReadAll(log), QByteArray("prima voce\r\n"));
    }

    void uncommittedWriteLeavesTheOldFileAndShowsNothing()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("webPreview.html"));
        Put(target, "prima");
        {
            FileWrite file(target);
            QCOMPARE(file.write("dopo"), qint64(4));
            // What is being written may be a password: nobody else reads it meanwhile.
            const QStringList entries = Entries(dir.path());
            QCOMPARE(entries.size(), 2);
            for (const QString &name : entries) {
                if (name != QLatin1String("webPreview.html"))
                    QCOMPARE(QFile::permissions(dir.filePath(name)) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
            }
        }
        QCOMPARE(ReadAll(target), QByteArray("prima"));
        QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("webPreview.html")});
    }
};

QV_TEST(TestFileWrite)
#include "tst_FileWrite.moc"
