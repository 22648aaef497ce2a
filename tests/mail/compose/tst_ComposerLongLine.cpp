// The composer on a message stored as one line of megabytes: its HTML source view answers while
// it opens, jumps to the end and takes typing, and what was stored is saved back whole.
#include "ComposeFixture.h"
#include "QvTest.h"
#include "Stalls.h"
#include "mail/compose/modScintilla.h"

#include <QTabBar>

using namespace ComposeTest;

namespace {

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

    // Setting the text takes its time at once; what is measured is how the window answers
    // afterwards, while the editor lays the text out.
    void theSourceViewAnswersOnALineOfMegabytes()
    {
        const QString body =
            QStringLiteral("<html><body>") + QString(4 * 1024 * 1024, u'x') + QStringLiteral("</body></html>");
        InsertMessage(80, QStringLiteral("Una riga"), body, true);
        frmEmail *c = OpenExisting(80);
        qint64 longest = 0;
        {
            Stalls opening;
            QVERIFY(QTest::qWaitForWindowExposed(c));
            QTest::qWait(500);
            longest = opening.longest();
        }
        c->TabStrip1->setCurrentIndex(1);
        Stalls showing;
        QsciScintillaBase *editor = modScintilla::glngScintillaHwnd;
        QVERIFY(editor && editor->isVisible());
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(SendEditor(QsciScintillaBase::SCI_GETCURRENTPOS), SendEditor(QsciScintillaBase::SCI_GETLENGTH));
        QTest::qWait(1000);
        longest = qMax(longest, showing.longest());
        QVERIFY2(longest < 2000, qPrintable(QStringLiteral("%1 ms without events").arg(longest)));

        Click(c, "mnuFile", "miFileSave");
        QCOMPARE(Row(80).value(QStringLiteral("body")).toString().size(), body.size());
        QVERIFY(Row(80).value(QStringLiteral("body")).toString() == body);
        QTest::keyClicks(editor, QStringLiteral("<p>"));
        QVERIFY(c->GetScintillaText() == body + QStringLiteral("<p>"));
    }
};

QV_SCREEN_TEST(TestComposerLongLine)

#include "tst_ComposerLongLine.moc"
