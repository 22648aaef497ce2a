// What a section may ask of the main window: its command bar, its progress bar, its status text,
// enabling it, and the widget to place dialogs on. The main window implements it; sections reach
// it through MainShell() and never include the main window itself.
#pragma once

class CommandBar;
class ProgressBar;
class QString;
class QWidget;

class ShellWindow
{
public:
    virtual ~ShellWindow() = default;

    // The one command bar: bands, pop-up menus, tools and the status band.
    virtual CommandBar *ActiveBar21() const = 0;
    virtual ProgressBar *ProgressMain() const = 0;
    // Writes a text into the status band and shows it at once.
    virtual void SetStatusText(const QString &text) = 0;
    // A section view's own status text: written now, and written again whenever that view
    // becomes the active child window, so that no view shows what another one said.
    virtual void SetSectionStatusText(QWidget *section, const QString &text) = 0;
    virtual void SetMainEnabled(bool enabled) = 0;
    // The owner for centring dialogs and tying them to the main window.
    virtual QWidget *MainWidget() = 0;
};
