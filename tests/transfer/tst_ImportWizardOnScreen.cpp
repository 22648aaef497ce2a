// The archive-import wizard on a real desktop: what page 3 says stands whole in its status box, in
// the font the desktop gives it.
#include "ImportWizardFixture.h"
#include "QvTest.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextCursor>

using namespace ArchiveImportTest;

class TestImportWizardOnScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The intermediate file cannot be written: the reason, with the file's path (a long one, as
    // a shared office folder gives), shows whole.
    void theReasonOfAFileNotWrittenShowsWhole()
    {
        QTemporaryDir base;
        const QString deep = base.filePath(QStringLiteral("Documenti condivisi/Ufficio commerciale/Quorvanta"));
        QVERIFY(QDir().mkpath(deep));
        const QByteArray tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(deep));
        FullDisk disk;
        tmpdir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpdir);
        QV_SKIP_UNLESS_MOUNTED(disk);
        Wizard t;
        QVERIFY(QTest::qWaitForWindowExposed(t.w));
        const QString file = t.importFileOnFullDisk(disk, "earlier");
        QVERIFY(!file.isEmpty());
        t.fillOther();
        t.boxes.answer(vbOK);   // "Error in PersistXML: ..."
        t.toPage3(QStringLiteral("Fiera"), t.other);
        QCOMPARE(t.w->intCurrentStep, 3);
        auto *status = t.child<QPlainTextEdit>("txtStep3");
        QVERIFY(status->toPlainText().endsWith(QStringLiteral("\"%1\": il disco è pieno.").arg(file)));
        QTest::qWait(50);
        QTextCursor end(status->document());
        end.movePosition(QTextCursor::End);
        QVERIFY2(status->isVisible() && status->cursorRect(end).bottom() < status->viewport()->height(),
                 qPrintable(QStringLiteral("the text ends at %1, the box shows %2 pixels")
                                .arg(status->cursorRect(end).bottom())
                                .arg(status->viewport()->height())));
        QCOMPARE(t.boxes.unexpected(), QStringList());
    }
};

QV_SCREEN_TEST(TestImportWizardOnScreen)
#include "tst_ImportWizardOnScreen.moc"
