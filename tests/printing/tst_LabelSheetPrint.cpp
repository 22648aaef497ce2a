// "Anteprima/Stampa" rendered to PDF: A4 pages, one per sheet, and the first word of each label
// at its cell's left and top plus the inner margin, on the shipped type and on one with margins;
// the window's own sheets show each label at the place it prints.
#include "QvTest.h"
#include "LabelSheetFixture.h"

#include "printing/LabelSheetEdit.h"
#include "printing/LabelSheetLayout.h"
#include "printing/LabelSheetPainter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace LabelSheetTest;

namespace {

// Holds one word's position as read from pdftotext's bounding-box output: xMin and yMin, the
// word's left and top edges in PDF points.
struct Word
{
    double x = 0;
    double y = 0;
};

// Runs a tool and collects its standard output. If the process does not finish within 60 seconds,
// or cannot start, the result is an empty string, so the callers then find no words and no page
// count.
QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Every word of the PDF with the page it is on (from 0) and its top left corner in points.
QMultiMap<QString, QPair<int, Word>> Words(const QString &pdf)
{
    QMultiMap<QString, QPair<int, Word>> words;
    // pdftotext with -bbox writes XHTML with a page element for each page and a word element
    // carrying xMin and yMin for each word; "-" sends it to standard output instead of a file.
    QXmlStreamReader xml(Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    // Starts at -1 so that the first page element moves it to 0 and words are numbered from page
    // 0.
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const Word word{xml.attributes().value(QLatin1String("xMin")).toDouble(),
                            xml.attributes().value(QLatin1String("yMin")).toDouble()};
            // A word that appears more than once gets several entries; geometry therefore requires
            // each checked word to occur exactly once.
            words.insert(xml.readElementText(), qMakePair(page, word));
        }
    }
    return words;
}

// The position tolerance, half a millimetre in points: 72 / 25.4 / 2 is about 1.417 pt.
constexpr double kHalfMillimetre = 72.0 / 25.4 / 2;

} // namespace

