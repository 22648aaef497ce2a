// Where the program's windows appear: centred on the main window, on their opener or on the
// screen, always whole on the screen, and tied to the main window so that they get no task-bar
// entry of their own.
#pragma once

class QWidget;

namespace DialogPlacement {

// Centres dialog's frame on owner's frame, or on the screen when owner is null or hidden, then
// moves it as little as needed to put the whole frame on the screen's free area; a frame larger
// than that area keeps its title bar and left edge on it. Before the window manager has framed
// dialog its frame is taken to be as thick as the owner's (else the main window's).
void CentreOn(QWidget *dialog, QWidget *owner);
// Centres dialog on the main window, or on the screen when there is none.
void CentreOnMainWindow(QWidget *dialog);
// Makes owner's window the dialog's transient parent while keeping the dialog a top-level window
// without a parent widget: no task-bar entry of its own, kept above the owner, and answering
// wherever the owner answers (over a modal dialog the owner stands over). Call once the dialog
// has a native window.
void TieTo(QWidget *dialog, QWidget *owner);
// Ties the dialog to the main window.
void TieToMainWindow(QWidget *dialog);

} // namespace DialogPlacement
