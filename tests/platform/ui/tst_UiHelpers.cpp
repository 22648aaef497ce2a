/*
 * Tests the small window helpers: twips converted to pixels, a stay-on-top toggle, nested
 * wait-cursor and drawing locks, DoEvents, building desktop URLs, finding help pages and playing
 * wave files. initTestCase points QUORVANTA_HOME at a temporary folder holding a few empty help
 * pages, and cleanupTestCase puts the earlier value back, so the help cases depend on that set-up
 * running first. DesktopRecorder and MsgBoxScript objects in scope take the place of real opening
 * and real message boxes, and each records what it was asked for.
 */
#include "DesktopRecorder.h"
#include "MsgBoxScript.h"
#include "QvTest.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/HelpFiles.h"
#include "platform/ui/Sound.h"
#include "platform/ui/UiHelpers.h"

#include <QDataStream>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <memory>

namespace {
// A short silent wave file: enough for the player to load it.
void writeWave(const QString &path)
{
    // Writes a standard RIFF/WAVE header, then 800 zero samples. The format chunk says: 16 bytes
    // long, PCM (1), mono, 8000 Hz, a byte rate of 16000 (8000 samples × 2 bytes), a block align
    // of 2 and 16 bits per sample. The 1600 data bytes last a tenth of a second.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 samples = 800;
    const quint32 dataSize = samples * 2;
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the format
    // chunk and 8 for the data header, so 36 plus the data.
    out << quint32(36 + dataSize);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataSize;
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(0);
}

// Creates the parent folders and then an empty file. A QVERIFY failure in this void helper only
// returns from the helper.
void touch(const QString &path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}
} // namespace

class TestUiHelpers : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QByteArray m_savedHome;

