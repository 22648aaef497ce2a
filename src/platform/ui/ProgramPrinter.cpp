/*
 * Keeps one high-resolution QPrinter for the whole run and tells whether it has a destination.
 * EnsureSetUp asks IsSetUp, opens the printer dialog only when that fails, and then asks IsSetUp
 * again rather than relying on the dialog's answer alone.
 */
#include "platform/ui/ProgramPrinter.h"

#include "platform/ui/CommonDialog.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

QPrinter &ProgramPrinter::Get()
{
    // The printer is never deleted, so every choice made on it lasts until the program ends.
    static QPrinter *printer = [] {
        auto *p = new QPrinter(QPrinter::HighResolution);
        const QPrinterInfo system = QPrinterInfo::defaultPrinter();
        // Without a named paper Qt would fall back to the locale's, which is Letter in the C locale.
        if (system.isNull() || !system.defaultPageSize().isValid())
            p->setPageSize(QPageSize(QPageSize::A4));
        return p;
    }();
    return *printer;
}

bool ProgramPrinter::IsSetUp()
{
    const QPrinter &printer = Get();
    // A PDF printer is set up by its output file, not by a printer name.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty();
}

bool ProgramPrinter::EnsureSetUp(QWidget *owner)
{
    if (IsSetUp())
        return true;
    if (!CommonDialog::ShowPrinter(Get(), QString(), owner))
        return false;
    return IsSetUp();
}
