// Tool tips that show a text as it stands.
#pragma once
#include <QString>

// A text that looks like markup (a stored note, a cell of an imported file) would otherwise be
// drawn as rich text by the tool tip.
QString PlainToolTip(const QString &text);
