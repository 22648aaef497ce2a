// The send-log viewer: the log of the last send read when the window loads (missing, empty,
// in either code page, too large to show at once), and the two commands that open it.
#include "QvTest.h"
#include "SendWindowsFixture.h"
#include "mail/compose/frmLog.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QPlainTextEdit>
#include <QTimer>

using namespace SendWindowsTest;

namespace {
const char *const kViewer = "frmLog";
const QString kMissing = QStringLiteral("File di registrazione attività non ancora disponibile.");

// Reads the rtfLog box as plain text, so each expectation uses LF where the file had CR LF.
QString ShownText() { return Control<QPlainTextEdit>(kViewer, "rtfLog")->toPlainText(); }
} // namespace

class TestfrmLog : public SendWindowsTestCase
{
    Q_OBJECT

protected:
    // Writes the bytes unchanged to QVmailLog.txt in the fixture's directory. WriteOnly truncates,
    // so a second call replaces the first content. A failed QVERIFY here returns only from this
    // helper, not from the calling test.
    void writeLog(const QByteArray &bytes)
    {
        QFile file(m_fx->dir.file(QStringLiteral("QVmailLog.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    // Each row pairs the raw file bytes with the text the box must show. CR LF becomes LF, a file
    // that reads as UTF-8 is shown as such, and otherwise its bytes are taken as windows-1252.
    void showsTheLogFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("lines") << QByteArray("REGISTRAZIONE ATTIVITA' INVIO MAIL - 13/12/2026 10:00:00\r\n"
                                             "SMTP: \r\nERRORE:550 rifiutato\r\n|13/12/2026 10:00:01|a@x.it|3\r\n")
                               << QStringLiteral("REGISTRAZIONE ATTIVITA' INVIO MAIL - 13/12/2026 10:00:00\nSMTP: \n"
                                                 "ERRORE:550 rifiutato\n|13/12/2026 10:00:01|a@x.it|3\n");
        QTest::newRow("utf-8") << QByteArray("Oggetto: Novit\xc3\xa0 \xe2\x82\xac\r\n")
                               << QStringLiteral("Oggetto: Novità €\n");
        // There is no final CR LF here, so the expected text ends without LF.
        QTest::newRow("windows-1252") << QByteArray("Oggetto: Novit\xe0\r\nDa: \xe8@x.it") << QStringLiteral("Oggetto: Novità\nDa: è@x.it");
        // Found out only after the first slices were shown: the box then holds the text once.
        QTest::newRow("windows-1252 late") << QByteArray("riga\r\n").repeated(100000) + "Novit\xe0\r\n"
                                           << QStringLiteral("riga\n").repeated(100000) + QStringLiteral("Novità\n");
        // A line longer than a slice: no character and no CR LF split between slices.
        QTest::newRow("long line") << QByteArray("\xc3\xa0").repeated(300001) + "\r\n" + QByteArray("x").repeated(262143) + "\r\nz"
                                   << QString(300001, u'à') + u'\n' + QString(262143, u'x') + QStringLiteral("\nz");
    }
    // Opens the viewer through the main window's toolbar command, the other way in besides
    // frmLog::Open, and waits until filling ends before comparing.
    void showsTheLogFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        writeLog(bytes);
        m_fx->main->BarToolClick(QStringLiteral("miSendMailViewLog"));
        auto *viewer = qobject_cast<frmLog *>(Find(kViewer));
        QVERIFY(viewer && viewer->isVisible());
        // QTRY_VERIFY keeps the event loop running while it polls, which is what lets the
        // remaining slices be appended.
        QTRY_VERIFY(!viewer->isFilling());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Registrazione attività ultimo invio mail"));
        QCOMPARE(ShownText(), shown);
        // No row raises a message box: an empty file is shown empty, not reported as missing.
        QVERIFY(m_fx->boxes.boxes().isEmpty());
    }

    void aMissingLogIsAWarningAndAnEmptyWindow()
    {
        // The reply is queued before Open because the modal warning appears during it.
        m_fx->boxes.answer(vbOK);
        frmLog::Open();
        QCOMPARE(m_fx->boxes.texts(), QStringList{kMissing});
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));
        QVERIFY(Find(kViewer)->isVisible());
        QCOMPARE(ShownText(), QString());
    }