private Q_SLOTS:
    void initTestCase()
    {
        m_savedHome = qgetenv("QUORVANTA_HOME");
        // The variable is set before the pages are created, so HelpPagePath resolves every page
        // under the temporary folder.
        qputenv("QUORVANTA_HOME", m_home.path().toUtf8());
        touch(m_home.filePath(QStringLiteral("help/quorvanta/1.html")));
        touch(m_home.filePath(QStringLiteral("help/quorvanta/index.html")));
        touch(m_home.filePath(QStringLiteral("help/QVGuidedTour/index.html")));
        // A folder where a page should be is no page.
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("help/QVGuidedTour/13.html"))));
    }

    void cleanupTestCase()
    {
        // An unset variable reads back as a null array, so it is removed again rather than set to
        // an empty value.
        if (m_savedHome.isNull())
            qunsetenv("QUORVANTA_HOME");
        else
            qputenv("QUORVANTA_HOME", m_savedHome);
    }

    void twipsToPixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0 << 0;
        // Fifteen twips make one pixel, rounded to the nearest: 7/15 ≈ 0.47 gives 0, 8/15 ≈ 0.53
        // gives 1, 7050/15 = 470, and −120/15 = −8.
        QTest::newRow("one pixel") << 15 << 1;
        QTest::newRow("rounds down") << 7 << 0;
        QTest::newRow("rounds up") << 8 << 1;
        QTest::newRow("pop-up width") << 7050 << 470;
        QTest::newRow("splash width") << 7815 << 521;
        QTest::newRow("negative") << -120 << -8;
    }
    void twipsToPixels()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(TwipsToPixels(twips), pixels);
    }

    // Each value is divided by 15: 120 → 8, 480 → 32, 5895 → 393 and 1335 → 89.
    void twipsRect() { QCOMPARE(TwipsRect(120, 480, 5895, 1335), QRect(8, 32, 393, 89)); }

    void topMostKeepsPlaceAndVisibility()
    {
        QWidget window;
        window.setGeometry(100, 120, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect placed = window.geometry();

        // Changing window flags would normally hide the window. SetWindowTopMost is expected to
        // keep it shown and in the same place.
        SetWindowTopMost(&window, true);
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.isVisible());
        QCOMPARE(window.geometry(), placed);

        SetWindowTopMost(&window, false);
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.isVisible());
        QCOMPARE(window.geometry(), placed);

        // A window not shown yet stays hidden; a control inside a window is left alone.
        QWidget hidden;
        // A window that was never shown gets the flag but stays hidden.
        SetWindowTopMost(&hidden, true);
        QVERIFY(hidden.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!hidden.isVisible());
        auto *label = new QLabel(&window);
        // For a child control neither the control nor its window changes: the label stays a child,
        // and the window gets no flag.
        SetWindowTopMost(label, true);
        QVERIFY(!label->isWindow());
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void waitCursorAndDrawingLockRestore()
    {
        QVERIFY(!QApplication::overrideCursor());
        {
            WaitCursor outer;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                WaitCursor inner;
                // After release, the inner lock's destructor must not take the cursor away a
                // second time. The check after the outer scope relies on this too.
                inner.release();
                QVERIFY(QApplication::overrideCursor());   // the outer one still shows
            }
            outer.release();
            QVERIFY(!QApplication::overrideCursor());
        }
        QVERIFY(!QApplication::overrideCursor());

        QWidget widget;
        {
            DrawingLock outer(&widget);
            {
                DrawingLock inner(&widget);
                QVERIFY(!widget.updatesEnabled());
            }
            QVERIFY(!widget.updatesEnabled());   // nested lock keeps the outer one
        }
        QVERIFY(widget.updatesEnabled());

        // Released out of order, the lock still standing keeps the widget from painting.
        {
            // The locks are released out of order. The widget paints again only when the last lock
            // is gone.
            auto first = std::make_unique<DrawingLock>(&widget);
            DrawingLock second(&widget);
            first.reset();
            QVERIFY(!widget.updatesEnabled());
        }
        QVERIFY(widget.updatesEnabled());

        // A widget switched off by its own code stays off.
        widget.setUpdatesEnabled(false);
        {
            // The lock brings back the state it found, so a widget that was already switched off
            // is not switched on.
            DrawingLock lock(&widget);
        }
        QVERIFY(!widget.updatesEnabled());

        auto *gone = new QWidget;
        DrawingLock lock(gone);
        delete gone;
        // Releasing the lock after its widget has been deleted must not touch that widget.
        lock.release();   // the locked window went away meanwhile: no fault
    }

    // A window locked while a control inside it is created and locked by its own fill: both
    // paint again once the window's lock goes, whichever way the control came in.
    void drawingLockInsideLockedWindow_data()
    {
        QTest::addColumn<bool>("createdInside");
        QTest::newRow("control created inside the lock") << true;
        QTest::newRow("control already there") << false;
    }
    void drawingLockInsideLockedWindow()
    {
        QFETCH(bool, createdInside);
        QWidget window;
        QPointer<QWidget> control = createdInside ? nullptr : new QWidget(&window);
        {
            DrawingLock outer(&window);
            if (createdInside) {
                control = new QWidget;
                // The control is given its parent while the window is locked, and it is expected
                // to start switched off like a control that was already there.
                control->setParent(&window);
            }
            QVERIFY(!control->updatesEnabled());
            {
                DrawingLock inner(control);
                QVERIFY(!control->updatesEnabled());
            }
            QVERIFY(!control->updatesEnabled());   // still inside the window's lock
        }
        QVERIFY(window.updatesEnabled());
        QVERIFY(control->updatesEnabled());
    }

    void doEventsRunsPendingEvents()
    {
        bool ran = false;
        // A queued call runs only when events are processed, so this check passes only if DoEvents
        // dispatched it.
        QMetaObject::invokeMethod(this, [&] { ran = true; }, Qt::QueuedConnection);
        DoEvents();
        QVERIFY(ran);
    }

    void desktopUrl_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("workingDir");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("web address") << "https://www.example.com/supporto?x=1" << ""
                                     << QUrl(QStringLiteral("https://www.example.com/supporto?x=1"));
        QTest::newRow("mail address") << "mailto:info@example.com" << "" << QUrl(QStringLiteral("mailto:info@example.com"));
        // A relative target is joined to the working folder. An absolute path ignores the working
        // folder.
        QTest::newRow("file beside program") << "versioni.txt" << "/opt/quorvanta"
                                             << QUrl::fromLocalFile(QStringLiteral("/opt/quorvanta/versioni.txt"));
        // The space and the "#" stay in the file path and do not turn into a fragment.
        QTest::newRow("absolute file") << "/tmp/a b#1.html" << "/opt"
                                       << QUrl::fromLocalFile(QStringLiteral("/tmp/a b#1.html"));
        // "c:" is read as part of a relative file name, not as a URL scheme.
        QTest::newRow("file with colon") << "c:nota.txt" << "/opt" << QUrl::fromLocalFile(QStringLiteral("/opt/c:nota.txt"));
        // A target made only of blanks gives an empty QUrl.
        QTest::newRow("empty") << "  " << "/opt" << QUrl();
    }
    void desktopUrl()
    {
        QFETCH(QString, target);
        QFETCH(QString, workingDir);
        QFETCH(QUrl, url);
        QCOMPARE(DesktopUrl(target, workingDir), url);
    }

    void desktopRecorderRecordsInsteadOfOpening()
    {
        DesktopRecorder desktop;
        // Under the recorder, DesktopOpen returns true and records the target and its URL instead
        // of opening anything.
        QVERIFY(DesktopOpen(QStringLiteral("versioni.txt"), QStringLiteral("/opt/quorvanta")));
        QVERIFY(DesktopOpen(QStringLiteral("https://www.example.com/")));
        QCOMPARE(desktop.urls(), QStringList({"file:///opt/quorvanta/versioni.txt", "https://www.example.com/"}));
        QCOMPARE(desktop.requests().first().target, QStringLiteral("versioni.txt"));
    }

    void helpPage_data()
    {
        QTest::addColumn<QString>("helpFile");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("page");
        // The base name of the help file picks the folder help/<name>/, and the context number
        // picks <n>.html. When that page is missing the folder's index.html is used, and when the
        // folder is missing the result is empty.
        QTest::newRow("context page") << "quorvanta.chm" << 1 << "help/quorvanta/1.html";
        QTest::newRow("no page for context") << "quorvanta.chm" << 15 << "help/quorvanta/index.html";
        QTest::newRow("other help") << "QVGuidedTour.chm" << 9 << "help/QVGuidedTour/index.html";
        // A folder named 13.html does not count as a page, so the lookup falls back to the index.
        QTest::newRow("folder in place of page") << "QVGuidedTour.chm" << 13 << "help/QVGuidedTour/index.html";
        QTest::newRow("help not shipped") << "manca.chm" << 1 << "";
        // Only the base name of the file counts: the folders in front of it are ignored.
        QTest::newRow("name with folders") << "../quorvanta/x/quorvanta.chm" << 1 << "help/quorvanta/1.html";
        QTest::newRow("no name") << "" << 1 << "";
    }
    void helpPage()
    {
        QFETCH(QString, helpFile);
        QFETCH(int, context);
        QFETCH(QString, page);
        QCOMPARE(HelpPagePath(helpFile, context), page.isEmpty() ? QString() : m_home.filePath(page));
    }

    void showHelpOpensPageOrSaysWhy()
    {
        MsgBoxScript boxes;
        {
            DesktopRecorder desktop;
            QVERIFY(ShowHelp(QStringLiteral("quorvanta.chm"), 1));
            QCOMPARE(desktop.urls(), QStringList{QUrl::fromLocalFile(m_home.filePath("help/quorvanta/1.html")).toString()});

            boxes.answer(vbOK);
            // When the help folder is missing, ShowHelp returns false, shows one box and makes no
            // desktop request.
            QVERIFY(!ShowHelp(QStringLiteral("manca.chm"), 1));
            QCOMPARE(desktop.requests().size(), 1);
        }
        QCOMPARE(boxes.boxes().size(), 1);
        // The message names the folder that is missing, never a help file that does not exist.
        QVERIFY(boxes.texts().first().startsWith(QStringLiteral("Impossibile aprire la guida.\r")));
        QVERIFY(!boxes.texts().first().contains(QStringLiteral(".chm")));
        // The message names the missing folder in the platform's native separators.
        QVERIFY(boxes.texts().first().contains(QDir::toNativeSeparators(m_home.filePath("help/manca"))));
        QCOMPARE(boxes.boxes().first().icon, int(vbExclamation));

        // A desktop that cannot open the page is told too.
        DesktopRecorder refusing(false);
        boxes.answer(vbOK);
        // The refusing recorder makes the open fail, so ShowHelp returns false and shows a second
        // box. An empty unexpected list shows that this box took the queued answer.
        QVERIFY(!ShowHelp(QStringLiteral("quorvanta.chm"), 1));
        QCOMPARE(boxes.boxes().size(), 2);
        QVERIFY(boxes.unexpected().isEmpty());
    }

    // CI has no sound device: playing must neither fail nor block there.
    void soundPlaysOrStaysSilent()
    {
        // A missing file, a folder and an empty path are each refused.
        QVERIFY(!Sound::PlayWave(m_home.filePath(QStringLiteral("alert.wav"))));
        QVERIFY(!Sound::PlayWave(m_home.path()));
        QVERIFY(!Sound::PlayWave(QString()));

        const QString wave = m_home.filePath(QStringLiteral("alert.wav"));
        writeWave(wave);
        const QString notWave = m_home.filePath(QStringLiteral("rotto.wav"));
        touch(notWave);
        QVERIFY(Sound::PlayWave(wave));
        QVERIFY(Sound::PlayWave(wave));   // cuts off the first
        // An empty file with a .wav name is still expected to return true.
        QVERIFY(Sound::PlayWave(notWave));
        // The short wait gives the player time to handle its queued events. The two calls below
        // only need to return without failing or blocking, so their results are ignored.
        QTest::qWait(50);
        Sound::HasOutputDevice();
        Sound::Beep();
    }
};

QV_TEST(TestUiHelpers)
#include "tst_UiHelpers.moc"
