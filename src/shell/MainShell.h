// The main window as the sections see it; null before start-up opens it and after it is gone.
#pragma once

class ShellWindow;

ShellWindow *MainShell();
// Start-up and its reset set it, together with the main window's own global.
void SetMainShell(ShellWindow *shell);
