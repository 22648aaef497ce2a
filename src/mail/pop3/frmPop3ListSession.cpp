// The POP3 dialogue of the mailbox window.
#include "mail/pop3/frmPop3List.h"

void frmPop3List::SessionInit()
{
}

void frmPop3List::Connect()
{
}

void frmPop3List::Disconnect()
{
}

void frmPop3List::Abort()
{
}

void frmPop3List::RemoteDownloadSelected()
{
}

void frmPop3List::RemoteDeleteSelected()
{
}

void frmPop3List::RemoteDeleteChecked()
{
}

QString frmPop3List::Get_After_Seperator(const QString &, qint32, const QString &) const
{
    return QString();
}
