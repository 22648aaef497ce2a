// Message and input boxes: a style made of buttons | icon | default button, and a numeric
// answer. The only way the program shows a box.
#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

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
// The answer a box gives to Esc or its close button: Cancel where there is one, else the only
// button, else No.
int MsgBoxEscapeResult(int style);
