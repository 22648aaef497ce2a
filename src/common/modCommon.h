// Small helpers that windows of nearly every subsystem call. They keep no state between calls
// and touch neither the archive nor the settings file.
#pragma once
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

// The address rules: CheckEmailAddress explains each fault in a warning box, TestEmailAddress
// only answers.
bool CheckEmailAddress(const QString &address);
bool TestEmailAddress(const QString &address);

// Date texts for bound SQL values: "YYYY-MM-DD", "HH:MM:SS", "YYYY-MM-DD HH:MM:SS", zero-padded.
// A date is a QDate, QDateTime or QTime value (a bare time lies on 1899-12-30, day zero of serial
// date numbers), or a text that reads as a date, a date and time or a time
// in the user's regional settings or in ISO form. An empty text for anything else.
QString FormatSqlDate(const QVariant &value);
QString FormatSqlTime(const QVariant &value);
QString FormatSqlDateTime(const QVariant &value);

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
QString InvertDigits(const QString &text);

// Sort keys of a cell under a column whose sort key is "DATE" (14 digits, YYYYMMDDHHMMSS) or
// "NUMBER" (30 digits, the point, 30 digits; negatives "&" and the digits' nine's complement);
// a cell that is no date or number gives the empty key. IsKeyedSortTag: "DATE" or "NUMBER", in
// any letter case.
bool IsKeyedSortTag(const QString &tag);
QString ListViewSortKey(const QString &text, const QString &tag);

} // namespace modCommon
