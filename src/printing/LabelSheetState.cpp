/*
 * One program-wide state object, returned by reference and reset by reassigning it.
 */
#include "printing/LabelSheetState.h"

namespace {
LabelSheetState g_state;
}

LabelSheetState &LabelSheetState::Get()
{
    return g_state;
}

void LabelSheetState::Reset()
{
    g_state = LabelSheetState();
}
