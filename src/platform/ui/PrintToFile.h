// Printing into a file (the PDF file a printer dialog lets the user choose): the printer writes
// a new file beside the chosen one, which takes its place only once it is whole. Qt's PDF output
// reports success from QPainter::end() on a full disk and leaves a file cut short; here the new
// file is read back, synced to disk and only then renamed over the old one, which otherwise
// stays as it was.
//
//     PrintToFile::Run(printer, [&] { document.print(&printer); return true; });
#pragma once
#include <functional>

class QPrinter;
class QWidget;

namespace PrintToFile {

// Runs `print`, which draws the whole document on `printer` (begin to end) and answers whether
// the run went through; answers the same. A printer that prints on paper or into a preview just
// runs it. When the printer prints into a file, a run that answers false leaves that file as it
// was, and one whose file is not whole throws QvError
// "Impossibile scrivere il file "<path>": <reason>." (the file again as it was).
bool Run(QPrinter &printer, const std::function<bool()> &print);

// The same for a caller without an error box of its own: a file that cannot be written whole is
// told in a box over `owner`, and the answer is false.
bool RunReporting(QPrinter &printer, const std::function<bool()> &print, QWidget *owner);

} // namespace PrintToFile
