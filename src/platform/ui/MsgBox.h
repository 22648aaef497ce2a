// Message and input boxes: a style made of buttons | icon | default button, and a numeric
// answer. The only way the program shows a box.
#pragma once
#include "platform/MsgBoxStyle.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// One box as the program asked for it; tests read these.
struct MsgBoxCall {
    QString text;      // raw text as passed, line ends untouched
    QString title;     // title shown ("Quorvanta" when none was given)
    int buttons = 0;   // style & 7
    int icon = 0;      // style & 0x70
    int defaultButton = 1;   // 1, 2 or 3
    QPointer<QWidget> parent;   // the window the box stands over (BoxOwner)
    bool stayOnTop = false;     // the box stays on top, over a window that does
};

// `owner` is the window that asks; without it the box goes over the active modal window, the
// active window or the top-most shown one.
int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = QString(), QWidget *owner = nullptr);

// Returns the typed text, or the empty text when the user cancels.
QString InputBox(const QString &prompt, const QString &title = QString(), const QString &defaultText = QString(),
                 QWidget *owner = nullptr);

struct InputBoxCall {
    QString prompt;
    QString title;
    QString defaultText;
    QPointer<QWidget> parent;
    bool stayOnTop = false;
};

// Tests replace the real boxes: a hook answers instead of a window. Empty functions restore them.
void SetMsgBoxHook(std::function<int(const MsgBoxCall &)> hook);
void SetInputBoxHook(std::function<QString(const InputBoxCall &)> hook);

// The text as a box shows it: CR LF and a lone CR become line breaks.
QString MsgBoxDisplayText(const QString &text);

// Routes ShowBox (platform/BoxSink.h) to MsgBox; every windowed program calls it at start.
void InstallMsgBoxSink();
