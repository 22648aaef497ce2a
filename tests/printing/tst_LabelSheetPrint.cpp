// "Anteprima/Stampa" rendered to PDF: A4 pages, one per sheet, and the first word of each label
// at its cell's left and top plus the inner margin, on the shipped type and on one with margins.
#include "QvTest.h"
#include "LabelSheetFixture.h"

#include "printing/LabelSheetLayout.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace LabelSheetTest;

namespace {

struct Word
{
    double x = 0;
    double y = 0;
};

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
    QXmlStreamReader xml(Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const Word word{xml.attributes().value(QLatin1String("xMin")).toDouble(),
                            xml.attributes().value(QLatin1String("yMin")).toDouble()};
            words.insert(xml.readElementText(), qMakePair(page, word));
        }
    }
    return words;
}

constexpr double kHalfMillimetre = 72.0 / 25.4 / 2;

} // namespace

class tst_LabelSheetPrint : public LabelSheetTestCase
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
        QTest::newRow("shipped A4 3x8 70x37") << "A4 3x8 70x37" << 26 << 2 << QList<int>{0, 0, 70, 37, 4};
        QTest::newRow("with margins") << "Margini" << 9 << 2 << QList<int>{7, 13, 99, 67, 3};
    }

    void geometry()
    {
        QFETCH(QString, type);
        QFETCH(int, contacts);
        QFETCH(int, pages);
        QFETCH(QList<int>, mm);
        AddType(QStringLiteral("Margini"), 4, 2, 99, 67, 3, 7, 5, 13, 9);
        AddContacts(contacts);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("etichette.pdf"));
        PrintPreview::SetPdfHook([pdf](const QString &) { return pdf; });
        Open();
        ChooseType(type);
        ChooseScope(3);
        Control<QCheckBox>("chkMailingLabelBorder")->setChecked(true);
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        Click("cmdPreview");

        const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

        // Twips as the sheets are laid out (whole twips), then points.
        const auto points = [](double millimetres) {
            return double(LabelSheetLayout::RoundTwips(LabelSheetLayout::MillimetresToTwips(qint64(millimetres)))) / 20.0;
        };
        const QMultiMap<QString, QPair<int, Word>> words = Words(pdf);
        int checked = 0;
        const QList<QTextTable *> tables = Tables();
        for (int t = 0; t < tables.size(); ++t) {
            for (int r = 0; r < tables[t]->rows(); ++r) {
                for (int c = 0; c < tables[t]->columns(); ++c) {
                    const QString first = CellText(t, r, c).section(u' ', 0, 0);
                    if (first.isEmpty())
                        continue;
                    QVERIFY2(words.count(first) == 1, qPrintable(first));
                    const QPair<int, Word> found = words.value(first);
                    QCOMPARE(found.first, t);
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
        QCOMPARE(checked, contacts);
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
        Tables().first()->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Spettabile "));
        Click("cmdPreview");
        const QMultiMap<QString, QPair<int, Word>> words = Words(pdf);
        QVERIFY(words.contains(QStringLiteral("Spettabile")));
        QVERIFY(words.contains(QStringLiteral("Cognome01")));
        QVERIFY(words.value(QStringLiteral("Spettabile")).second.x < words.value(QStringLiteral("Cognome01")).second.x);
    }
};

QV_TEST(tst_LabelSheetPrint)
#include "tst_LabelSheetPrint.moc"
