/*
 * Shows the text in a message box with a single OK button.
 */
#include "mail/pop3/Pop3Notice.h"

#include "platform/MsgBox.h"

void ShowPop3Notice(const QString &text)
{
    MsgBox(text, vbOKOnly);
}
