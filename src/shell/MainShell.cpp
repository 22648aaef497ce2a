/*
 * Holds the main shell pointer that SetMainShell stores, without owning it.
 */
#include "shell/MainShell.h"

namespace {
ShellWindow *g_shell = nullptr;
}

ShellWindow *MainShell()
{
    return g_shell;
}

void SetMainShell(ShellWindow *shell)
{
    g_shell = shell;
}
