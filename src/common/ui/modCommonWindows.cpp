/*
 * Gives the window helpers of modCommon their bodies over the platform's sound, form, message-box
 * and desktop layers. Only the top-most switch, the address check, the file opener and the Enter
 * key add logic of their own, and no function keeps state between calls.
 */
#include "common/ui/modCommonWindows.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Sound.h"
#include "platform/ui/UiHelpers.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStringList>

bool modCommon::HasSoundDevice()
{
    return Sound::HasOutputDevice();
}

void modCommon::PlayWaveFile(const QString &path)
{
    Sound::PlayWave(path);
}

bool modCommon::IsFormLoaded(const QString &name)
{
    return Forms::isLoaded(name);
}

int modCommon::SetTopMostWindow(QWidget *window, bool on)
{
    SetWindowTopMost(window, on);
    // Switching off returns 0 without checking. Switching on reads the window's flags back, so a
    // null or child widget gives 0 even though the request was passed on.
    if (!on)
        return 0;
    return window && window->isWindow() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? 1 : 0;
}

bool modCommon::CheckEmailAddress(const QString &address)
{
    const QStringList faults = EmailAddressFaults(address);
    for (const QString &fault : faults)
        MsgBox(fault, vbOKOnly | vbExclamation, QStringLiteral("Quorvanta"));
    return faults.isEmpty();
}

bool modCommon::ShellExecuteFile(const QString &verb, const QVariant &file, const QVariant &parameters,
                                 const QVariant &directory, int showMode, const std::function<void()> &onFailure)
{
    Q_UNUSED(verb)
    Q_UNUSED(showMode)
    QString target = file.toString();
    const QString arguments = parameters.toString().trimmed();
    // A program file is never run: the document it was to open goes to the desktop instead.
    if (QFileInfo(target).suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0) {
        if (arguments.isEmpty()) {
            if (onFailure)
                onFailure();
            return false;
        }
        target = arguments;
    }
    return DesktopOpen(target, directory.toString(), onFailure);
}

void modCommon::EnterKeyToTab(int keyCode)
{
    if (keyCode != 13 && keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter)
        return;
    QWidget *target = QApplication::focusWidget();
    // Falls back to the active window when nothing has the focus; with neither, no key is sent.
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}
