// The locale the program writes and reads dates, months and numbers with. The interface is
// Italian, so its formats are too: the system's own when that is Italian (Italy or Switzerland),
// else Italian (Italy), so that "13/12/2026" and "12,50" never meet "Dec 13, 2026" or "12.50".
// Every QLocale() of the program is this one once Apply has run.
#pragma once
#include <QLocale>

namespace ProgramLocale {

// The program's locale for a system locale.
QLocale For(const QLocale &system);

// Makes For(QLocale::system()) the default locale. Called once at start, before any window
// exists (a widget takes the default locale when it is made); the tests start the same way.
void Apply();

} // namespace ProgramLocale
