/*
 * Holds the hand-over values as namespace globals that stay set until they are overwritten or
 * Reset is called. It reaches the composer through the form registry by its window name.
 */
#include "mail/compose/ComposerHandOver.h"

#include "common/modCommon.h"
#include "mail/compose/frmEmail.h"
#include "platform/ui/Forms.h"

#include <QLineEdit>

namespace ComposerHandOver {

qint64 lngEmailID = 0;
qint64 lngFolderID = 0;
QString txtTo;

bool IsOpen()
{
    return modCommon::IsFormLoaded(WindowName);
}

void Activate(bool restore)
{
    Form *composer = Forms::find(WindowName);
    if (!composer)
        return;
    if (restore)
        composer->setWindowState(composer->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    composer->Show();
    composer->activateWindow();
}

void Show()
{
    Forms::get<frmEmail>()->Show();
}

void SetTo(const QString &to)
{
    // Stored even when no composer is open, so a composer loaded later can still read it.
    txtTo = to;
    if (auto *composer = qobject_cast<frmEmail *>(Forms::find(WindowName))) {
        // Part of opening the message for the chosen contacts, not an edit to ask about.
        const bool modified = composer->IsModified;
        composer->txtTo->setText(to);
        composer->IsModified = modified;
    }
}

void Reset()
{
    lngEmailID = 0;
    lngFolderID = 0;
    txtTo.clear();
}

} // namespace ComposerHandOver
