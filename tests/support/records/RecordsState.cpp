// The records' globals put back between tests: the settings values and the archive values. Built
// into the test programs of the records' folders, which link no window and so not the main
// window's own reset (support/ProgramState).
#include "ProgramDirFixture.h"

#include "settings/modQuorvantaArchive.h"
#include "settings/modQuorvantaSettings.h"

namespace {

void ResetRecordsState()
{
    modQuorvanta::ResetSettings();
    modQuorvanta::SetArchiveGlobals(QString());
    glngMaxPersonalFields = 0;
}

const bool registered = AddStateReset(&ResetRecordsState);

} // namespace
