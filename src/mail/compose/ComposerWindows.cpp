#include "mail/compose/ComposerWindows.h"

#include "mail/compose/frmEmail.h"
#include "mail/compose/frmEmailContact.h"
#include "mail/compose/frmEmailRecipients.h"
#include "mail/compose/frmLog.h"
#include "mail/compose/frmSenderList.h"

#include <QLineEdit>

namespace ComposerWindows {

// The pickers write into the one open composer, which they find by its name.
void ShowRecipientsPicker(frmEmail *composer)
{
    Q_UNUSED(composer);
    frmEmailRecipients::Open();
}

void ShowSenderPicker(frmEmail *composer)
{
    Q_UNUSED(composer);
    frmSenderList::Open();
}

void ShowRecipientHistory(frmEmail *composer)
{
    frmEmailContact::ShowFor(composer->lngEmailID, composer->txtSubject->text());
}

void ShowSendLog(QWidget *owner)
{
    Q_UNUSED(owner);
    frmLog::Open();
}

} // namespace ComposerWindows
