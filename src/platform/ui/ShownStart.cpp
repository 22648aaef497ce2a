#include "platform/ui/ShownStart.h"

QString ShownStart(const QString &text)
{
    if (text.size() <= kShownStartLength)
        return text;
    // Never between the two halves of a character.
    const qsizetype cut = text.at(kShownStartLength - 1).isHighSurrogate() ? kShownStartLength - 1 : kShownStartLength;
    return text.left(cut) + QChar(0x2026);
}
