/*
 * Maps a style's low three bits to the results of its buttons, and derives from that list the
 * answer given to Esc or the close button.
 */
#include "platform/MsgBoxStyle.h"

QList<int> MsgBoxButtons(int style)
{
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int MsgBoxEscapeResult(int style)
{
    const QList<int> buttons = MsgBoxButtons(style);
    if (buttons.contains(vbCancel))
        return vbCancel;
    if (buttons.size() == 1)
        return buttons.first();
    // Only styles with several buttons and no Cancel get here: Yes/No gives No, and
    // Abort/Retry/Ignore gives Ignore through last().
    return buttons.contains(vbNo) ? vbNo : buttons.last();
}
