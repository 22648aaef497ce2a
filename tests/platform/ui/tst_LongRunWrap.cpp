// Editors wrap a text holding a run of more than a thousand characters without a blank anywhere,
// so that it lays out in one pass, and ordinary text at word boundaries; the text itself is never
// changed, whichever way it comes: set by the program, typed or pasted, or a new document.
#include "QvTest.h"
#include "platform/ui/LongRunWrap.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest/QTest>
#include <memory>

namespace {

const QString kLongRun(kLongRunLength + 1, QLatin1Char('x'));
const QString kWords = QStringLiteral("Chiamare il cliente dopo le nove per l'offerta. ").repeated(60);

// The same checks on both kinds of editor.
template <typename Editor>
void CheckFollowsText()
{
    Editor editor;
    const QTextOption::WrapMode own = editor.wordWrapMode();
    QVERIFY(own != QTextOption::WrapAnywhere);
    WrapLongRunsAnywhere(&editor);

    editor.setPlainText(kWords + QLatin1Char('\n') + kLongRun);
    QCOMPARE(editor.wordWrapMode(), QTextOption::WrapAnywhere);
    QCOMPARE(editor.toPlainText(), kWords + QLatin1Char('\n') + kLongRun);

    editor.setPlainText(kWords);
    QCOMPARE(editor.wordWrapMode(), own);

    // Typed or pasted at the end of an ordinary text.
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    end.insertText(kLongRun);
    QCOMPARE(editor.wordWrapMode(), QTextOption::WrapAnywhere);
    QCOMPARE(editor.toPlainText(), kWords + kLongRun);

    editor.clear();
    QCOMPARE(editor.wordWrapMode(), own);
}

} // namespace

class TestLongRunWrap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void longRunIsARunWithoutBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("longRun");
        const QString atLimit(kLongRunLength, QLatin1Char('x'));
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("ordinary words") << kWords << false;
        QTest::newRow("run at the limit") << atLimit << false;
        QTest::newRow("run at the limit, twice, a blank between") << atLimit + QLatin1Char(' ') + atLimit << false;
        QTest::newRow("run at the limit, a tab, the limit again") << atLimit + QLatin1Char('\t') + atLimit << false;
        QTest::newRow("one over the limit") << kLongRun << true;
        QTest::newRow("after words") << kWords + kLongRun << true;
        QTest::newRow("before words") << kLongRun + kWords << true;
        QTest::newRow("accented letters") << QString(kLongRunLength + 1, QChar(0x00E8)) << true;
    }
    void longRunIsARunWithoutBlanks()
    {
        QFETCH(QString, text);
        QFETCH(bool, longRun);
        QCOMPARE(HasLongRun(text), longRun);
    }

    void plainEditorFollowsItsText() { CheckFollowsText<QPlainTextEdit>(); }
    void richEditorFollowsItsText() { CheckFollowsText<QTextEdit>(); }

    // A document given to the editor is judged by its own text.
    void newDocumentIsFollowed()
    {
        QTextEdit editor;
        WrapLongRunsAnywhere(&editor);
        auto *document = new QTextDocument(&editor);
        document->setPlainText(kLongRun);
        editor.setDocument(document);
        QCOMPARE(editor.wordWrapMode(), QTextOption::WrapAnywhere);
        document->setPlainText(kWords);
        QVERIFY(editor.wordWrapMode() != QTextOption::WrapAnywhere);
    }

    // An editor that does not wrap lines stays so: a run costs it no search for boundaries.
    void unwrappedEditorStaysUnwrapped()
    {
        QPlainTextEdit editor;
        editor.setLineWrapMode(QPlainTextEdit::NoWrap);
        WrapLongRunsAnywhere(&editor);
        editor.setPlainText(kLongRun);
        QCOMPARE(editor.lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(editor.document()->defaultTextOption().wrapMode(), QTextOption::NoWrap);
    }
};

QV_TEST(TestLongRunWrap)
#include "tst_LongRunWrap.moc"
