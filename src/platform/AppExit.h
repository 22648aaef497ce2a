// The one way the program ends, and the flag every event-pumping loop polls.
#pragma once

void ApplicationExit(int code);
bool IsApplicationEnding();
void ResetApplicationEnding();   // for tests: a fresh run
