// The program's printer and the preview's test path: a document goes to a PDF file on the
// program printer's paper, which is A4 where the system names no printer.
#include "QvTest.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/ProgramPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

class TestPrintPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clears the PDF hook after each test so that no later preview is sent to the file.
    void cleanup() { PrintPreview::SetPdfHook({}); }

    void drawsTheDocumentOnTheProgramPrintersPaper()
    {
        QPrinter &printer = ProgramPrinter::Get();
        // Get returns the same printer object on every call.
        QCOMPARE(&ProgramPrinter::Get(), &printer);
        // The paper is only known to be A4 when the system has no default printer.
        if (QPrinterInfo::defaultPrinter().isNull())
            QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("anteprima.pdf"));
        QStringList captions;
        // While this hook is set, Show passes the caption to it and writes the document as a PDF
        // to the path it returns.
        PrintPreview::SetPdfHook([&](const QString &caption) {
            captions << caption;
            return pdf;
        });
        int pagesPainted = 0;
        // The newPage call between the two drawText calls gives a two-page document.
        PrintPreview::Show(QStringLiteral("Report Attività"), [&](QPrinter *target) {
            QPainter painter(target);
            painter.drawText(100, 100, QStringLiteral("prima"));
            target->newPage();
            painter.drawText(100, 100, QStringLiteral("seconda"));
            pagesPainted = 2;
        });
        QCOMPARE(captions, QStringList({"Report Attività"}));
        QCOMPARE(pagesPainted, 2);

        QProcess info;
        // The external pdfinfo tool reads the page count. The "\b" in the pattern keeps a count
        // such as 20 from matching.
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished());
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))), qPrintable(text));
        // The A4 label is checked only when the printer's paper really is A4.
        if (printer.pageLayout().pageSize().id() == QPageSize::A4)
            QVERIFY2(text.contains(QStringLiteral("(A4)")), qPrintable(text));
    }
};

QV_TEST(TestPrintPreview)

#include "tst_PrintPreview.moc"
