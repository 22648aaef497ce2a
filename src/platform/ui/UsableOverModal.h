// A window that stays usable while another window of the program is modal: the reminder pop-ups,
// which must be answerable when they show, whatever dialog (Opzioni, a card, a question) is open.
// Qt lets input through to a window that a modal window counts among its transient children, so
// each time a modal window would block it, the window becomes that modal window's transient child.
// Its own boxes, which stand over it, still block it. A window already shown under a modal window
// becomes usable at the call.
#pragma once

class QWidget;

void KeepUsableOverModal(QWidget *window);

// Whether a modal window of the program blocks the top-level window: Qt then hands the focus on
// to the modal window as soon as the window system gives it.
bool BlockedByModal(const QWidget *window);
