// The windows' pictures on a desktop whose theme has many names only in their "-symbolic" form,
// as newer versions of the packaged theme ship them: each picture button and picture label still
// shows a picture. A program of its own sets the theme before any window or picture is made, as
// the program does at its start.
#include "MainWindowFixture.h"
#include "PictureFaults.h"
#include "QvTest.h"
#include "WindowOpeners.h"

#include <QIcon>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <optional>

class TestPicturesOnScreen : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;
    QTemporaryDir m_themes;

private Q_SLOTS:
    void initTestCase()
    {
        const QString theme = PictureFaults::SymbolicOnlyTheme(m_themes.path());
        QVERIFY2(!theme.isEmpty(), "the theme of symbolic pictures could not be made");
        QIcon::setThemeSearchPaths({m_themes.path()});
        QIcon::setThemeName(theme);
        QIcon::setFallbackThemeName(theme);
    }
    void init()
    {
        m_fx.emplace();
        m_fx->main->showMaximized();
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.get()));
    }
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
    }

    void everyPictureShowsOne_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &window : WindowOpeners::Names())
            QTest::newRow(qPrintable(window)) << window;
    }
    void everyPictureShowsOne()
    {
        QFETCH(QString, window);
        WindowOpeners::Seed();
        QWidget *shown = WindowOpeners::Open(*m_fx, window);
        QVERIFY2(shown, qPrintable(window));
        QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
        int checked = 0;
        const QStringList faults = PictureFaults::Of(shown, &checked);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }
};

QV_SCREEN_TEST(TestPicturesOnScreen)
#include "tst_PicturesOnScreen.moc"
