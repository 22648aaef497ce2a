#include "mail/compose/ComposerWindows.h"

#include "mail/compose/frmEmail.h"

namespace ComposerWindows {

void ShowRecipientsPicker(frmEmail *composer)
{
    Q_UNUSED(composer);
}

void ShowSenderPicker(frmEmail *composer)
{
    Q_UNUSED(composer);
}

void ShowRecipientHistory(frmEmail *composer)
{
    Q_UNUSED(composer);
}

void ShowSendLog(QWidget *owner)
{
    Q_UNUSED(owner);
}

} // namespace ComposerWindows
