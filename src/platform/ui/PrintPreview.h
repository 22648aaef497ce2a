// The print-preview window: shows a document page by page, and prints it from there on the
// program's printer (or to a PDF file, through the printer dialog). The document is a paint
// function that draws every page on the printer it is given, whenever the window needs them.
// A print into a file replaces the earlier file only when the new one is whole; otherwise a box
// says why (PrintToFile).
//
//     PrintPreview::Show(QStringLiteral("Report Attività"), [report](QPrinter *p) { report->Paint(p); }, owner);
//
// Tests never open the window: SetPdfHook sends the document to a PDF file instead.
#pragma once
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace PrintPreview {

using PaintFunction = std::function<void(QPrinter *printer)>;

// Shows the preview modeless with this caption over `owner`'s window; the window keeps `paint`
// (and what it holds) for as long as it is open.
void Show(const QString &caption, PaintFunction paint, QWidget *owner = nullptr);

// Tests: the document is drawn into the PDF file at the path the hook answers for the caption,
// on the program printer's paper, and no window opens. An empty function restores the window.
void SetPdfHook(std::function<QString(const QString &caption)> hook);

} // namespace PrintPreview
