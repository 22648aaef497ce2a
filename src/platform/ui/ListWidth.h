// Report-view lists whose columns are shares of the list's width. The window's own resize is not
// enough: a window opened maximised gets its size from the window manager after it is shown, and
// its layout sizes the list after the window. So the shares are applied again whenever the list's
// visible width changes, however that came about.
#pragma once
#include <functional>

class QAbstractScrollArea;

// Runs makeColumns now and after every change of the width of the list's viewport.
void FollowListWidth(QAbstractScrollArea *list, std::function<void()> makeColumns);
