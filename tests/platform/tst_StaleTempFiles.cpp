// Temporary files beside their target: readable by their owner only while they are written,
// locked while in use, and found again by their exact names when a killed run left them.
#include "QvTest.h"
#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

const QStringList kJournals{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

int Mode(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

void Touch(const QString &path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("x");
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What a killed run leaves: the file its SiblingTempFile made, neither removed nor locked.
QString Abandoned(const QString &target, const char *purpose)
{
    SiblingTempFile temp(target, purpose);
    const QString path = temp.path();
    temp.release();
    return path;
}

} // namespace

class TestStaleTempFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Even with a umask that lets everyone read: what is written there may be a password.
    void tempFilesAreOwnerOnly()
    {
        QTemporaryDir dir;
        const mode_t old = ::umask(0);
        SiblingTempFile named(dir.filePath(QStringLiteral("nuova.QV")), "copy");
        SiblingTempFile fixed(SiblingTempFile::FixedName, dir.filePath(QStringLiteral(".nuova.QV.compact")));
        ::umask(old);
        QCOMPARE(Mode(named.path()), 0600);
        QCOMPARE(Mode(fixed.path()), 0600);
    }

    // Only the exact names of the purpose go, with the journals beside them; a file a living run
    // still holds stays with its journal, and so does everything else in the folder.
    void staleFilesGoAndNothingElse()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("nuova.QV"));
        const QString killed = Abandoned(target, "copy");
        const QString killedToo = Abandoned(dir.filePath(QStringLiteral("altro archivio.qv")), "copy");
        Touch(killed + QStringLiteral("-journal"));
        Touch(killedToo + QStringLiteral("-wal"));
        Touch(killedToo + QStringLiteral("-shm"));
        Touch(dir.filePath(QStringLiteral(".vecchia.QV.copy-1a2b3c-journal")));   // its copy is gone already
        SiblingTempFile live(target, "copy");
        Touch(live.path() + QStringLiteral("-journal"));

        QStringList kept{QStringLiteral("nuova.QV"),
                         QStringLiteral("nuova.QV.copy-abc"),
                         QStringLiteral(".nuova.QV.copy-"),
                         QStringLiteral(".nuova.QV.copy-ABC"),
                         QStringLiteral(".nuova.QV.copy-12345678"),
                         QStringLiteral(".nuova.QV.copy-abc.bak"),
                         QStringLiteral(".nuova.QV.copy-abc-journal.bak"),
                         QStringLiteral(".nuova.QV.xlsx-abc"),
                         QStringLiteral(".nuova.QV.compact"),
                         QStringLiteral(".copy-abc")};
        for (const QString &name : kept)
            Touch(dir.filePath(name));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral(".cartella.QV.copy-abc")));
        QVERIFY(QFile::link(target, dir.filePath(QStringLiteral(".link.QV.copy-abc"))));
        kept << QStringLiteral(".cartella.QV.copy-abc") << QStringLiteral(".link.QV.copy-abc")
             << QFileInfo(live.path()).fileName() << QFileInfo(live.path()).fileName() + QStringLiteral("-journal");
        kept.sort();

        RemoveStaleTempFiles(dir.path(), "copy", kJournals);
        QCOMPARE(Entries(dir.path()), kept);
        QVERIFY(QFileInfo(live.path()).isFile());
    }

    void staleFixedNameGoesUnlessInUse()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral(".nuova.QV.compact"));
        Touch(dir.filePath(QStringLiteral("nuova.QV")));
        {
            SiblingTempFile live(SiblingTempFile::FixedName, path);
            Touch(path + QStringLiteral("-journal"));
            RemoveStaleTempFile(path, kJournals);
            QCOMPARE(Entries(dir.path()),
                     QStringList({QStringLiteral(".nuova.QV.compact"), QStringLiteral(".nuova.QV.compact-journal"),
                                  QStringLiteral("nuova.QV")}));
            live.release();   // as a killed run leaves it
        }
        RemoveStaleTempFile(path, kJournals);
        QCOMPARE(Entries(dir.path()), QStringList({QStringLiteral("nuova.QV")}));
    }
};

QV_TEST(TestStaleTempFiles)
#include "tst_StaleTempFiles.moc"
