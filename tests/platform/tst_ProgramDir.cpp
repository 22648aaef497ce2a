/*
 * Checks that ProgramDir falls back to the executable's folder when the home variable is unset,
 * and otherwise returns that variable as a normalized absolute folder under which ProgramFile
 * builds names.
 */
#include "QvTest.h"
#include "platform/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>

class TestProgramDir : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void homeOrExecutableFolder()
    {
        const QByteArray saved = qgetenv("QUORVANTA_HOME");
        qunsetenv("QUORVANTA_HOME");
        QCOMPARE(ProgramDir(), QCoreApplication::applicationDirPath());

        QTemporaryDir home;
        // The trailing "/sub/../" must vanish in the result, so the comparison below proves
        // ProgramDir cleans the path.
        qputenv("QUORVANTA_HOME", (home.path() + QStringLiteral("/sub/../")).toLocal8Bit());
        QCOMPARE(ProgramDir(), home.path());
        QCOMPARE(ProgramFile(QStringLiteral("Quorvanta.ini")), home.path() + QStringLiteral("/Quorvanta.ini"));

        // A relative home is taken from the current folder, so every reader sees the same place.
        qputenv("QUORVANTA_HOME", "rel");
        QCOMPARE(ProgramDir(), QDir::current().absoluteFilePath(QStringLiteral("rel")));

        // A null QByteArray means the variable was unset, which differs from set but empty.
        if (saved.isNull())
            qunsetenv("QUORVANTA_HOME");
        else
            qputenv("QUORVANTA_HOME", saved);
    }
};

QV_TEST(TestProgramDir)
#include "tst_ProgramDir.moc"
