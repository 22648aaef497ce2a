// What the printed sheets take from the document: one page per table, and for each cell that
// holds text its lines and the font it starts with, however the text got there.
#include "QvTest.h"

#include "printing/LabelSheetPainter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

// The drawn cells of a page as "r,c=text", line breaks as "|".
QStringList Drawn(const LabelSheetPage &page)
{
    QStringList cells;
    for (const LabelSheetCell &cell : page.cells)
        cells << QStringLiteral("%1,%2=%3").arg(cell.row).arg(cell.col).arg(QString(cell.text).replace(u'\n', u'|'));
    return cells;
}

} // namespace

class TestLabelSheetSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void cellTexts_data()
    {
        QTest::addColumn<QString>("typed");   // "¶" starts a new paragraph
        QTest::addColumn<QString>("drawn");   // empty: the cell is not drawn
        QTest::newRow("line separators") << QStringLiteral("Rossi Mario\u2028Via Roma 1") << "Rossi Mario|Via Roma 1";
        QTest::newRow("paragraphs") << QStringLiteral("Spettabile¶Ditta¶") << "Spettabile|Ditta|";
        QTest::newRow("emptied field kept out") << QStringLiteral("Rossi\u200B Mario") << "Rossi Mario";
        QTest::newRow("emptied fields only") << QStringLiteral("\u200B\u2028\u200B") << "";
        QTest::newRow("blanks only") << QStringLiteral("  ¶ ") << "";
    }

    void cellTexts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, drawn);
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextTable *table = cursor.insertTable(2, 2);
        QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
        const QStringList paragraphs = typed.split(u'¶');
        for (int i = 0; i < paragraphs.size(); ++i) {
            if (i > 0)
                cell.insertBlock();
            cell.insertText(paragraphs[i]);
        }
        const LabelSheetPages pages = LabelSheetPainter::Snapshot(document, {});
        QCOMPARE(pages.pages.size(), 1);
        QCOMPARE(Drawn(pages.pages[0]), drawn.isEmpty() ? QStringList() : QStringList{"1,1=" + drawn});
    }

    // Tables in document order, text between them ignored, merged cells once, each cell's font
    // the one its text starts with.
    void pagesAndFonts()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextTableFormat bordered;
        bordered.setBorder(1);
        QTextTable *first = cursor.insertTable(2, 3, bordered);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("not a label"));
        QTextTableFormat plain;
        plain.setBorder(0);
        QTextTable *second = cursor.insertTable(1, 2, plain);

        QTextCharFormat big;
        big.setFont(QFont(QStringLiteral("Arial"), 14));
        big.setFontWeight(QFont::Bold);
        QTextCharFormat small;
        small.setFont(QFont(QStringLiteral("Arial"), 8));
        QTextCursor c = first->cellAt(0, 2).firstCursorPosition();
        c.insertText(QStringLiteral("Spett.le "), big);
        c.insertText(QStringLiteral("Rossi"), small);
        first->mergeCells(1, 0, 1, 2);
        first->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("Ditta"), small);
        second->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Bianchi"), small);

        const LabelSheetPages pages = LabelSheetPainter::Snapshot(document, {3969, 2098, 227, 0, 0});
        QCOMPARE(pages.geometry.cellHeight, 2098.0);
        QCOMPARE(pages.pages.size(), 2);
        QVERIFY(pages.pages[0].border);
        QVERIFY(!pages.pages[1].border);
        QCOMPARE(pages.pages[0].rows, 2);
        QCOMPARE(pages.pages[0].cols, 3);
        QCOMPARE(Drawn(pages.pages[0]), (QStringList{"0,2=Spett.le Rossi", "1,0=Ditta"}));
        QCOMPARE(Drawn(pages.pages[1]), QStringList{"0,1=Bianchi"});
        QCOMPARE(pages.pages[0].cells[0].font.pointSize(), 14);
        QVERIFY(pages.pages[0].cells[0].font.bold());
        QCOMPARE(pages.pages[0].cells[1].font.pointSize(), 8);
    }
};

QV_TEST(TestLabelSheetSnapshot)
#include "tst_LabelSheetSnapshot.moc"
