// The program's entry point, its settings reader, the main window's global and the seven global
// objects.
#pragma once
#include <QString>
#include <QtGlobal>

class frmMain;

// The main window that start-up opened; null before and after. Set only through SetMainWindow,
// which keeps MainShell() the same window.
extern frmMain *gfrmMain;

namespace modQuorvanta {

// Entry point: settings, splash, main window. Answers the exit code the event loop should run
// with, or a non-zero code when start-up ended before any window.
int Main();
bool ReadSettings();

// Sets the archive globals for an archive path (empty: no archive) and the main window's caption.
void SetArchivePath(const QString &path);

// Sets gfrmMain and MainShell() together (null: no main window).
void SetMainWindow(frmMain *window);

// The seven global objects, created by the main window's load and released at exit, each in
// the same fixed order.
void CreateGlobalObjects();
void ReleaseGlobalObjects();

// Back to the state before start-up: every global at its initial value (tests).
void ResetGlobals();

} // namespace modQuorvanta
