// The program's help, shipped as HTML pages beside the program in place of compiled help
// files: "quorvanta.chm" at context 1 is help/quorvanta/1.html, with help/quorvanta/index.html
// as the first page of that help when the context has no page of its own.
#pragma once
#include <QString>

// The page for a help file and context number; an empty text when the help has no page at all.
QString HelpPagePath(const QString &helpFile, int context);

// Opens that page with the desktop. A missing help, or a desktop that cannot open it, is told
// to the user in a box (the latter once the desktop has said so); answers whether the page was
// handed to the desktop.
bool ShowHelp(const QString &helpFile, int context);
