// What a message box is asked for and what it answers: a style made of buttons | icon | default
// button, and a numeric result. Plain values, so that code below the windows can ask for a box.
#pragma once
#include <QList>

enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The results of the buttons of a style (style & 7), left to right.
QList<int> MsgBoxButtons(int style);
// The answer a box gives to Esc or its close button: Cancel where there is one, else the only
// button, else No.
int MsgBoxEscapeResult(int style);
