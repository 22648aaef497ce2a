// Where the shell's dialogs appear: centred on the main window or on the screen, and tied to
// the main window so that they get no task-bar entry of their own.
#pragma once

class QWidget;

namespace DialogPlacement {

// Centres dialog on owner's frame, or on the screen when owner is null or hidden.
void CentreOn(QWidget *dialog, QWidget *owner);
// Centres dialog on the main window, or on the screen when there is none.
void CentreOnMainWindow(QWidget *dialog);
// Makes the main window the dialog's transient parent (no task-bar entry) while keeping the
// dialog a top-level window without a parent widget. Call once the dialog has a native window.
void TieToMainWindow(QWidget *dialog);

} // namespace DialogPlacement
