// Where code below the windows sends a message box: ShowBox hands it to the sink that the
// program installs (the windowed program shows it with MsgBox) and returns the answer.
#pragma once
#include "platform/MsgBoxStyle.h"

#include <QString>
#include <functional>

using BoxSinkFunction = std::function<int(const QString &text, int style, const QString &title)>;

int ShowBox(const QString &text, int style = vbOKOnly, const QString &title = QString());

// Installs a sink and answers the one it replaces (empty for the default). An empty function
// restores the default: without a window system it logs the box and answers as Esc would; in a
// windowed program it stops the program, which would otherwise lose the box unseen.
BoxSinkFunction SetBoxSink(BoxSinkFunction sink);
