// A print into a PDF file: the check that tells a whole file from one cut short or missing a
// piece, and the run that puts a whole file in place and otherwise keeps the earlier one, also
// when the preview window prints into a file.
#include "FullDisk.h"
#include "MsgBoxScript.h"
#include "QvErrorText.h"
#include "QvTest.h"
#include "platform/PdfFileCheck.h"
#include "platform/QvError.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/PrintToFile.h"
#include "platform/ui/ProgramPrinter.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// A PDF of two pages, as Qt writes one.
QByteArray TwoPages()
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("prima"));
        writer.newPage();
        painter.drawRect(100, 100, 2000, 1000);
    }
    return out.data();
}

void Draw(QPrinter *printer)
{
    QPainter painter(printer);
    painter.drawText(100, 100, QStringLiteral("nuova"));
}

bool Write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
}

QPrintPreviewDialog *ShownPreview()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(top))
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestPrintToFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        PrintPreview::SetPdfHook({});
        ProgramPrinter::Get().setOutputFileName(QString());
        delete ShownPreview();
    }

    void tellsAWholeFileFromACutOne_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("whole");
        const QByteArray pdf = TwoPages();
        const qsizetype half = pdf.size() / 2;
        QTest::newRow("whole") << pdf << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("cut in half") << pdf.left(half) << false;
        QTest::newRow("cut before its end") << pdf.chopped(7) << false;
        QTest::newRow("cut, with an end written after") << pdf.left(half) + pdf.right(40) << false;
        QTest::newRow("a piece missing inside") << pdf.left(half) + pdf.mid(half + 512) << false;
        const qsizetype table = pdf.lastIndexOf("\nxref\n");
        QTest::newRow("a piece missing before the table") << pdf.left(table - 20) + pdf.mid(table - 10) << false;
    }
    void tellsAWholeFileFromACutOne()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, whole);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stampa.pdf"));
        QVERIFY(Write(path, content));
        QCOMPARE(IsWholePdf(path), whole);
    }

    // A whole file takes the place of the earlier one, with nothing left beside it; a run that
    // stops keeps the earlier file. The printer keeps the file the user chose.
    void aWholeFileTakesThePlaceAndAStoppedRunNone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stampa.pdf"));
        QVERIFY(Write(path, "di ieri"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);

        QVERIFY(!PrintToFile::Run(printer, [&] {
            Draw(&printer);
            return false;
        }));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"stampa.pdf"});
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("di ieri"));
        QCOMPARE(printer.outputFileName(), path);

        QVERIFY(PrintToFile::Run(printer, [&] {
            Draw(&printer);
            return true;
        }));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"stampa.pdf"});
        QVERIFY(IsWholePdf(path));
        QCOMPARE(printer.outputFileName(), path);
    }

    // The run itself, the preview's test path, and the preview window printing into a file
    // (as it does once its printer dialog has chosen one).
    void aFullDiskKeepsTheEarlierFileAndSaysWhy_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("run") << "run";
        QTest::newRow("preview, test path") << "hook";
        QTest::newRow("preview window") << "window";
    }
    void aFullDiskKeepsTheEarlierFileAndSaysWhy()
    {
        QFETCH(QString, way);
        FullDisk disk;
        QV_SKIP_UNLESS_MOUNTED(disk);
        const QString path = disk.fullWith(QStringLiteral("stampa.pdf"), TwoPages());
        QVERIFY(!path.isEmpty());
        const auto before = disk.snapshot();
        const QString why = QStringLiteral("Impossibile scrivere il file \"%1\": il disco è pieno.").arg(path);
        MsgBoxScript boxes;
        boxes.answer(vbOK);
        if (way == QLatin1String("run")) {
            QPrinter printer;
            printer.setOutputFileName(path);
            QCOMPARE(QvErrorText([&] { PrintToFile::Run(printer, [&] { Draw(&printer); return true; }); }), why);
            QCOMPARE(printer.outputFileName(), path);
        } else if (way == QLatin1String("hook")) {
            PrintPreview::SetPdfHook([path](const QString &) { return path; });
            PrintPreview::Show(QStringLiteral("Etichette"), Draw);
            QCOMPARE(boxes.texts(), QStringList{why});
        } else {
            PrintPreview::Show(QStringLiteral("Etichette"), Draw);
            QPrintPreviewDialog *preview = ShownPreview();
            QVERIFY(preview);
            QPrinter &printer = ProgramPrinter::Get();
            printer.setOutputFileName(path);
            emit preview->paintRequested(&printer);
            QCOMPARE(boxes.texts(), QStringList{why});
            QCOMPARE(boxes.boxes().constFirst().icon, int(vbCritical));
        }
        QCOMPARE(disk.snapshot(), before);
    }
};

QV_TEST(TestPrintToFile)

#include "tst_PrintToFile.moc"
