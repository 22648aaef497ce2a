/*
 * Shortens a text too long for a label.
 */
#include "platform/ui/LabelText.h"

QString LabelText(const QString &text)
{
    if (text.size() <= kLabelTextLength)
        return text;
    qsizetype cut = kLabelTextLength;
    // Keeps a surrogate pair whole.
    if (text[cut].isLowSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}
