// The composer's way to the windows that pick senders and recipients, list a message's
// recipients and show the last send log.
#pragma once

class QWidget;
class frmEmail;

namespace ComposerWindows {

void ShowRecipientsPicker(frmEmail *composer);
void ShowSenderPicker(frmEmail *composer);
void ShowRecipientHistory(frmEmail *composer);
void ShowSendLog(QWidget *owner);

} // namespace ComposerWindows
