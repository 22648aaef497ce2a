/*
 * Shows a parser notice in a box with an OK button only.
 */
#include "mail/pop3/engine/Pop3Notice.h"

#include "platform/BoxSink.h"

void ShowPop3Notice(const QString &text)
{
    ShowBox(text, vbOKOnly);
}
