// The program's one printer for the whole run: what the user chooses in a printer dialog or a
// print preview (printer, paper, orientation) stays chosen for the next print.
//
//     QPrinter &printer = ProgramPrinter::Get();
#pragma once

class QPrinter;

namespace ProgramPrinter {
// Created on first use on the system's default printer, with its paper; A4 when the system
// names no printer or no paper.
QPrinter &Get();
} // namespace ProgramPrinter
