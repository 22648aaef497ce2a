#include "mail/outbox/ComposerHandOver.h"

#include "common/modCommon.h"
#include "platform/Forms.h"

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
    // The composer window is not part of the program yet: the hand-over stays for it.
}

void Reset()
{
    lngEmailID = 0;
    lngFolderID = 0;
    txtTo.clear();
}

} // namespace ComposerHandOver
