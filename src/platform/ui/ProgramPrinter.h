// The program's one printer for the whole run: what the user chooses in a printer dialog or a
// print preview (printer, paper, orientation) stays chosen for the next print.
//
//     QPrinter &printer = ProgramPrinter::Get();
//     if (!ProgramPrinter::EnsureSetUp(this))
//         return;                               // no printer, and the user cancelled its dialog
#pragma once

class QPrinter;
class QWidget;

namespace ProgramPrinter {
// Created on first use on the system's default printer, with its paper; A4 when the system
// names no printer or no paper.
QPrinter &Get();

// True when the printer has somewhere to print to: a named printer, or a PDF file chosen.
bool IsSetUp();

// Before a print run: with no printer set up (the system has none and none was chosen) the
// printer dialog comes first, where a PDF file can be chosen; false when it is cancelled, and
// then nothing may be printed. True at once when a printer is set up.
bool EnsureSetUp(QWidget *owner = nullptr);
} // namespace ProgramPrinter
