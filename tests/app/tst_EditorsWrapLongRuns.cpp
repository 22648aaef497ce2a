// Every text editor of every window wraps a run of more than a thousand characters without a
// blank anywhere, and ordinary text at word boundaries as it did: a stored or received text of
// one line of megabytes then lays out in one pass instead of freezing the window.
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "WindowOpeners.h"
#include "mail/pop3/frmPop3Email.h"
#include "platform/ui/Forms.h"
#include "tasks/frmTaskContactDetail.h"
#include "platform/ui/LongRunWrap.h"

#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest/QTest>
#include <optional>

namespace {

const QString kLongRun(kLongRunLength + 1, QLatin1Char('x'));
const QString kWords = QStringLiteral("Buongiorno, le invio l'offerta richiesta. ").repeated(40);

// Sets each text in turn and answers how the editor wraps it: "anywhere", "words" or "none"; or
// "bounded" where the window cuts the text shorter than a long run.
template <typename Editor>
QStringList WrapsOf(Editor *editor)
{
    QStringList wraps;
    const QString before = editor->toPlainText();
    for (const QString &text : {kLongRun, kWords}) {
        editor->setPlainText(text);
        if (editor->toPlainText().size() <= kLongRunLength)
            wraps << QStringLiteral("bounded");   // the window keeps its text shorter than a long run
        else if (editor->lineWrapMode() == Editor::NoWrap)
            wraps << QStringLiteral("none");
        else
            wraps << (editor->wordWrapMode() == QTextOption::WrapAnywhere ? QStringLiteral("anywhere")
                                                                          : QStringLiteral("words"));
    }
    editor->setPlainText(before);
    return wraps;
}

} // namespace

class TestEditorsWrapLongRuns : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

private Q_SLOTS:
    void init() { m_fx.emplace(); }
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
    }

    void everyEditorWrapsALongRunAnywhere_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : WindowOpeners::Names())
            QTest::newRow(qPrintable(name)) << name;
        // Dialogs the openers do not reach: the received message and a task's note on a contact.
        QTest::newRow("frmPop3Email") << "frmPop3Email";
        QTest::newRow("frmTaskContactDetail") << "frmTaskContactDetail";
    }
    void everyEditorWrapsALongRunAnywhere()
    {
        QFETCH(QString, window);
        WindowOpeners::Seed();
        QWidget *shown = nullptr;
        if (window == QLatin1String("frmPop3Email"))
            shown = Forms::get<frmPop3Email>();
        else if (window == QLatin1String("frmTaskContactDetail"))
            shown = Forms::get<frmTaskContactDetail>();
        else
            shown = WindowOpeners::Open(*m_fx, window);
        QVERIFY2(shown, qPrintable(window));
        QStringList faults;
        auto check = [&faults](QWidget *editor, const QStringList &wraps) {
            const bool ok = wraps == QStringList({QStringLiteral("anywhere"), QStringLiteral("words")})
                         || wraps == QStringList({QStringLiteral("none"), QStringLiteral("none")})
                         || wraps.first() == QStringLiteral("bounded");
            if (!ok)
                faults << editor->objectName() + QStringLiteral(": ") + wraps.join(QLatin1Char('/'));
        };
        for (QPlainTextEdit *editor : shown->findChildren<QPlainTextEdit *>())
            check(editor, WrapsOf(editor));
        for (QTextEdit *editor : shown->findChildren<QTextEdit *>())
            check(editor, WrapsOf(editor));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(" | "))));
    }
};

QV_TEST(TestEditorsWrapLongRuns)
#include "tst_EditorsWrapLongRuns.moc"
