// Which window a message or input box belongs to. A box without a parent, or under a window
// that stays on top, opens hidden behind the program's own windows and the program looks frozen.
#pragma once

class QWidget;

// The window that asks when it is shown; else the active modal window; else the active window;
// else the top-most visible window (one that stays on top first).
QWidget *BoxOwner(QWidget *asking = nullptr);

// True when a box over this owner must stay on top too: the owner stays on top, or another
// shown window of the program does and could cover the box.
bool BoxStaysOnTop(const QWidget *owner);
