#include "platform/ui/PrintPreview.h"

#include "platform/ui/ProgramPrinter.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {
std::function<QString(const QString &)> g_pdfHook;
}

void PrintPreview::Show(const QString &caption, PaintFunction paint, QWidget *owner)
{
    QPrinter &printer = ProgramPrinter::Get();
    if (g_pdfHook) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(g_pdfHook(caption));
        pdf.setPageLayout(printer.pageLayout());
        paint(&pdf);
        return;
    }
    auto *dialog = new QPrintPreviewDialog(&printer, owner ? owner->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(caption);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [paint](QPrinter *p) { paint(p); });
    dialog->show();
}

void PrintPreview::SetPdfHook(std::function<QString(const QString &)> hook)
{
    g_pdfHook = std::move(hook);
}
