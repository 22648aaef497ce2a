/*
 * Tests the main window's exit path, where the close box, File → Esci and the command bar's close
 * notification lead to the same Yes/No question, checked field by field by VerifyExitQuestion. No
 * leaves the window shown, the archive open and the fixture directory's files as they were. Yes
 * writes MaxContactResults to the settings file, closes the archive, hides the window and marks
 * the application as ending. Each test gets a fresh shown MainWindowFixture in init and drops it
 * in cleanup, and answers are queued on its scripted boxes before the command that shows them.
 */
#include "FullDisk.h"
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "platform/AppExit.h"
#include "platform/Archive.h"
#include "platform/IniFile.h"
#include "settings/modQuorvantaSettings.h"

#include <QApplication>
#include <QTimer>
#include <optional>

namespace {

// The trailing space is part of the expected text, and the comparison is exact.
const QString Question = QStringLiteral("Fine della sessione di lavoro? ");

// Checks every field of the exit question: its text, its title, the question icon, the Yes/No
// buttons and a default button of 1.
void VerifyExitQuestion(const MsgBoxCall &box)
{
    QCOMPARE(box.text, Question);
    QCOMPARE(box.title, QStringLiteral("Chiusura applicazione"));
    QCOMPARE(box.icon, int(vbQuestion));
    QCOMPARE(box.buttons, int(vbYesNo));
    QCOMPARE(box.defaultButton, 1);
}

} // namespace

class TestMainWindowExit : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // Reads the preferences key straight from the fixture's settings file, so a test sees what the
    // exit wrote to disk rather than the value held in memory.
    QString savedLimit() const
    {
        return IniFile::Read(m_fx->dir.iniPath(), QStringLiteral("preferences"), QStringLiteral("MaxContactResults"));
    }

private Q_SLOTS:
    // Without this, Qt would quit the application once a Yes hides the main window, ending the
    // whole test run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init()
    {
        m_fx.emplace();
        m_fx->main->show();
    }
    void cleanup() { m_fx.reset(); }

    void answerNoKeepsEverything_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close box") << "close";
        QTest::newRow("Esci") << "miFileExit";
    }
    void answerNoKeepsEverything()
    {
        QFETCH(QString, how);
        glngMaxContactResults = 250;
        const auto files = m_fx->dir.snapshot();
        // Queued before the command, so the scripted box returns No as soon as the question is
        // shown.
        m_fx->boxes.answer(vbNo);
        // close() returns false when the close event is ignored, which is how No cancels a close
        // from the close box.
        if (how == QLatin1String("close"))
            QVERIFY(!m_fx->main->close());
        else
            m_fx->click("mnuFile", "miFileExit");
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        VerifyExitQuestion(m_fx->boxes.boxes().constFirst());
        QVERIFY(m_fx->main->isVisible());
        QVERIFY(!IsApplicationEnding());
        QVERIFY(Archive::IsOpen());
        // A No writes nothing: the files and their contents match the snapshot taken before the
        // question.
        QCOMPARE(m_fx->dir.snapshot(), files);
    }

    // The filter window stays on top: the question stands over the main window and on top too,
    // not hidden beneath the filter.
    void exitQuestionOverTheFilterWindow()
    {
        m_fx->click("mnuContact", "miContactFilterSet");
        QVERIFY(Forms::find(QStringLiteral("frmFilter"))->isVisible());
        m_fx->boxes.answer(vbNo);
        QVERIFY(!m_fx->main->close());
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        const MsgBoxCall box = m_fx->boxes.boxes().constFirst();
        VerifyExitQuestion(box);
        // The box's parent is the main window, even though the filter window was the last one
        // shown.
        QCOMPARE(box.parent.data(), m_fx->main.get());
        QVERIFY(box.stayOnTop);
    }

    void answerYesSavesTheLimitAndEnds_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("0") << 0;
        QTest::newRow("250") << 250;
    }
    void answerYesSavesTheLimitAndEnds()
    {
        QFETCH(int, limit);
        // A stale 99 on disk shows that the value read back later was written by this exit.
        IniFile::Write(m_fx->dir.iniPath(), QStringLiteral("preferences"), QStringLiteral("MaxContactResults"),
                       QStringLiteral("99"));
        glngMaxContactResults = limit;
        gblnMaxContactResultsOn = false;   // the limit is saved whatever the flag says
        m_fx->boxes.answer(vbYes);
        m_fx->click("mnuFile", "miFileExit");
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        VerifyExitQuestion(m_fx->boxes.boxes().constFirst());
        // With a limit of 0 the file holds "0", not an empty value and not the old 99.
        QCOMPARE(savedLimit(), QString::number(limit));
        QVERIFY(IsApplicationEnding());
        QVERIFY(!m_fx->main->isVisible());
        QVERIFY(!Archive::IsOpen());
        // Ending also stops the contact alarm timer.
        QVERIFY(!m_fx->main->TimerContactAlarm()->isActive());
    }

    // A settings file on a full disk keeps every setting; the user is told the limit was not
    // saved, and the program still ends.
    void fullDiskAtExitKeepsTheSettings()
    {
        FullDisk disk;
        QV_SKIP_UNLESS_MOUNTED(disk);
        QFile ini(m_fx->dir.iniPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray settings = ini.readAll();
        // The settings file now lives on the full disk with its old contents, so any write to it
        // fails.
        gstrIniFile = disk.fullWith(QStringLiteral("Quorvanta.ini"), settings);
        QVERIFY(!gstrIniFile.isEmpty());
        glngMaxContactResults = 250;
        m_fx->boxes.answer(vbYes);
        // The second answer dismisses the disk-full error box that follows the Yes.
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuFile", "miFileExit");
        QCOMPARE(m_fx->boxes.boxes().size(), 2);
        const MsgBoxCall box = m_fx->boxes.boxes().at(1);
        QCOMPARE(box.text, QStringLiteral("Error in MDIForm_QueryUnload: Impossibile scrivere il file delle impostazioni "
                                          "\"%1\": il disco è pieno.").arg(gstrIniFile));
        QCOMPARE(box.icon, int(vbCritical));
        // The file on the full disk still holds exactly the bytes it had before the exit.
        QCOMPARE(disk.snapshot(), (QMap<QString, QByteArray>{{QStringLiteral("Quorvanta.ini"), settings}}));
        QVERIFY(IsApplicationEnding());
        QVERIFY(!Archive::IsOpen());
    }

    // The bar's close notification asks; the close query of the same close takes its answer.
    void barCloseAnswerIsUsedOnce()
    {
        bool cancel = false;
        m_fx->boxes.answer(vbNo);
        // With No the notification sets cancel, and the close() that follows reuses that answer
        // instead of asking again, so only one box is shown after both calls.
        m_fx->main->ActiveBar21_Close(cancel);
        QVERIFY(cancel);
        QVERIFY(!m_fx->main->close());
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        QVERIFY(!IsApplicationEnding());

        // Second round: Yes clears cancel and close() succeeds, which brings the count to two
        // boxes, one for each notification.
        m_fx->boxes.answer(vbYes);
        m_fx->main->ActiveBar21_Close(cancel);
        QVERIFY(!cancel);
        QVERIFY(m_fx->main->close());
        QCOMPARE(m_fx->boxes.boxes().size(), 2);
        QVERIFY(IsApplicationEnding());
        QVERIFY(m_fx->boxes.unexpected().isEmpty());
    }
};

QV_TEST(TestMainWindowExit)
#include "tst_MainWindowExit.moc"
