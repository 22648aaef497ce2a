// The numbers typed into the boxes of the label-type dialog and the label-sheet window: read from
// the start of the text with "." as the decimal point whatever the regional settings, and stored
// as whole numbers rounded halves to even.
#pragma once
#include <QString>
#include <QtGlobal>

namespace NumberBox {

// The number the text begins with, 0 when none. Blanks, tabs and line feeds are skipped
// wherever they stand ("1 2" reads 12); then an optional sign, digits, "." and digits, and an
// optional exponent; "&H" and "&O" begin a hexadecimal or octal number. Reading stops at the
// first other character: "2,5" reads 2, "12 mm" 12. A reading too large for a double is an
// infinity.
double Reading(const QString &text);

// The nearest whole number, a half going to the even neighbour: 2.5 gives 2, 3.5 gives 4.
double Rounded(double reading);

// The rounded reading as a 32-bit whole number; QvError 6 ("Overflow") beyond that range.
qint32 ToLong(double reading);

} // namespace NumberBox
