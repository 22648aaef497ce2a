// The reset of every global above the platform, for the test programs that link the whole
// program; their main registers it with the fixture (AddStateReset).
#pragma once

void ResetWholeProgramState();
