// A list's cell or icon label shows a line or a few of its text: of a text of megabytes it holds
// the start, which the list lays out at once, and "…"; the text itself stays in the archive.
#pragma once
#include <QString>

constexpr qsizetype kShownStartLength = 1000;

QString ShownStart(const QString &text);
