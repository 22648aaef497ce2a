// The program printer's set-up before a print run, and the printer dialog's test answer that
// sends every print to a PDF file.
#include "CommonDialogScript.h"
#include "QvTest.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/ProgramPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

class TestProgramPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty file name takes the printer back to the system's own printing.
    void cleanup() { ProgramPrinter::Get().setOutputFileName(QString()); }

    void printerAnswerWithPathPrintsToPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
        CommonDialogScript script;
        script.answerPath(pdf);
        QPrinter &printer = ProgramPrinter::Get();
        QVERIFY(CommonDialog::ShowPrinter(printer, QStringLiteral("Stampa")));
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.outputFileName(), pdf);
        QVERIFY(ProgramPrinter::IsSetUp());
        {
            QPainter painter;
            QVERIFY(painter.begin(&printer));
            painter.drawText(100, 100, QStringLiteral("prova"));
        }
        QVERIFY(QFileInfo(pdf).size() > 0);

        // OK without a path keeps the printer as it was chosen.
        script.answerOk();
        QVERIFY(CommonDialog::ShowPrinter(printer));
        QCOMPARE(printer.outputFileName(), pdf);
        QVERIFY(ProgramPrinter::EnsureSetUp());
        QCOMPARE(script.requests().size(), 2);   // set up: no dialog before the run
    }

    void withNoPrinterTheDialogComesFirst_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("PDF chosen") << false;
        QTest::newRow("Annulla") << true;
    }

    void withNoPrinterTheDialogComesFirst()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this system has a default printer");
        QFETCH(bool, cancel);
        QVERIFY(!ProgramPrinter::IsSetUp());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("prima.pdf"));
        CommonDialogScript script;
        if (cancel)
            script.answerCancel();
        else
            script.answerPath(pdf);
        QCOMPARE(ProgramPrinter::EnsureSetUp(), !cancel);
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests().at(0).kind, CommonDialogKind::Printer);
        QCOMPARE(ProgramPrinter::IsSetUp(), !cancel);
    }
};

QV_TEST(TestProgramPrinter)
#include "tst_ProgramPrinter.moc"
