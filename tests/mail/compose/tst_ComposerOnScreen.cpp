// The composer on a real desktop: a large message opens in front of the main window, maximised by
// the window manager; Esc closes it from the design view; its editing tools open whole on the
// screen and go with it.
#include "ComposeFixture.h"
#include "QvTest.h"
#include "WindowStacking.h"
#include "mail/compose/frmEmailEditorTools.h"
#include "mail/compose/web/HtmlDesignView.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/UiHelpers.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

using namespace ComposeTest;
using WindowStacking::Above;

namespace {

// A key typed on the keyboard, through the X server to whatever holds the focus.
void TypeKey(const char *key)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(key)});
}

// An HTML body of about 2 MB.
QString LargeBody()
{
    QString body = QStringLiteral("<html><body>");
    for (int i = 0; i < 20000; ++i)
        body += QStringLiteral("<p>Riga %1 del messaggio con un testo abbastanza lungo da pesare.</p>\n").arg(i);
    return body + QStringLiteral("</body></html>");
}

} // namespace

class TestComposerOnScreen : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // An HTML message opened and its design view in edit mode ("Modifica").
    frmEmail *openInDesign(qint64 id)
    {
        InsertMessage(id, QStringLiteral("Messaggio"), QStringLiteral("<html><body><p>testo</p></body></html>"), true);
        frmEmail *c = OpenExisting(id);
        if (!QTest::qWaitForWindowActive(c))
            qWarning("the composer did not become active");
        c->cmdHTMLedit->click();
        return c;
    }

private Q_SLOTS:
    // The tools' pictures as the program starts with them: their size is the tools window's.
    void initTestCase() { IconTheme::UseFallbackTheme(); }
    void init()
    {
        Start(m_fx);
        m_fx->main->showMaximized();
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.get()));
    }
    void cleanup() { Finish(m_fx); }

    void aLargeMessageOpensInFrontMaximised()
    {
        InsertMessage(70, QStringLiteral("Grande"), LargeBody(), true);
        frmEmail *c = OpenExisting(70);
        QVERIFY(QTest::qWaitForWindowActive(c));
        QTRY_VERIFY(Above(c, m_fx->main.get()));
        QTRY_VERIFY(c->isMaximized());
        const QRect screen = c->screen()->availableGeometry();
        QTRY_VERIFY2(WindowFrame(c).width() >= screen.width() - 2,
                     qPrintable(QStringLiteral("%1 of %2").arg(WindowFrame(c).width()).arg(screen.width())));
    }

    void escClosesFromTheDesignView()
    {
        frmEmail *c = openInDesign(71);
        QTRY_VERIFY(c->webEditor->isAncestorOf(QApplication::focusWidget()));
        QPointer<frmEmail> alive(c);
        TypeKey("Escape");
        QTRY_VERIFY(!alive || !alive->isVisible());
    }

    // Over a composer smaller than the tools, at the screen's left edge.
    void theToolsOpenWholeOnTheScreen()
    {
        frmEmail *c = openInDesign(72);
        c->showNormal();
        c->setGeometry(QRect(c->screen()->availableGeometry().topLeft() + QPoint(0, 40), c->minimumSizeHint()));
        QTRY_VERIFY(!c->isMaximized() && c->width() < 800);
        c->cmdEmailEditor->click();
        QPointer<Form> tools = Forms::find(QStringLiteral("frmEmailEditorTools"));
        QVERIFY(tools);
        QVERIFY(QTest::qWaitForWindowExposed(tools));
        const QRect screen = tools->screen()->availableGeometry();
        const QRect frame = WindowFrame(tools);
        QTRY_VERIFY2(screen.contains(WindowFrame(tools)),
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QTRY_VERIFY(Above(tools, c));
    }

    void theToolsGoWithTheComposer()
    {
        frmEmail *c = openInDesign(73);
        c->cmdEmailEditor->click();
        QPointer<Form> tools = Forms::find(QStringLiteral("frmEmailEditorTools"));
        QVERIFY(tools);
        QVERIFY(QTest::qWaitForWindowExposed(tools));
        Click(c, "mnuFile", "miFileClose");
        QVERIFY(!Composer());
        QVERIFY(!Forms::find(QStringLiteral("frmEmailEditorTools")));
        QTRY_VERIFY(!tools || !tools->isVisible());
    }
};

QV_SCREEN_TEST(TestComposerOnScreen)

#include "tst_ComposerOnScreen.moc"
