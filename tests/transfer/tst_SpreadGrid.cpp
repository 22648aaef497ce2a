// The spreadsheet grid: what a file gives once loaded, the grid's row and column edits, and the
// .xlsx file read back by openpyxl.
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "XlsxSheet.h"
#include "platform/QvError.h"
#include "platform/ui/PlainToolTip.h"
#include "transfer/SpreadExcelExport.h"
#include "transfer/SpreadModel.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest/QTest>

using Rows = QList<QStringList>;

namespace {

// Builds the grid's cells as plain rows through the one-based Text(r, c) accessor, so every row
// has exactly columns() entries. That is why short input rows appear padded with empty strings in
// the expected tables. An empty model gives an empty list.
Rows Contents(const SpreadModel &m)
{
    Rows rows;
    for (int r = 1; r <= m.rows(); ++r) {
        QStringList row;
        for (int c = 1; c <= m.columns(); ++c)
            row << m.Text(r, c);
        rows << row;
    }
    return rows;
}

} // namespace

class TestSpreadGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the raw bytes, the separator passed to LoadText and the grid it must yield.
    // The cases cover quoting, line ends, encodings, empty and binary input, and a wide row.
    void load_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<char>("separator");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("tab") << QByteArray("a\tb\r\nc\td\r\n") << '\t' << Rows{{"a", "b"}, {"c", "d"}};
        // The same bytes give different grids under ';' and ','. The character that is not the
        // chosen separator stays inside the cell.
        QTest::newRow("semicolon") << QByteArray("a;b,c\r\n") << ';' << Rows{{"a", "b,c"}};
        QTest::newRow("comma") << QByteArray("a;b,c\r\n") << ',' << Rows{{"a;b", "c"}};
        // A quoted field keeps the separator and a CR LF as text, and a doubled quote becomes one
        // quote. "z;;" gives three cells, the last two empty.
        QTest::newRow("quoted separator, quote, CR LF")
            << QByteArray("\"x;y\";\"say \"\"hi\"\"\";\"l1\r\nl2\"\r\nz;;\r\n") << ';'
            << Rows{{"x;y", "say \"hi\"", "l1\r\nl2"}, {"z", "", ""}};
        // A quote that does not open a field is plain text.
        QTest::newRow("quote inside a field is literal") << QByteArray("ab\"c;d\n") << ';' << Rows{{"ab\"c", "d"}};
        // An opening quote with no closing one is read back as a literal character. The line
        // breaks after it still end rows.
        QTest::newRow("quote never closed") << QByteArray("\"open;b\nc;d\n") << ';' << Rows{{"\"open", "b"}, {"c", "d"}};
        QTest::newRow("LF only, no final break") << QByteArray("a;b\nc;d") << ';' << Rows{{"a", "b"}, {"c", "d"}};
        // A blank line is kept as a row with one empty cell, not skipped.
        QTest::newRow("empty line inside") << QByteArray("a\n\nb\n") << ';' << Rows{{"a"}, {""}, {"b"}};
        // The widest row sets the column count (3 here), and shorter rows are padded with empty
        // cells.
        QTest::newRow("ragged rows") << QByteArray("a\nb;c;d\ne;f\n") << ';'
                                     << Rows{{"a", "", ""}, {"b", "c", "d"}, {"e", "f", ""}};
        QTest::newRow("UTF-8") << QByteArray("Citt\xC3\xA0;x\n") << ';' << Rows{{"Città", "x"}};
        // A byte-order mark at the start of the file is dropped and not stored in the first cell.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF" "Citt\xC3\xA0;x\n") << ';' << Rows{{"Città", "x"}};
        // A mark inside the data is the cell's own character, shown as the import stores it.
        const QString bom(QChar(0xFEFF));
        // Only the mark at the very start is dropped. Marks later in the data stay in the cell
        // text, one QChar each, as the bom values show.
        QTest::newRow("BOM inside the data") << QByteArray("\xEF\xBB\xBF" "Alfa;x\n\xEF\xBB\xBFZeta;\xEF\xBB\xBF\xEF\xBB\xBF\n"
                                                           "y;a\xEF\xBB\xBF\n")
                                             << ';' << Rows{{"Alfa", "x"}, {bom + "Zeta", bom + bom}, {"y", "a" + bom}};
        QTest::newRow("Windows-1252") << QByteArray("Citt\xE0;\x80\n") << ';' << Rows{{"Città", "€"}};
        // The explicit length is needed because the literal holds NUL bytes. The count is 2 mark
        // bytes plus 9 two-byte units (C, i, t, t, à, ;, x, CR, LF), which makes 20.
        QTest::newRow("UTF-16LE with BOM") << QByteArray("\xFF\xFE" "C\0i\0t\0t\0\xE0\0;\0x\0\r\0\n\0", 20) << ';'
                                           << Rows{{"Città", "x"}};
        // No bytes give no rows. With columns() at 0, load skips its caption check.
        QTest::newRow("empty file") << QByteArray() << ';' << Rows{};
        // The explicit length 5 keeps the leading NUL. In the expected cell, the source literal
        // "ÿ" is two UTF-8 bytes, so fromUtf8 with 3 bytes yields NUL followed by ÿ.
        QTest::newRow("binary garbage") << QByteArray("\x00\xFF;\x01\n", 5) << ';'
                                        << Rows{{QString::fromUtf8("\0ÿ", 3), QStringLiteral("\x01")}};
        QTest::newRow("four-byte character") << QByteArray("\xF0\x9F\x98\x80;x\n") << ';'
                                             << Rows{{QString::fromUtf8("\xF0\x9F\x98\x80"), "x"}};
        // Text after a closing quote is joined to the field: "a"b becomes ab.
        QTest::newRow("text after the closing quote") << QByteArray("\"a\"b;c\n") << ';' << Rows{{"ab", "c"}};
        // A doubled quote inside a field that closes at the very end of the file still becomes one
        // quote.
        QTest::newRow("closing quote ends the file") << QByteArray("x;\"a\"\"b\"") << ';' << Rows{{"x", "a\"b"}};
        // A field whose quote never closes is kept with its quotes exactly as written, doubled
        // ones included.
        QTest::newRow("doubled quote, never closed") << QByteArray("x;\"ab\"\"") << ';' << Rows{{"x", "\"ab\"\""}};
        // The quotes after one never closed still quote the fields they start.
        QTest::newRow("quoted field after one never closed") << QByteArray("\"a;\"\",b") << ';' << Rows{{"\"a", ",b"}};
        // A CR inside quotes stays in the cell. The LF after the closing quote ends the row.
        QTest::newRow("CR inside the quotes") << QByteArray("\"a\r\"\nb\r\n") << ';' << Rows{{"a\r"}, {"b"}};
        // A lone CR at the end of the file is not a line end; it stays in the cell.
        QTest::newRow("CR at the end of the file") << QByteArray("a\r") << ';' << Rows{{"a\r"}};
        // A trailing separator makes one more, empty cell.
        QTest::newRow("separator ends the file") << QByteArray("a;") << ';' << Rows{{"a", ""}};
        // The row is one 200-character cell followed by cells numbered 2 to 130, so 130 columns.
        // The second row, "z", is padded with 129 empty cells.
        const QByteArray longCell(200, 'n');
        QByteArray wideRow = longCell;
        QStringList wide{QString::fromLatin1(longCell)};
        for (int c = 2; c <= 130; ++c) {
            wideRow += ";" + QByteArray::number(c);
            wide << QString::number(c);
        }
        QTest::newRow("long cell, 130 cells") << wideRow + "\r\nz\r\n" << ';'
                                             << Rows{wide, QStringList{"z"} + QStringList(129, QString())};
    }
    // Read whole, and from a file in pieces of every size that cuts a character, a quote or a
    // line end.
    void load()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(char, separator);
        QFETCH(Rows, rows);
        SpreadModel m;
        // The same bytes are read whole from memory first, and then from a file.
        m.LoadText(bytes, separator);
        QCOMPARE(Contents(m), rows);
        QCOMPARE(m.rows(), int(rows.size()));
        // A loaded grid's first caption is a single blank. The guard is needed because an empty
        // grid has no column 1.
        if (m.columns() > 0)
            QCOMPARE(m.Caption(1), QStringLiteral(" "));

        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("righe.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        // Reads of 1, 2 and 3 bytes split multi-byte characters, doubled quotes and CR LF pairs
        // across reads. The 1 << 20 (1,048,576) byte piece takes each of these inputs in one read.
        for (const qsizetype piece : {1, 2, 3, 1 << 20}) {
            SpreadModel fromFile;
            fromFile.LoadTextFile(file.fileName(), separator, piece);
            // On failure, the message names the piece size that broke the result.
            QVERIFY2(Contents(fromFile) == rows, qPrintable(QStringLiteral("pieces of %1 bytes").arg(piece)));
        }
    }

    // Each path cannot be read as a file: it does not exist, it is a folder, or it runs through a
    // regular file.
    void unreadableFileKeepsTheGrid_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << QStringLiteral("missing.txt");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("through a file") << QStringLiteral("plain.txt/inner.txt");
    }
    void unreadableFileKeepsTheGrid()
    {
        QFETCH(QString, path);
        QTemporaryDir dir;
        // Creates the folder and the empty plain.txt, so the second and third cases hit an
        // existing object.
        QDir(dir.path()).mkdir(QStringLiteral("folder"));
        QFile plain(dir.filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        SpreadModel m;
        // The grid holds content beforehand, so the test can see that a failed load leaves it
        // untouched.
        m.SetRows({{"keep", "me"}});
        const QString error = QvErrorText([&] { m.LoadTextFile(dir.filePath(path), ';'); });
        // The error raised must be real, not the "<no error>" text, and must name the full path
        // that was tried.
        QVERIFY2(error != QLatin1String("<no error>") && error.contains(dir.filePath(path)), qPrintable(error));
        QCOMPARE(Contents(m), (Rows{{"keep", "me"}}));
    }

    void editRowsAndColumns()
    {
        SpreadModel m;
        Rows ten;
        for (int i = 1; i <= 10; ++i)
            ten << QStringList{QString::number(i), QStringLiteral("b%1").arg(i)};
        m.SetRows(ten);
        // The row numbers are one-based and unsorted, and refer to the grid before any deletion.
        // Removing rows 2, 5 and 9 of ten leaves 1, 3, 4, 6, 7, 8 and 10.
        m.DeleteRows({9, 2, 5});
        QStringList left;
        for (int r = 1; r <= m.rows(); ++r)
            left << m.Text(r, 1);
        QCOMPARE(left, (QStringList{"1", "3", "4", "6", "7", "8", "10"}));

        // SetRows replaces the whole grid, so the column checks start from one five-cell row.
        m.SetRows({{"a", "b", "c", "d", "e"}});
        for (int c = 1; c <= 5; ++c) {
            m.SetTag(c, QStringLiteral("k%1").arg(c));
            m.SetCaption(c, QStringLiteral("C%1").arg(c));
        }
        // Deleting column 2 shifts the later columns' text, tag and caption left together. Tag 2
        // becomes k3, and caption 4 becomes C5.
        m.DeleteColumn(2);
        QCOMPARE(m.columns(), 4);
        QCOMPARE(Contents(m), (Rows{{"a", "c", "d", "e"}}));
        QCOMPARE(m.Tag(2), QStringLiteral("k3"));
        QCOMPARE(m.Caption(4), QStringLiteral("C5"));
        // A changed cell is read back, also after the buffer was compacted.
        m.SetText(1, 2, QStringLiteral("città"));
        // The edit lands in the shifted column 2, which held "c" after the deletion.
        QCOMPARE(Contents(m), (Rows{{"a", "città", "d", "e"}}));
    }

    void sortKeepsRowsWhole()
    {
        SpreadModel m;
        m.SetRows({{"b", "1"}, {"A", "2"}, {"c", "3"}, {"a", "4"}});
        // Sorting moves whole rows: each number in column 2 stays with its letter in column 1.
        m.SortRows(1, true);
        QCOMPARE(Contents(m), (Rows{{"A", "2"}, {"a", "4"}, {"b", "1"}, {"c", "3"}}));
        m.SortRows(2, false);
        // In descending order by column 2, the rows come back in the order 4, 3, 2, 1.
        QCOMPARE(Contents(m), (Rows{{"a", "4"}, {"c", "3"}, {"A", "2"}, {"b", "1"}}));
    }

    // A cell shows the start of its text, cut between two characters and marked, and the same
    // in its tool tip; the stored text stays whole.
    void shownText_data()
    {
        // ShownLength is counted in UTF-16 units, not in UTF-8 bytes.
        constexpr qsizetype n = SpreadModel::ShownLength;
        const QString a(n, u'a');
        // n two-byte letters are still n units long, so they fit whole.
        const QString e(n, QChar(0xE8));   // "è", two bytes
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");   // two UTF-16 units
        // The mark added after a cut text is the single ellipsis character.
        const QString more(QChar(0x2026));
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Markup comes back unchanged. Only PlainToolTip decides how the tool tip treats it.
        QTest::newRow("short") << QStringLiteral("<b>Rossi</b>") << QStringLiteral("<b>Rossi</b>");
        QTest::newRow("as long as shown") << a << a;
        // One unit over the limit shows the first n units followed by the mark.
        QTest::newRow("one more") << a + u'b' << a + more;
        QTest::newRow("two-byte letters, as long as shown") << e << e;
        QTest::newRow("two-byte letters, one more") << e + u'b' << e + more;
        // Here the pair would take units n and n+1. The cut backs off to n-1 units rather than
        // split the pair.
        QTest::newRow("a pair across the cut") << a.left(n - 1) + smile + u'b' << a.left(n - 1) + more;
        // Here the pair takes units n-1 and n, so it fits whole before the mark.
        QTest::newRow("a pair just inside") << a.left(n - 2) + smile + u'b' << a.left(n - 2) + smile + more;
        // A leading byte-order mark counts as one of the n units, leaving room for n-1 letters.
        QTest::newRow("byte-order mark first") << QChar(0xFEFF) + a << QChar(0xFEFF) + a.left(n - 1) + more;
        // 4 << 20 is 4,194,304 characters, yet only the first n are shown.
        QTest::newRow("four megabytes") << QString(4 << 20, u'x') << QString(n, u'x') + more;
    }
    void shownText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        SpreadModel m;
        m.SetRows({{QStringLiteral("x"), text}});
        // The Qt index is zero-based, so (0, 1) is the cell that Text(1, 2) reads.
        const QModelIndex cell = m.index(0, 1);
        QCOMPARE(cell.data().toString(), shown);
        // The tool tip is built from the cut text, not from the stored one.
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), PlainToolTip(shown));
        QCOMPARE(m.Text(1, 2), text);
    }

    void excelFileHoldsTheChosenRows()
    {
        QTemporaryDir dir;
        SpreadModel m;
        // The third row has three cells, so the exported sheet is three columns wide.
        m.SetRows({{"uno", "a\r\nb"}, {"due", "x"}, {"tre", "città", QChar(0xFEFF) + QStringLiteral("extra")}});
        m.SetCaption(1, QStringLiteral("Cognome"));
        const QString file = dir.filePath(QStringLiteral("righe.XLSX"));
        // Only rows 1 and 3 are exported, under the given sheet title. The extension is written in
        // upper case.
        QVERIFY(SpreadExportExcel(m, {1, 3}, file, QStringLiteral("Foglio 1 di Quorvanta ")));
        // The sheet's first row holds the title alone. Each chosen row follows, padded to three
        // cells, with the CR LF and the leading mark kept.
        QCOMPARE(XlsxSheet::Read(file), (Rows{{"Foglio 1 di Quorvanta "}, {"uno", "a\r\nb", ""},
                                              {"tre", "città", QChar(0xFEFF) + QStringLiteral("extra")}}));

        // A folder that takes no file: no file and no leftover.
        QVERIFY(!SpreadExportExcel(m, {1}, dir.filePath(QStringLiteral("no/such/x.xlsx")), QStringLiteral("S")));
        // QDir::Hidden also lists hidden files, so the failed export left no temporary file behind
        // either.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("righe.XLSX")});
    }
};

QV_TEST(TestSpreadGrid)
#include "tst_SpreadGrid.moc"
