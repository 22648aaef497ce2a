// The delimited, XML and .xlsx writers on rows given directly: characters XML cannot carry, the
// field quoting, the sheet's row limit and a source whose reading fails.
#include "FullDisk.h"
#include "QvTest.h"
#include "XlsxSheet.h"
#include "transfer/SpreadExcelExport.h"
#include "transfer/SpreadTextExport.h"
#include "transfer/SpreadXmlExport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// Rows and columns are 1-based in the interface but 0-based in the lists; value() gives an empty
// string outside them. count lets a source claim more rows than cells holds.
class Rows : public SpreadRowSource
{
public:
    QList<QStringList> cells;
    QStringList captions;
    int count = -1;          // rows claimed; -1: as many as cells holds
    QString error;

    int spreadRowCount() const override { return count >= 0 ? count : int(cells.size()); }
    int spreadColumnCount() const override { return int(captions.size()); }
    QString spreadCell(int row, int column) const override { return cells.value(row - 1).value(column - 1); }
    QString spreadCaption(int column) const override { return captions.value(column - 1); }
    // A non-empty error makes every writer fail with this text as its reason, as
    // aFailedReadLeavesNoFile checks.
    QString spreadError() const override { return error; }
};

QByteArray Read(const QString &path)
{
    QFile file(path);
    // A missing file gives "<no file>", so it can never compare equal to an expected empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

} // namespace

