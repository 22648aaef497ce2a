// A list's cell, an icon's label, a pop-up's message or a caption shows a line or a few of its
// text: of a text of megabytes it holds the start and "…", since laid out whole such a text
// holds the window up for seconds (about ten for 40 MB in a label); the text itself stays in the
// archive.
#pragma once
#include <QString>

constexpr qsizetype kShownStartLength = 1000;

QString ShownStart(const QString &text);