    void anUnreadableLogIsAnError()
    {
        // A directory with the log's name exists but cannot be read as a file, which takes the
        // error path instead of the missing-file one.
        QVERIFY(QDir(m_fx->dir.path()).mkdir(QStringLiteral("QVmailLog.txt")));
        m_fx->boxes.answer(vbOK);
        frmLog::Open();
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        // Only the message's prefix is fixed, so QVERIFY2 prints the actual text on failure.
        QVERIFY2(m_fx->boxes.texts().first().startsWith(QStringLiteral("Error in ShowLog: ")), qPrintable(m_fx->boxes.texts().first()));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbCritical));
        QVERIFY(Find(kViewer)->isVisible());
    }

    void shownAgainItIsNotReadAgain()
    {
        writeLog("prima\r\n");
        frmLog::Open();
        writeLog("seconda\r\n");
        frmLog::Open();
        // The same form is reused: it appears once in Forms::list, and its text still comes from
        // the first read.
        QCOMPARE(Forms::list().count(Find(kViewer)), 1);
        QCOMPARE(ShownText(), QStringLiteral("prima\n"));
        // Esc closes it; the next opening reads the file again.
        QTest::keyClick(Control<QPlainTextEdit>(kViewer, "rtfLog"), Qt::Key_Escape);
        // Esc unloads the form rather than hiding it, so Find no longer sees it.
        QVERIFY(!Find(kViewer));
        frmLog::Open();
        QCOMPARE(ShownText(), QStringLiteral("seconda\n"));
    }

    void aLargeLogFillsTheBoxBetweenWindowEvents()
    {
        // About 50 MB of sent lines.
        const QByteArray line("13/12/2026 10:00:00|destinatario.numero@esempio-di-dominio.it|123456\r\n");
        // With this 70-byte line, 52428800 / 70 gives 748982 lines.
        const qsizetype lines = 50 * 1024 * 1024 / line.size();
        {
            QFile file(m_fx->dir.file(QStringLiteral("QVmailLog.txt")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray block = line.repeated(10000);
            // Only whole 10000-line blocks are written, so 748982 rounds up to 75 blocks, which is
            // 750000 lines.
            for (qsizetype done = 0; done < lines; done += 10000)
                file.write(block);
        }
        // The same rounding as the loop: (748982 + 9999) / 10000 * 10000 = 750000.
        const qsizetype total = (lines + 9999) / 10000 * 10000;
        frmLog *viewer = frmLog::Open();
        // The window is up with the first slice while the rest is still to come.
        QVERIFY(viewer->isVisible());
        // Open returns before the whole file is in the box.
        QVERIFY(viewer->isFilling());
        // The first slice holds at most SliceBytes characters. The text here is ASCII, so
        // characters and bytes agree.
        QVERIFY(ShownText().size() <= SendLogReader::SliceBytes);
        QVERIFY(ShownText().startsWith(QString::fromLatin1(line.chopped(2))));
        // Window events run between slices: a click on its closing Esc would be handled.
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
        // A zero-interval timer fires about once per turn of the event loop. More than ten ticks
        // during filling shows that events were handled between slices.
        tick.start(0);
        QSignalSpy filled(viewer, &frmLog::filled);
        // Waits up to four minutes for the filled signal.
        QVERIFY(filled.wait(240000));
        tick.stop();
        QVERIFY2(ticks > 10, qPrintable(QString::number(ticks)));
        // Every line ends with CR LF, so the last LF opens an empty block: 750000 lines give
        // 750001 blocks.
        QCOMPARE(Control<QPlainTextEdit>(kViewer, "rtfLog")->document()->blockCount(), total + 1);
    }

    void closingWhileFillingStopsIt()
    {
        writeLog(QByteArray("riga di registrazione\r\n").repeated(100000));
        frmLog *viewer = frmLog::Open();
        QVERIFY(viewer->isFilling());
        viewer->Unload();
        // Flushes pending deferred deletions, so a form scheduled with deleteLater is gone before
        // Find is asked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Find(kViewer));
        // Gives any slice step still queued a chance to run after the viewer is deleted. The test
        // only requires that nothing fails then.
        QTest::qWait(20);
    }
};

QV_TEST(TestfrmLog)
#include "tst_frmLog.moc"
