// Every window of the program, opened as its command or its opener opens it (modal windows are
// shown modeless, so that a test can look at them), on a main window with a small archive.
#pragma once
#include <QString>
#include <QStringList>

class QWidget;
struct MainWindowFixture;

namespace WindowOpeners {

// The names of the windows, in the order of the menus and sections.
QStringList Names();
// Seeds the archive with what the windows show (a contact, a reminder, a message...).
void Seed();
// Opens the window and answers it; null when it did not open.
QWidget *Open(MainWindowFixture &fx, const QString &name);

} // namespace WindowOpeners
