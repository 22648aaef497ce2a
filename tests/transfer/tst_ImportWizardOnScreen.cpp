// The archive-import wizard on a real desktop: what page 3 says stands whole in its status box, in
// the font the desktop gives it.
#include "ArchiveImportFixture.h"
#include "CommonDialogScript.h"
#include "FullDisk.h"
#include "QvTest.h"
#include "platform/ui/Forms.h"
#include "transfer/frmImport.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBlock>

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
        Fixture f;
        CommonDialogScript dialogs;
        const QString file = disk.fullWith(QStringLiteral("quorvantaImport.XML"), "earlier");
        QVERIFY(!file.isEmpty());
        QVERIFY(QFile::link(file, f.importFile()));
        ExecOn(f.other, {QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"),
                         QStringLiteral("INSERT INTO tab_contact (contactSourceID, lastName) VALUES (1, 'Rossi')")});
        QPointer<frmImport> w = Forms::get<frmImport>();
        w->Show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const auto next = [&] { w->findChild<QPushButton *>(QStringLiteral("cmdNext"))->click(); };
        next();
        w->findChild<QRadioButton *>(QStringLiteral("optContactSource1"))->click();
        w->findChild<QLineEdit *>(QStringLiteral("txtContactSource"))->setText(QStringLiteral("Fiera"));
        next();
        dialogs.answerPath(f.other);
        w->findChild<QPushButton *>(QStringLiteral("cmdStep2Browse"))->click();
        f.boxes.answer(vbOK);   // "Error in PersistXML: ..."
        next();
        QCOMPARE(w->intCurrentStep, 3);
        auto *status = w->findChild<QPlainTextEdit *>(QStringLiteral("txtStep3"));
        QVERIFY(status->toPlainText().endsWith(QStringLiteral("\"%1\": il disco è pieno.").arg(file)));
        QTest::qWait(50);
        QTextCursor end(status->document());
        end.movePosition(QTextCursor::End);
        QVERIFY2(status->isVisible() && status->cursorRect(end).bottom() < status->viewport()->height(),
                 qPrintable(QStringLiteral("the text ends at %1, the box shows %2 pixels")
                                .arg(status->cursorRect(end).bottom())
                                .arg(status->viewport()->height())));
        Forms::unloadAll();
        QCOMPARE(f.boxes.unexpected(), QStringList());
    }
};

QV_SCREEN_TEST(TestImportWizardOnScreen)
#include "tst_ImportWizardOnScreen.moc"