class TestLabelSheetPrint : public LabelSheetTestCase
{
    Q_OBJECT

private slots:
    void geometry_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("contacts");
        QTest::addColumn<int>("pages");
        // Millimetres: left and top margins, cell width and height, inner margin.
        QTest::addColumn<QList<int>>("mm");
        // With 26 contacts the expected page count is 2; the mm list gives zero page margins, 70 ×
        // 37 mm cells and a 4 mm inner margin.
        QTest::newRow("shipped A4 3x8 70x37") << "A4 3x8 70x37" << 26 << 2 << QList<int>{0, 0, 70, 37, 4};
        QTest::newRow("with margins") << "Margini" << 9 << 2 << QList<int>{7, 13, 99, 67, 3};
    }

    void geometry()
    {
        QFETCH(QString, type);
        QFETCH(int, contacts);
        QFETCH(int, pages);
        QFETCH(QList<int>, mm);
        // Registers the "Margini" type on every row, so the second data row can choose it by name.
        AddType(QStringLiteral("Margini"), 4, 2, 99, 67, 3, 7, 5, 13, 9);
        AddContacts(contacts);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("etichette.pdf"));
        // Sends the preview's PDF to the temporary directory, so that pdfinfo and pdftotext can
        // read it afterwards.
        PrintPreview::SetPdfHook([pdf](const QString &) { return pdf; });
        Open();
        ChooseType(type);
        ChooseScope(3);
        Control<QCheckBox>("chkMailingLabelBorder")->setChecked(true);
        // Queues OK for the message box that "cmdMerge" shows, before the click that raises it.
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        Click("cmdPreview");

        const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
        // pdfinfo prints a "Pages:" line; matching the number followed by a newline keeps 2 from
        // matching 20 or 21.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

        // Twips as the sheets are laid out (whole twips), then points.
        const auto points = [](double millimetres) {
            // Goes through whole twips first, as the sheets do, then divides by 20 twips per
            // point. For example, 70 mm is about 3968.5 twips before rounding, or about 198.4 pt.
            return double(LabelSheetLayout::RoundTwips(LabelSheetLayout::MillimetresToTwips(qint64(millimetres)))) / 20.0;
        };
        const QMultiMap<QString, QPair<int, Word>> words = Words(pdf);
        int checked = 0;
        const QList<QTextTable *> tables = Tables();
        for (int t = 0; t < tables.size(); ++t) {
            for (int r = 0; r < tables[t]->rows(); ++r) {
                for (int c = 0; c < tables[t]->columns(); ++c) {
                    // Only the first word of each label is checked, since it starts at the cell's
                    // top-left inner corner; empty cells are skipped.
                    const QString first = CellText(t, r, c).section(u' ', 0, 0);
                    if (first.isEmpty())
                        continue;
                    // A word found more than once would make its position ambiguous, so each
                    // label's first word must be unique in the PDF.
                    QVERIFY2(words.count(first) == 1, qPrintable(first));
                    const QPair<int, Word> found = words.value(first);
                    // The page index must equal the table index: each table in the document prints
                    // on its own page.
                    QCOMPARE(found.first, t);
                    // The expected left edge is the left margin plus c cells plus the inner
                    // margin. On the shipped type, column 1 gives about 0 + 198.4 + 11.3 ≈ 209.8
                    // pt.
                    const double x = points(mm[0]) + c * points(mm[2]) + points(mm[4]);
                    const double y = points(mm[1]) + r * points(mm[3]) + points(mm[4]);
                    QVERIFY2(qAbs(found.second.x - x) <= kHalfMillimetre,
                             qPrintable(QStringLiteral("%1: x %2, expected %3").arg(first).arg(found.second.x).arg(x)));
                    QVERIFY2(qAbs(found.second.y - y) <= kHalfMillimetre,
                             qPrintable(QStringLiteral("%1: y %2, expected %3").arg(first).arg(found.second.y).arg(y)));
                    ++checked;
                }
            }
        }
        // Every contact's label must have been found and checked once, so no label is left out of
        // the print and none is counted twice.
        QCOMPARE(checked, contacts);
    }

    // The sheets in the window, empty or filled, with and without borders: each label where the
    // PDF puts it, at the screen's 15 twips to the pixel, from the sheet's first label on.
    void theSheetsShowTheLabelsWherePrinted_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("border");
        QTest::addColumn<int>("contacts");   // 0: the empty sheet of a type just chosen
        QTest::addColumn<int>("fontSize");
        QTest::newRow("shipped, empty") << "A4 3x8 70x37" << false << 0 << 10;
        QTest::newRow("shipped, filled") << "A4 3x8 70x37" << false << 5 << 10;
        QTest::newRow("80 mm, bordered, empty") << "80x30" << true << 0 << 10;
        QTest::newRow("80 mm, bordered, two sheets") << "80x30" << true << 9 << 10;
        QTest::newRow("80 mm, filled, title and company") << "80x30" << false << 4 << 10;
        QTest::newRow("18 mm, text taller than the label") << "18 mm" << false << 5 << 18;
        QTest::newRow("18 mm, bordered, text taller") << "18 mm" << true << 5 << 24;
    }

    void theSheetsShowTheLabelsWherePrinted()
    {
        QFETCH(QString, type);
        QFETCH(bool, border);
        QFETCH(int, contacts);
        QFETCH(int, fontSize);
        AddType(QStringLiteral("80x30"), 4, 2, 80, 30, 2, 12, 5, 8, 9);
        AddType(QStringLiteral("18 mm"), 12, 2, 95, 18, 1, 10, 10, 10, 10);
        AddContacts(contacts);
        Open();
        Control<QLineEdit>("txtFontSize")->setText(QString::number(fontSize));
        Control<QCheckBox>("chkMailingLabelBorder")->setChecked(border);
        // Title and company are switched on only for the one data row named for them; the company
        // box follows the title box.
        Control<QCheckBox>("chkMailingLabelTitle")->setChecked(QTest::currentDataTag() == QByteArray("80 mm, filled, title and company"));
        Control<QCheckBox>("chkMailingLabelCompany")->setChecked(Control<QCheckBox>("chkMailingLabelTitle")->isChecked());
        ChooseType(type);
        if (contacts > 0) {
            ChooseScope(3);
            m_fx->boxes.answer(vbOK);
            Click("cmdMerge");
        }
        const LabelSheetState &state = LabelSheetState::Get();
        // Builds the geometry from the values the chosen type put into the shared state, which is
        // the same geometry the painter uses for printing.
        const LabelSheetGeometry geometry{state.sngCellWidth, state.sngCellHeight, state.sngCellMargin, state.sngMarginLeft,
                                          state.sngMarginTop};
        auto *edit = Control<LabelSheetEdit>("TerObj");
        const QList<QTextTable *> tables = Tables();
        // A second table is expected only when there are more contacts than cells on one sheet.
        // For example, 9 contacts on a type with 8 cells give 2 tables.
        QCOMPARE(tables.size(), contacts > state.lngRows * state.lngCols ? 2 : 1);
        QVERIFY(contacts == 0 || !FilledCells().isEmpty());
        for (QTextTable *table : tables) {
            const QList<QRectF> labels = edit->LabelRects(table);
            QCOMPARE(labels.size(), qsizetype(state.lngRows * state.lngCols));
            // Offsets the printed rectangles so that the first label matches where the window
            // draws it. The scale of 1/15 turns twips into pixels at 15 twips to the pixel, and
            // every later label is then compared relative to that first one.
            const QPointF origin = labels.first().topLeft() - LabelSheetPainter::CellRect(geometry, 0, 0, 1 / 15.0).topLeft();
            for (int r = 0; r < state.lngRows; ++r) {
                for (int c = 0; c < state.lngCols; ++c) {
                    const QRectF printed = LabelSheetPainter::CellRect(geometry, r, c, 1 / 15.0).translated(origin);
                    const QRectF shown = labels.at(r * state.lngCols + c);
                    // One pixel of tolerance allows for rounding between twips and pixels.
                    const auto near = [](double a, double b) { return qAbs(a - b) <= 1.0; };
                    QVERIFY2(near(shown.left(), printed.left()) && near(shown.top(), printed.top())
                                 && near(shown.width(), printed.width()) && near(shown.height(), printed.height()),
                             qPrintable(QStringLiteral("label %1,%2: shown %3,%4 %5x%6, printed %7,%8 %9x%10")
                                            .arg(r).arg(c).arg(shown.left()).arg(shown.top()).arg(shown.width())
                                            .arg(shown.height()).arg(printed.left()).arg(printed.top())
                                            .arg(printed.width()).arg(printed.height())));
                }
            }
        }
    }

    // Lines typed into a label keep its row a label high, and the status band says the text does
    // not fit; one undo takes back the lines and the fit.
    void typingKeepsTheLabelsHeight()
    {
        AddContacts(2);
        Open();
        ChooseType(QStringLiteral("A4 3x8 70x37"));
        ChooseScope(3);
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        auto *edit = Control<LabelSheetEdit>("TerObj");
        QTextTable *sheet = Tables().first();
        const QList<QRectF> before = edit->LabelRects(sheet);
        // The labels count as unchanged when each top and height stays within half a pixel and the
        // number of labels is the same. The size comparison comes after the loop, so a longer list
        // is indexed into before before it is rejected.
        const auto sameLabels = [&] {
            const QList<QRectF> now = edit->LabelRects(sheet);
            for (qsizetype i = 0; i < now.size(); ++i) {
                if (qAbs(now[i].top() - before[i].top()) > 0.5 || qAbs(now[i].height() - before[i].height()) > 0.5)
                    return false;
            }
            return now.size() == before.size();
        };
        // Inserts at the end of the first label's text, so the eight extra lines are added below
        // the merged address.
        QTextCursor cursor = sheet->cellAt(0, 0).lastCursorPosition();
        cursor.insertText(QStringLiteral("\nuno\ndue\ntre\nquattro\ncinque\nsei\nsette\notto"));
        QVERIFY(sameLabels());
        // The status band reports the overflow for exactly one label.
        QCOMPARE(m_fx->statusText(), QStringLiteral("Attenzione: il testo non entra nell'etichetta (1 etichetta): le righe "
                                                    "in eccesso non saranno stampate."));
        // A single undo must remove all eight lines inserted by the one insertText call, and with
        // them the overflow warning.
        Document()->undo();
        QCOMPARE(CellText(0, 0, 0), QStringLiteral("Cognome01 Nome01 |Via01|C01 Citta01 P01"));
        QVERIFY(sameLabels());
        QCOMPARE(m_fx->statusText(), QString());
    }

    // What the user types into a label after "Prepara" is printed too.
    void editsPrint()
    {
        AddContacts(1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("etichette.pdf"));
        PrintPreview::SetPdfHook([pdf](const QString &) { return pdf; });
        Open();
        ChooseType(QStringLiteral("A4 3x8 70x37"));
        ChooseScope(3);
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        // Types a prefix at the start of the first label after the merge, to check that the print
        // is taken from the edited document.
        Tables().first()->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Spettabile "));
        Click("cmdPreview");
        const QMultiMap<QString, QPair<int, Word>> words = Words(pdf);
        QVERIFY(words.contains(QStringLiteral("Spettabile")));
        QVERIFY(words.contains(QStringLiteral("Cognome01")));
        // The typed word comes before the surname on the label's first line, so it must start
        // further to the left.
        QVERIFY(words.value(QStringLiteral("Spettabile")).second.x < words.value(QStringLiteral("Cognome01")).second.x);
    }
};

QV_TEST(TestLabelSheetPrint)
#include "tst_LabelSheetPrint.moc"
