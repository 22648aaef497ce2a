// The window helpers of modCommon: sound, loaded and top-most windows, the address check that
// explains itself in boxes, the desktop opener, Enter as Tab and the sorting of report-view
// lists. The module's window-free helpers come with them.
#pragma once
#include "common/modCommon.h"

#include <QString>
#include <QVariant>
#include <functional>

class QTreeView;
class QTreeWidget;
class QWidget;

namespace modCommon {

bool HasSoundDevice();
void PlayWaveFile(const QString &path);
bool IsFormLoaded(const QString &name);
// Non-zero when the window was put into the top-most band; always 0 when switching off.
int SetTopMostWindow(QWidget *window, bool on);

// The address rules (EmailAddressFaults), each fault explained in a warning box.
bool CheckEmailAddress(const QString &address);

// Opens a file or an address with the desktop. The shell's verb is always "open" here; a
// program named as the file ("notepad.exe") stands for the desktop's own choice, and its
// parameters name the document to open. When nothing can open it, onFailure runs, at once or
// once the desktop's opener has said so (DesktopOpen); false when it ran at once.
bool ShellExecuteFile(const QString &verb, const QVariant &file, const QVariant &parameters,
                      const QVariant &directory, int showMode, const std::function<void()> &onFailure = {});
// Enter (13, or Qt's Key_Return and Key_Enter) sends one Tab key press to the focused widget, so
// the focus moves on as the Tab key moves it; any other code does nothing.
void EnterKeyToTab(int keyCode);

// Sorts a report-view list by the clicked column as the column's sort key says
// ("STRING", "DATE", "NUMBER"), flipping the list's order at every call.
void ListViewSorting(QTreeWidget *list, int column);
// The same for a list over a model of its own, which sorts itself by its columns' sort keys.
void ListViewSorting(QTreeView *list, int column);

} // namespace modCommon
