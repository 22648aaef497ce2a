// A label of fixed size shows a few lines of a stored text (a reminder's subject): given a text
// of megabytes whole, it lays all of it out to paint those lines, about ten seconds for 40 MB.
#pragma once
#include <QString>

// More than a label of the program's windows can show.
constexpr qsizetype kLabelTextLength = 2000;

// The text, or its first kLabelTextLength characters followed by "…" (never half a character).
QString LabelText(const QString &text);
