#include "mail/pop3/frmPop3List.h"

#include "mail/pop3/RemoteRows.h"

#include <QTreeWidget>

void frmPop3List::MakeLvwRemoteColumns() {}
qint64 frmPop3List::ComputeRemoteMessageSize() { return 0; }
void frmPop3List::lvwRemote_ColumnClick(int) {}
void frmPop3List::lvwRemote_MouseUp(Qt::MouseButton, const QPoint &pos)
{
    sngMouseX = pos.x();
    sngMouseY = pos.y();
}
void frmPop3List::lvwRemote_DblClick() {}
void frmPop3List::RemoteEmailDetail() {}
void frmPop3List::RemoteCheckSelected() {}
void frmPop3List::RemoteDeCheckSelected() {}
void frmPop3List::RemoteEmailCopy() {}
void frmPop3List::RemoteEmailCut() {}
void frmPop3List::NewContactFromSender() {}
void frmPop3List::Pop3RemoteFilter() {}
void frmPop3List::PopUp(const char *) {}
