/*
 * Opens the print preview, or prints straight into a PDF while a test hook is set. Both paths
 * paint through Print, so a print into a file goes through PrintToFile, and its errors are shown
 * in a box.
 */
#include "platform/ui/PrintPreview.h"

#include "platform/ui/PrintToFile.h"
#include "platform/ui/ProgramPrinter.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {
std::function<QString(const QString &)> g_pdfHook;

// The preview draws on the printer too; a print into a file keeps the earlier file unless the
// new one is whole.
void Print(QPrinter *printer, const PrintPreview::PaintFunction &paint, QWidget *owner)
{
    PrintToFile::RunReporting(*printer, [&] {
        paint(printer);
        return true;
    }, owner);
}
}

void PrintPreview::Show(const QString &caption, PaintFunction paint, QWidget *owner)
{
    QPrinter &printer = ProgramPrinter::Get();
    if (g_pdfHook) {
        // Uses the program printer's page layout, so the PDF has the paper the preview would show.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(g_pdfHook(caption));
        pdf.setPageLayout(printer.pageLayout());
        Print(&pdf, paint, owner);
        return;
    }
    auto *dialog = new QPrintPreviewDialog(&printer, owner ? owner->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(caption);
    // The lambda keeps its own copy of paint until the dialog deletes itself on close; error boxes
    // stand over the dialog.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [paint, dialog](QPrinter *p) { Print(p, paint, dialog); });
    dialog->show();
}

void PrintPreview::SetPdfHook(std::function<QString(const QString &)> hook)
{
    g_pdfHook = std::move(hook);
}
