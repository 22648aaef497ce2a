// The generated letters on paper and in a file: printed page by page on a printer (the
// preview, the print run and the tests' PDF files) and saved as an OpenDocument text. A long
// paragraph the window shows in pieces (LongParagraphs) is printed and saved whole.
#pragma once
#include <QString>
#include <memory>

class QPrinter;
class QTextDocument;

namespace LetterOutput {

// A copy of the letters as they are printed: without the empty last page that the page break
// after the last letter would add (a last page that holds no more than blanks).
std::unique_ptr<QTextDocument> ForOutput(const QTextDocument &letters);
// Draws the letters on the printer's pages, within its margins, with no page numbers added.
// Letters too many for one layout are laid out in groups; throws QvError, before anything is
// printed, when one letter alone is too long to be laid out on pages.
void Paint(const QTextDocument &letters, QPrinter *printer);
// Writes the letters as an .odt file, each letter followed by its page break, replacing the
// file whole or not at all. Throws QvError.
void SaveOdt(const QTextDocument &letters, const QString &path);

} // namespace LetterOutput
