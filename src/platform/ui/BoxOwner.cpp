/*
 * Picks the window a message box should stand over and whether the box must stay on top. The
 * choice goes in order: the asking widget's window, the active modal, the active window, and last
 * TopMostVisible, which prefers a window that stays on top. Only shown, unminimized windows of
 * ordinary, dialog or tool type pass CanOwn.
 */
#include "platform/ui/BoxOwner.h"

#include <QApplication>
#include <QHash>
#include <QWindow>
#include <QWidget>
#include <algorithm>

namespace {

bool StaysOnTop(const QWidget *window)
{
    return window && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// A shown window a box can stand over: not a menu, tooltip or other transient pop-up.
bool CanOwn(const QWidget *window)
{
    if (!window || !window->isVisible() || window->isMinimized())
        return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

QWidget *TopMostVisible()
{
    // topLevelWindows lists QWindow handles; this map leads each one back to its widget, keeping
    // only windows that CanOwn accepts.
    QHash<const QWindow *, QWidget *> widgetOf;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (CanOwn(window) && window->windowHandle())
            widgetOf.insert(window->windowHandle(), window);
    }
    QWidget *onTop = nullptr;
    QWidget *any = nullptr;
    // In the order the windows were first shown: one shown later lies above the earlier ones.
    for (const QWindow *handle : QGuiApplication::topLevelWindows()) {
        QWidget *window = widgetOf.value(handle);
        if (!window)
            continue;
        // Later entries overwrite earlier ones, so each variable ends as the last such window in
        // the list, the one lying highest.
        if (StaysOnTop(window))
            onTop = window;
        else
            any = window;
    }
    return onTop ? onTop : any;
}

} // namespace

QWidget *BoxOwner(QWidget *asking)
{
    if (asking && CanOwn(asking->window()))
        return asking->window();
    if (QWidget *modal = QApplication::activeModalWidget(); CanOwn(modal))
        return modal;
    if (QWidget *active = QApplication::activeWindow(); CanOwn(active))
        return active;
    return TopMostVisible();
}

bool BoxStaysOnTop(const QWidget *owner)
{
    if (StaysOnTop(owner))
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    // A shown stay-on-top window anywhere in the program could cover a normal box, even when its
    // owner is ordinary.
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *w) { return CanOwn(w) && StaysOnTop(w); });
}
