// The one way the program ends, and the flag every event-pumping loop polls.
#pragma once
#include <functional>

class QObject;

void ApplicationExit(int code);
bool IsApplicationEnding();
void ResetApplicationEnding();   // for tests: a fresh run

// Runs `notice` when the program is asked to end, before it does, for as long as `owner` lives:
// a window tells there what the ending leaves undone.
void AddExitNotice(QObject *owner, std::function<void()> notice);