class TestSpreadFileExports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textQuotesOnlyWhereNeeded_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("written");
        QTest::addRow("plain") << "Città" << QByteArray("Citt\xC3\xA0");
        // Only the ';' passed as the separator forces quotes; a comma and a tab do not.
        QTest::addRow("the other separators") << "a,b\tc" << QByteArray("a,b\tc");
        QTest::addRow("separator") << "a;b" << QByteArray("\"a;b\"");
        // Quotes inside a cell are doubled, and the whole field is then quoted.
        QTest::addRow("quote") << "say \"hi\"" << QByteArray("\"say \"\"hi\"\"\"");
        QTest::addRow("lone CR") << "a\rb" << QByteArray("\"a\rb\"");
        QTest::addRow("LF") << "a\nb" << QByteArray("\"a\nb\"");
        QTest::addRow("blanks kept") << "  a  " << QByteArray("  a  ");
        QTest::addRow("empty") << "" << QByteArray();
    }

    void textQuotesOnlyWhereNeeded()
    {
        QFETCH(QString, cell);
        QFETCH(QByteArray, written);
        QTemporaryDir dir;
        Rows rows;
        rows.captions = {"Nome", "Ultima"};
        rows.cells = {{cell, "z"}};
        const QString path = dir.filePath(QStringLiteral("x.csv"));
        QVERIFY(SpreadExportText(rows, path, QLatin1Char(';'), QStringLiteral("\r\n")));
        // The file starts with a UTF-8 byte-order mark, then the caption line, and each line ends
        // with the given "\r\n".
        QCOMPARE(Read(path), QByteArray("\xEF\xBB\xBFNome;Ultima\r\n") + written + ";z\r\n");
    }

    void xmlLeavesOutWhatItCannotCarry()
    {
        QTemporaryDir dir;
        Rows rows;
        rows.captions = {"A", "B", "C"};
        const QString high(QChar(0xD83D));
        // The first cell's controls, U+FFFE, U+FFFF and lone high surrogate are dropped, leaving
        // "abcd"; the second keeps tab, CR, LF, markup characters and a whole surrogate pair, but
        // loses the lone low surrogate.
        rows.cells = {{QStringLiteral("a\x01" "b\x0B" "c\x1F") + QChar(0xFFFE) + QChar(0xFFFF) + high + QStringLiteral("d"),
                       QStringLiteral("tab\tCR\rLF\n<&>\"'") + QStringLiteral("😀") + QChar(0xDC00), QString()}};
        const QString path = dir.filePath(QStringLiteral("x.xml"));
        // Names that are no XML names fall back to "campo" and the column's number.
        QVERIFY(SpreadExportXml(rows, path, QStringLiteral("Quorvanta"), QStringLiteral("contatto"),
                                {QStringLiteral("lastName"), QStringLiteral("Città sede"), QString()}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList seen;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement())
                seen << xml.name().toString();
            // Only non-whitespace text is collected, so the writer's layout whitespace does not
            // show up in seen.
            if (xml.isCharacters() && !xml.isWhitespace())
                seen << xml.text().toString();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(seen, (QStringList{"Quorvanta", "contatto", "lastName", "abcd", "campo2",
                                    QStringLiteral("tab\tCR\rLF\n<&>\"'😀"), "campo3"}));
        QCOMPARE(XmlCharacters(QStringLiteral("plain")), QStringLiteral("plain"));
    }

    // Every character comes back as it was, in the form the format gives it where a sheet cannot
    // hold it as it is; a text longer than a cell holds is cut at the cell's length, never inside
    // a character or an escape, and its cell is reported.
    void sheetKeepsEveryCharacter_data()
    {
        QTest::addColumn<QString>("cell");
        // An empty read means the cell comes back exactly as written.
        QTest::addColumn<QString>("read");   // "" : the cell as written
        QTest::addColumn<bool>("cut");
        const QString nul(QChar(0));
        QTest::addRow("CR LF") << "a\r\nb" << "" << false;
        QTest::addRow("lone CR") << "a\rb\r" << "" << false;
        QTest::addRow("NUL") << "a" + nul + "b" + nul << "" << false;
        QTest::addRow("other controls, tab, LF") << "\x01\x1F\t\n\x7F" << "" << false;
        QTest::addRow("text that reads as an escape") << "_x000D_ _x0000_ _x005F_ _xABCD_" << "" << false;
        QTest::addRow("escape-like but not one") << "_x00D_ _X000D_ x000D_ _x000G_" << "" << false;
        QTest::addRow("beyond the BMP") << QStringLiteral("é😀") << "" << false;
        QTest::addRow("byte-order mark first") << QString(QChar(0xFEFF)) + "Zeta" << "" << false;
        QTest::addRow("exactly a cell") << QString(32767, u'a') << "" << false;
        QTest::addRow("one character more") << QString(32767, u'a') + "b" << QString(32767, u'a') << true;
        // 32766 'a' plus a two-unit pair exceeds 32767, so the pair is dropped whole rather than
        // split.
        QTest::addRow("a pair across the end") << QString(32766, u'a') + QStringLiteral("😀") << QString(32766, u'a') << true;
        // The cut falls before the NUL, whose escaped form would not fit, leaving 32762 'a'.
        QTest::addRow("an escape across the end") << QString(32762, u'a') + nul + "b" << QString(32762, u'a') << true;
        // Each CR counts as one character: 40000 become 32767.
        QTest::addRow("long with CR") << QString(40000, u'\r') << QString(32767, u'\r') << true;
    }

    void sheetKeepsEveryCharacter()
    {
        QFETCH(QString, cell);
        QFETCH(QString, read);
        QFETCH(bool, cut);
        if (read.isEmpty())
            read = cell;
        QTemporaryDir dir;
        Rows rows;
        rows.captions = {"Nome", "Note"};
        rows.cells = {{"primo", "x"}, {"secondo", cell}};
        // In the list file, the title is sheet row 1 and the captions row 2, so "secondo" sits on
        // row 3, column 2.
        const SpreadSheetCuts expectedCuts = cut ? SpreadSheetCuts{{3, 2}} : SpreadSheetCuts{};
        // The whole list under its captions, and chosen rows without them.
        SpreadSheetCuts cuts;
        const QString list = dir.filePath(QStringLiteral("lista.xlsx"));
        QVERIFY(SpreadExportExcelList(rows, list, QStringLiteral("S"), &cuts));
        QCOMPARE(cuts, expectedCuts);
        QCOMPARE(XlsxSheet::Read(list), (QList<QStringList>{{"S"}, {"Nome", "Note"}, {"primo", "x"}, {"secondo", read}}));
        const QString chosen = dir.filePath(QStringLiteral("scelti.xlsx"));
        // The cuts vector is reused, and the single expected entry shows it is refilled, not
        // appended to.
        QVERIFY(SpreadExportExcel(rows, {2}, chosen, QStringLiteral("S"), &cuts));
        // For chosen rows, a cut gives the row's place in the chosen list (1), not its sheet row.
        QCOMPARE(cuts, (cut ? SpreadSheetCuts{{1, 2}} : SpreadSheetCuts{}));
        QCOMPARE(XlsxSheet::Read(chosen), (QList<QStringList>{{"S"}, {"secondo", read}}));
    }

    void cutsWarningNamesTheCells()
    {
        Rows rows;
        rows.captions = {"Codice", " ", "Note"};
        QCOMPARE(SpreadSheetCutsWarning({}, rows), QString());
        // Columns are named by letters, with the caption in parentheses unless it is blank, as for
        // column B.
        QCOMPARE(SpreadSheetCutsWarning({{2, 3}, {5, 2}}, rows),
                 QStringLiteral("Attenzione: una cella di Excel contiene al massimo 32.767 caratteri; nel file sono state "
                                "troncate le celle seguenti:\r\nriga 2, colonna C (Note)\r\nriga 5, colonna B"));
        SpreadSheetCuts many;
        // Twelve cuts in column 28 ("AB", beyond the captions, so no caption is shown): the
        // warning lists 10 and sums up the other 2.
        for (int r = 1; r <= 12; ++r)
            many.push_back({r, 28});
        const QString text = SpreadSheetCutsWarning(many, rows);
        QVERIFY2(text.contains(QStringLiteral("\r\nriga 10, colonna AB\r\ne altre 2 celle.")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("riga 11")));
        // A file of chosen grid rows names the grid's rows and the columns' places in it.
        QCOMPARE(SpreadGridCutsWarning({{1, 3}, {2, 2}}, {3, 7}, rows),
                 QStringLiteral("Attenzione: una cella di Excel contiene al massimo 32.767 caratteri; nel file sono state "
                                "troncate le celle seguenti:\r\nriga 3, colonna 3 (Note)\r\nriga 7, colonna 2"));
    }

    void sheetRefusesMoreRowsThanItHolds()
    {
        QTemporaryDir dir;
        Rows rows;
        rows.captions = {"A"};
        // One data row over the limit; the reason gives both counts.
        rows.count = SpreadSheetMaxDataRows + 1;
        const SpreadExportResult result = SpreadExportExcelList(rows, dir.filePath(QStringLiteral("x.xlsx")), QStringLiteral("S"));
        QVERIFY(!result);
        QCOMPARE(result.reason(), QStringLiteral("Un foglio di Excel contiene al massimo 1.048.575 righe oltre a quella delle "
                                                 "intestazioni; l'elenco ne ha 1.048.576."));
        // Nothing is left in the folder, not even a hidden temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A row that cannot be read keeps an earlier file as it was, leaves nothing beside it and
    // gives the archive's reason.
    void aFailedReadLeavesNoFile()
    {
        QTemporaryDir dir;
        Rows rows;
        rows.captions = {"A"};
        rows.cells = {{"x"}};
        rows.error = QStringLiteral("L'archivio è in uso da un altro programma ed è bloccato; riprovare più tardi.");
        const QStringList names{"x.csv", "x.xlsx", "x.xml", "y.xlsx"};
        for (const QString &name : names) {
            QFile earlier(dir.filePath(name));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        const QList<SpreadExportResult> results{
            SpreadExportText(rows, dir.filePath(names[0]), QLatin1Char(';'), QStringLiteral("\r\n")),
            SpreadExportExcelList(rows, dir.filePath(names[1]), QStringLiteral("S")),
            SpreadExportXml(rows, dir.filePath(names[2]), QStringLiteral("R"), QStringLiteral("r"), {}),
            SpreadExportExcel(rows, {1}, dir.filePath(names[3]), QStringLiteral("S"))};
        for (const SpreadExportResult &result : results) {
            QVERIFY(!result);
            QCOMPARE(result.reason(), rows.error);
        }
        // The folder still holds exactly the four earlier files, with no temporary files beside
        // them.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), names);
        for (const QString &name : names)
            QCOMPARE(Read(dir.filePath(name)), QByteArray("earlier"));
    }

    // libxlsxwriter builds the workbook in the temporary folder: when that is full, the reason
    // names it, and the target's folder gets nothing.
    void aFullTemporaryFolderIsNamed()
    {
        FullDisk disk;
        QV_SKIP_UNLESS_MOUNTED(disk);
        disk.fill();
        QTemporaryDir dir;
        const QByteArray tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(disk.path()));
        // Restores TMPDIR however the test exits, including a failed check that returns early.
        const auto restore = qScopeGuard([&] { tmpdir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpdir); });
        Rows rows;
        rows.captions = {"A"};
        // A 20000-character cell makes sure the workbook needs space in the full temporary folder.
        rows.cells = {{QString(20000, u'x')}};
        const SpreadExportResult result = SpreadExportExcelList(rows, dir.filePath(QStringLiteral("x.xlsx")), QStringLiteral("S"));
        QVERIFY(!result);
        QCOMPARE(result.reason(), QStringLiteral("Impossibile preparare il file Excel nella cartella temporanea \"%1\": "
                                                 "il disco è pieno.").arg(disk.path()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // An empty snapshot shows that the failed build left nothing in the temporary folder.
        QCOMPARE(disk.snapshot(), (QMap<QString, QByteArray>{}));
    }
};

QV_TEST(TestSpreadFileExports)
#include "tst_SpreadFileExports.moc"
