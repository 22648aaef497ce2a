// Font names as a message's style can name them. Qt lists a family that more than one foundry
// supplies once per foundry, as "Family [Foundry]"; a page knows only the family's name.
#pragma once
#include <QStringList>

namespace FontFamilyNames {

// The families without their foundries, each name once, in the order of their first entry.
QStringList Plain(const QStringList &qtFamilies);
// The screen fonts installed, so.
QStringList Installed();

} // namespace FontFamilyNames
