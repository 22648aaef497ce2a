// The sheet arithmetic: twips, the sheet count with a start cell, and the cell of each label.
#include "QvTest.h"

#include "printing/LabelSheetLayout.h"

using namespace LabelSheetLayout;

namespace {

// Writes each cell as "page:row,col", joined by spaces, in the same form as the data rows' "cells"
// column.
QString CellsText(const QList<LabelCell> &cells)
{
    QStringList texts;
    for (const LabelCell &c : cells)
        texts << QStringLiteral("%1:%2,%3").arg(c.page).arg(c.row).arg(c.col);
    return texts.join(u' ');
}

} // namespace

class TestLabelSheetLayout : public QObject
{
    Q_OBJECT

private slots:
    void twips()
    {
        // The factor is 56.692 twips per millimetre: 63 × 56.692 = 3571.596, which rounds to 3572.
        QCOMPARE(MillimetresToTwips(63), 3571.596f);
        QCOMPARE(RoundTwips(MillimetresToTwips(63)), 3572);
        // 2.5 goes down to 2 and 3.5 up to 4, each to the even neighbour.
        QCOMPARE(RoundTwips(2.5), 2);   // halves to even
        QCOMPARE(RoundTwips(3.5), 4);
        // 15 mm is 850.38 twips, which is 1.5 × 566.92.
        QCOMPARE(MillimetresToTwips(15) / 566.92f, 1.5f);
        QCOMPARE(FieldName(Fields()[3], 12), QStringLiteral("MERGE_NOME12"));
    }

    // rows x cols, start reading (less 1), contacts -> sheets and the cells of the labels.
    void sheetsAndCells_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("startCol");
        QTest::addColumn<int>("contacts");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("cells");
        QTest::newRow("no contacts, no sheet") << 3 << 8 << 0 << 0 << 0 << 0 << "";
        QTest::newRow("one contact") << 3 << 8 << 0 << 0 << 1 << 1 << "0:0,0";
        QTest::newRow("a full sheet") << 2 << 2 << 0 << 0 << 4 << 1 << "0:0,0 0:0,1 0:1,0 0:1,1";
        QTest::newRow("one more: a second sheet") << 2 << 2 << 0 << 0 << 5 << 2 << "0:0,0 0:0,1 0:1,0 0:1,1 1:0,0";
        // On a 3-by-8 sheet the start cell (1,2) leaves 24 − (8 + 2) = 14 cells, so all 10 labels
        // fit on one sheet, the last at row 2, column 3.
        QTest::newRow("start row 2, column 3") << 3 << 8 << 1 << 2 << 10 << 1
                                               << "0:1,2 0:1,3 0:1,4 0:1,5 0:1,6 0:1,7 0:2,0 0:2,1 0:2,2 0:2,3";
        // The skipped cells count: 14 cells from the start cell on, the other 6 on a second sheet.
        QTest::newRow("skipped cells need a sheet more") << 3 << 8 << 1 << 2 << 20 << 2
                                                         << "0:1,2 0:1,3 0:1,4 0:1,5 0:1,6 0:1,7 0:2,0 0:2,1 0:2,2 0:2,3 "
                                                            "0:2,4 0:2,5 0:2,6 0:2,7 1:0,0 1:0,1 1:0,2 1:0,3 1:0,4 1:0,5";
        // A start row below 0 is taken as row 0.
        QTest::newRow("start row before the first") << 2 << 2 << -1 << 0 << 2 << 1 << "0:0,0 0:0,1";
        // Row 2 of a 2-row sheet lies past the end, so labels start on the second sheet at column
        // 1 and then wrap to 1:1,0.
        QTest::newRow("start row past the last: second sheet, start column there") << 2 << 2 << 2 << 1 << 2 << 2
                                                                                     << "1:0,1 1:1,0";
        // Column 5 of a 2-column sheet moves the start to column 0 of the next row.
        QTest::newRow("start column past the last: next row") << 2 << 2 << 0 << 5 << 2 << 1 << "0:1,0 0:1,1";
        QTest::newRow("start column past the last on the last row") << 2 << 2 << 1 << 5 << 1 << 2 << "1:0,0";
    }

    void sheetsAndCells()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, startRow);
        QFETCH(int, startCol);
        QFETCH(int, contacts);
        QFETCH(int, pages);
        QFETCH(QString, cells);
        // StartCell settles the start cell first; both PageCount and Cells then work from that
        // settled cell.
        const LabelStart start = StartCell(startRow, startCol, rows, cols);
        QCOMPARE(PageCount(contacts, rows, cols, start), pages);
        const QList<LabelCell> filled = Cells(contacts, rows, cols, pages, start);
        QCOMPARE(CellsText(filled), cells);
        // However the start is settled, the number of cells equals the number of contacts.
        QCOMPARE(filled.size(), contacts);   // every contact gets a label
    }

    void startValidity()
    {
        // A row counts as valid in 0 to rows − 1 and a column in 0 to cols − 1; each bound is
        // checked at its edge.
        QVERIFY(StartCell(0, 0, 3, 8).rowValid && StartCell(0, 0, 3, 8).colValid);
        QVERIFY(!StartCell(-1, 0, 3, 8).rowValid);
        QVERIFY(!StartCell(3, 0, 3, 8).rowValid);
        QVERIFY(!StartCell(0, 8, 3, 8).colValid);
        QVERIFY(StartCell(2, 7, 3, 8).rowValid && StartCell(2, 7, 3, 8).colValid);
    }
};

QV_TEST(TestLabelSheetLayout)
#include "tst_LabelSheetLayout.moc"
