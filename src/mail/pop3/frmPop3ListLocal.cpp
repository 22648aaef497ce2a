// The local store of received messages and its folder tree, in the mailbox window.
#include "mail/pop3/frmPop3List.h"

void frmPop3List::LocalInit()
{
}

void frmPop3List::MakeLvwLocalColumns()
{
}

void frmPop3List::MakeLvwLocalContents(qint64)
{
}

void frmPop3List::LoadTreeView()
{
}

void frmPop3List::OutputChildren(qint64, QTreeWidgetItem *)
{
}

void frmPop3List::tvwPop3_NodeClick(QTreeWidgetItem *)
{
}

void frmPop3List::tvwPop3_MouseUp(Qt::MouseButton, const QPoint &)
{
}

void frmPop3List::tvwPop3_KeyDown(int)
{
}

void frmPop3List::NewFolder()
{
}

void frmPop3List::ModifyFolder()
{
}

void frmPop3List::DeleteFolder()
{
}

void frmPop3List::LocalEmailDelete()
{
}

void frmPop3List::LocalEmailPaste()
{
}

qint64 frmPop3List::SaveToDisk(qint64, const QString &)
{
    return 0;
}

qint32 frmPop3List::DeleteFromDisk(const QString &)
{
    return 0;
}

qint32 frmPop3List::ChangeCategory(const QString &, qint64)
{
    return 0;
}

void frmPop3List::lvwLocal_OLEStartDrag()
{
}

void frmPop3List::tvwPop3_OLEDragOver(const QPoint &)
{
}

void frmPop3List::tvwPop3_OLEDragDrop()
{
}
