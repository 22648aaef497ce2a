// Small helpers that windows of nearly every subsystem call. They keep no state between calls
// and touch neither the archive nor the settings file.
#pragma once
#include <QString>
#include <QVariant>

class QTreeWidget;
class QWidget;

namespace modCommon {

bool HasSoundDevice();
void PlayWaveFile(const QString &path);
bool IsFormLoaded(const QString &name);
int SetTopMostWindow(QWidget *window, bool on);

bool CheckEmailAddress(const QString &address);
bool TestEmailAddress(const QString &address);

// Date texts for bound SQL values: "YYYY-MM-DD", "HH:MM:SS", "YYYY-MM-DD HH:MM:SS", zero-padded.
// An empty text when the value is not a date.
QString FormatSqlDate(const QVariant &value);
QString FormatSqlTime(const QVariant &value);
QString FormatSqlDateTime(const QVariant &value);

void ShellExecuteFile(const QString &verb, const QVariant &file, const QVariant &parameters,
                      const QVariant &directory, int showMode);
void EnterKeyToTab(int keyCode);

// Sorts a report-view list by the clicked column as the column's sort key says
// ("STRING", "DATE", "NUMBER"), flipping the list's order at every call.
void ListViewSorting(QTreeWidget *list, int column);
QString InvertDigits(const QString &text);

} // namespace modCommon
