// The composer on a message stored as one line of megabytes: its HTML source view answers while
// it opens, jumps to the end and takes typing, and what was stored is saved back whole.
#include "ComposeFixture.h"
#include "QvTest.h"
#include "mail/compose/modScintilla.h"

#include <QElapsedTimer>
#include <QTabBar>
#include <QTimer>

using namespace ComposeTest;

namespace {

// The longest time the event loop went without a tick of a 50 ms timer: how long the window
// stopped answering.
class Stalls : public QObject
{
public:
    Stalls()
    {
        m_ticker.setInterval(50);
        connect(&m_ticker, &QTimer::timeout, this, [this] { m_longest = qMax(m_longest, m_sinceTick.restart()); });
        m_sinceTick.start();
        m_ticker.start();
    }
    qint64 longest() const { return qMax(m_longest, m_sinceTick.elapsed()); }

private:
    QTimer m_ticker;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

long SendEditor(unsigned int message)
{
    return modScintilla::glngScintillaHwnd->SendScintilla(message);
}

} // namespace

class TestComposerLongLine : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

private Q_SLOTS:
    void init()
    {
        Start(m_fx);
        m_fx->main->showMaximized();
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.get()));
    }
    void cleanup() { Finish(m_fx); }

    void theSourceViewAnswersOnALineOfMegabytes()
    {
        const QString body =
            QStringLiteral("<html><body>") + QString(4 * 1024 * 1024, u'x') + QStringLiteral("</body></html>");
        InsertMessage(80, QStringLiteral("Una riga"), body, true);
        frmEmail *c = OpenExisting(80);
        QVERIFY(QTest::qWaitForWindowExposed(c));
        // From here on the window is on the screen: what follows is what the user waits on.
        Stalls stalls;
        QTest::qWait(300);
        c->TabStrip1->setCurrentIndex(1);
        QsciScintillaBase *editor = modScintilla::glngScintillaHwnd;
        QVERIFY(editor && editor->isVisible());
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(SendEditor(QsciScintillaBase::SCI_GETCURRENTPOS), SendEditor(QsciScintillaBase::SCI_GETLENGTH));
        QTest::qWait(300);
        Click(c, "mnuFile", "miFileSave");
        QCOMPARE(Row(80).value(QStringLiteral("body")).toString().size(), body.size());
        QVERIFY(Row(80).value(QStringLiteral("body")).toString() == body);
        QTest::keyClicks(editor, QStringLiteral("<p>"));
        QTest::qWait(300);
        QVERIFY2(stalls.longest() < 1500, qPrintable(QStringLiteral("%1 ms without events").arg(stalls.longest())));
        QVERIFY(c->GetScintillaText() == body + QStringLiteral("<p>"));
    }
};

QV_SCREEN_TEST(TestComposerLongLine)

#include "tst_ComposerLongLine.moc"
