// A paragraph of megabytes is shown in pieces and read back whole: what is read is what was set,
// and what the user types, deletes or undoes in it is read as the user sees it, except a line
// break between two pieces, which was never in the text.
#include "QvTest.h"
#include "platform/ui/LongParagraphs.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest/QTest>
#include <functional>

namespace {

const qsizetype kOver = kLongParagraphLength + 1;

// One paragraph of a character repeated, long enough to be shown in pieces.
QString Long(QChar c = u'x', qsizetype size = 5 * kPieceLength + 100)
{
    return QString(size, c);
}

// What the editors make of line ends: every one a line feed.
QString LineFeeds(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

using Edit = std::function<void(QTextDocument *)>;

// The position just after the first break between pieces.
int SecondPiece(QTextDocument *document)
{
    return document->firstBlock().next().position();
}

void Press(QTextDocument *document, int at, const QString &text)
{
    QTextCursor cursor(document);
    cursor.setPosition(at);
    cursor.insertText(text);
}

void Remove(QTextDocument *document, int from, int to)
{
    QTextCursor cursor(document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestLongParagraphs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void piecesStartWhereTheyShould_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qsizetype>>("starts");
        const qsizetype p = kPieceLength;
        QTest::newRow("short") << QStringLiteral("Chiamare dopo le nove") << QList<qsizetype>();
        QTest::newRow("at the limit") << Long(u'x', kLongParagraphLength) << QList<qsizetype>();
        QTest::newRow("one over the limit") << Long(u'x', kOver) << QList<qsizetype>{p, 2 * p, 3 * p, 4 * p};
        QTest::newRow("long lines broken, short ones not")
            << QStringLiteral("ab\r\n") + Long(u'x', kOver) + QStringLiteral("\ncd")
            << QList<qsizetype>{4 + p, 4 + 2 * p, 4 + 3 * p, 4 + 4 * p};
        // After the last blank near the piece's end; none far back.
        QString words = Long(u'x', kOver);
        words[p - 10] = u' ';
        words[p - 2 * p / 8] = u' ';
        QTest::newRow("after a blank near the end") << words << QList<qsizetype>{p - 9, 2 * p - 9, 3 * p - 9, 4 * p - 9};
        // The farthest blank looked at, a tab, and one just past it.
        QString edges = Long(u'x', kOver);
        edges[p - p / 8] = u'\t';
        edges[2 * p - 2 * (p / 8)] = u' ';
        const qsizetype first = p - p / 8 + 1;
        QTest::newRow("blanks at the edge of the search")
            << edges << QList<qsizetype>{first, first + p, first + 2 * p, first + 3 * p};
        // Neither half of a character nor an accent is cut from its letter.
        QString wide = Long(u'x', kOver);
        wide[p - 1] = QChar(0xD83D);
        wide[p] = QChar(0xDE00);
        wide[2 * p - 1] = QChar(0x0301);
        wide[2 * p] = QChar(0x0301);
        QTest::newRow("surrogate pair and accents") << wide << QList<qsizetype>{p - 1, 2 * p - 2, 3 * p - 2, 4 * p - 2};
    }
    void piecesStartWhereTheyShould()
    {
        QFETCH(QString, text);
        QFETCH(QList<qsizetype>, starts);
        QCOMPARE(PieceStarts(text), starts);
    }

    void whatIsSetIsRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one long line") << Long();
        QTest::newRow("lines around it, every kind of end")
            << QStringLiteral("uno\r\ndue\r") + Long() + QStringLiteral("\r\n\r\ntre\n") + Long(QChar(0x00E8)) + QStringLiteral("\n");
        QTest::newRow("words") << QStringLiteral("Chiamare il cliente dopo le nove. ").repeated(6000);
    }
    void whatIsSetIsRead()
    {
        QFETCH(QString, text);
        QPlainTextEdit plain;
        SetLongPlainText(&plain, text);
        QVERIFY(plain.document()->blockCount() > text.count(u'\n') + 5);
        QCOMPARE(LongPlainText(&plain), LineFeeds(text));
        QVERIFY(!plain.document()->isUndoAvailable());

        QTextEdit rich;
        SetLongPlainText(&rich, text);
        QCOMPARE(LongPlainText(&rich), LineFeeds(text));

        // Set anew in the ordinary way, the text is read as it stands.
        plain.setPlainText(QStringLiteral("a\nb"));
        QCOMPARE(LongPlainText(&plain), QStringLiteral("a\nb"));
    }

    void theUsersChangesAreKept_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("expected");
        const QString tail = QStringLiteral("\nfine");
        const QString text = Long() + tail;
        const qsizetype p = kPieceLength;
        auto at = [&](qsizetype i, const QString &s) { return QString(text).insert(i, s); };

        QTest::newRow("typed at a piece's end")
            << Edit([](QTextDocument *d) { Press(d, SecondPiece(d) - 1, QStringLiteral("y")); }) << at(p, QStringLiteral("y"));
        QTest::newRow("typed at a piece's start")
            << Edit([](QTextDocument *d) { Press(d, SecondPiece(d), QStringLiteral("y")); }) << at(p, QStringLiteral("y"));
        QTest::newRow("a line break at a piece's end")
            << Edit([](QTextDocument *d) { Press(d, SecondPiece(d) - 1, QStringLiteral("\n")); }) << at(p, QStringLiteral("\n"));
        QTest::newRow("a line break at a piece's start")
            << Edit([](QTextDocument *d) { Press(d, SecondPiece(d), QStringLiteral("\n")); }) << at(p, QStringLiteral("\n"));
        QTest::newRow("break between pieces deleted, then a line break typed there") << Edit([](QTextDocument *d) {
            const int second = SecondPiece(d);
            Remove(d, second - 1, second);
            Press(d, second - 1, QStringLiteral("\n"));
        }) << at(p, QStringLiteral("\n"));
        // The rest of the line up to a line break of the text's own: that break stays.
        QTest::newRow("from inside a piece to the line's end") << Edit([](QTextDocument *d) {
            const int end = d->lastBlock().position() - 1;
            Remove(d, 10, end);
        }) << QStringLiteral("xxxxxxxxxx") + tail;
        QTest::newRow("typing undone") << Edit([](QTextDocument *d) {
            Press(d, SecondPiece(d) - 1, QStringLiteral("y"));
            Press(d, SecondPiece(d), QStringLiteral("z"));
            d->undo();
            d->undo();
        }) << text;
        // Deleting a break between pieces changes nothing; undone, it is a break the user sees.
        QTest::newRow("deleted break undone") << Edit([](QTextDocument *d) {
            const int second = SecondPiece(d);
            Remove(d, second - 1, second);
            d->undo();
        }) << at(p, QStringLiteral("\n"));
        QTest::newRow("selection over a break replaced") << Edit([](QTextDocument *d) {
            const int second = SecondPiece(d);
            QTextCursor cursor(d);
            cursor.setPosition(second - 3);
            cursor.setPosition(second + 2, QTextCursor::KeepAnchor);
            cursor.insertText(QStringLiteral("ab\ncd"));
        }) << QString(text).replace(p - 2, 4, QStringLiteral("ab\ncd"));
    }
    void theUsersChangesAreKept()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, expected);
        QPlainTextEdit editor;
        SetLongPlainText(&editor, Long() + QStringLiteral("\nfine"));
        edit(editor.document());
        QCOMPARE(LongPlainText(&editor), expected);
    }

    // Formatted text is broken in the same way and saved as one paragraph with its format.
    void formattedTextIsReadWhole()
    {
        QTextEdit editor;
        SetLongHtml(&editor, QStringLiteral("<p>uno</p><p><b>") + Long() + QStringLiteral("</b></p>"));
        QVERIFY(editor.document()->blockCount() > 5);
        QVERIFY(!editor.document()->isUndoAvailable());
        QVERIFY(!editor.document()->isModified());
        QCOMPARE(LongPlainText(&editor), QStringLiteral("uno\n") + Long());

        QTextDocument saved;
        saved.setHtml(LongHtml(&editor));
        QCOMPARE(saved.blockCount(), 2);
        QCOMPARE(saved.toPlainText(), QStringLiteral("uno\n") + Long());
        QTextCursor inBold(saved.lastBlock());
        inBold.movePosition(QTextCursor::EndOfBlock);
        QCOMPARE(inBold.charFormat().fontWeight(), int(QFont::Bold));
    }

    // A document the program builds is broken in place, and joined again in place or in a copy:
    // each paragraph whole, with its format, and neither is a change or an undo step.
    void aBuiltDocumentIsBrokenAndJoined()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("uno"));
        QTextBlockFormat paged;
        paged.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
        cursor.insertBlock(paged);
        cursor.insertText(Long());
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral(" "));
        document.setModified(false);
        const QString whole = document.toPlainText();

        BreakLongParagraphs(&document);
        QVERIFY(document.blockCount() > 5);
        QVERIFY(!document.isModified());
        QVERIFY(!document.isUndoAvailable());
        QCOMPARE(JoinedPlainText(&document), whole);
        const std::unique_ptr<QTextDocument> copy = JoinedCopy(&document);
        QCOMPARE(copy->blockCount(), 3);
        QCOMPARE(copy->toPlainText(), whole);
        QCOMPARE(copy->findBlockByNumber(1).blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysAfter);
        QCOMPARE(copy->findBlockByNumber(2).blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);

        JoinLongParagraphs(&document);
        QCOMPARE(document.blockCount(), 3);
        QCOMPARE(document.toPlainText(), whole);
        QCOMPARE(document.findBlockByNumber(1).blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysAfter);
        QVERIFY(!document.isModified());
    }
};

QV_TEST(TestLongParagraphs)
#include "tst_LongParagraphs.moc"
