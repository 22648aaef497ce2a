#include "platform/AppExit.h"

#include <QCoreApplication>

namespace {
bool g_ending = false;
}

void ApplicationExit(int code)
{
    g_ending = true;
    QCoreApplication::exit(code);
}

bool IsApplicationEnding() { return g_ending; }

void ResetApplicationEnding() { g_ending = false; }
