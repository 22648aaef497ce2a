// A cell's text as an .xlsx sheet stores it. libxlsxwriter takes a NUL-terminated string and
// writes the other control characters (CR among them) in the format's own escaped form "_xHHHH_";
// a NUL is written here in that form ("_x0000_"), and a text that reads as such an escape keeps
// its underscore as "_x005F_", so that every character comes back as it was.
//
// A sheet's cell holds at most MaxLength characters (UTF-16 units, as the spreadsheet counts
// them, counting the escapes written here): a longer text is cut there, never inside a
// character or an escape, and the caller is told.
#pragma once
#include <QByteArray>
#include <QByteArrayView>

namespace SheetCellText {

constexpr qsizetype MaxLength = 32767;

// The UTF-8 text as the cell's NUL-terminated text in buffer (reused from cell to cell, so it
// allocates only when a cell is longer than any before); true when it had to be cut.
bool Encode(QByteArrayView utf8, QByteArray &buffer);

} // namespace SheetCellText
