/*
 * Opens the composer by setting the shared view filter's editing mode and the composer's folder
 * and message IDs before showing it. RefuseWhileOpen lets callers keep to one composer at a time.
 * SetTo fills the To box of an open composer without marking it modified.
 */
#include "mail/compose/ComposerOpener.h"

#include "common/ui/modCommonWindows.h"
#include "contacts/store/cViewFilter.h"
#include "mail/compose/frmEmail.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"

#include <QLineEdit>

namespace ComposerOpener {

namespace {
void Open(bool stored, qint64 folderId, qint64 emailId)
{
    // Set before the composer is fetched, so the value is in place when the composer loads.
    gobjViewFilter->EditingModeEmail = stored;
    // The callback writes the folder and message IDs before Show.
    Forms::get<frmEmail>([&](frmEmail &composer) {
        composer.lngFolderID = folderId;
        composer.lngEmailID = emailId;
    })->Show();
}
} // namespace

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

bool RefuseWhileOpen(bool restore)
{
    // With no composer open, the caller may go ahead.
    if (!IsOpen())
        return false;
    MsgBox(QStringLiteral("Una finestra di dialogo è già aperta."), vbInformation);
    Activate(restore);
    return true;
}

void OpenNew(qint64 folderId)
{
    // Message ID 0 with editing mode off means a new, empty message.
    Open(false, folderId, 0);
}

void OpenStored(qint64 folderId, qint64 emailId)
{
    Open(true, folderId, emailId);
}

void SetTo(const QString &to)
{
    if (auto *composer = qobject_cast<frmEmail *>(Forms::find(WindowName))) {
        // Part of opening the message for the chosen contacts, not an edit to ask about.
        const bool modified = composer->IsModified;
        composer->txtTo->setText(to);
        composer->IsModified = modified;
    }
}

} // namespace ComposerOpener
