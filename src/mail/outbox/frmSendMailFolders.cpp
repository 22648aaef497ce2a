// The outbox's folder commands (new, modify, delete) and the move of messages by dragging them
// from the list onto a folder of the tree.
#include "mail/outbox/frmSendMail.h"

#include "common/ListViewItems.h"
#include "mail/outbox/OutboxStore.h"
#include "mail/outbox/cFolder.h"
#include "mail/outbox/frmFolder.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

const QString kMoving = QStringLiteral("Spostamento elemento in corso ...");

void Status(const QString &text)
{
    if (MainShell())
        MainShell()->SetStatusText(text);
}

bool IsFolderNode(const QTreeWidgetItem *node)
{
    return node && ItemTag(node).toString() == QLatin1String("folder");
}

} // namespace

void frmSendMail::NewFolder()
{
    try {
        if (!SelectedNode())
            return;
        gobjFolder->EditingMode = false;
        Forms::get<frmFolder>()->ShowModal();
    } catch (...) {
        ReportError(QStringLiteral("NewFolder"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmSendMail::OpenFolder()
{
    QTreeWidgetItem *node = SelectedNode();
    if (!IsFolderNode(node))
        return;
    gobjFolder->EditingID = ItemKeyId(node);
    gobjFolder->EditingMode = true;
    Forms::get<frmFolder>()->ShowModal();
}

void frmSendMail::DeleteFolder()
{
    QTreeWidgetItem *node = SelectedNode();
    if (!node)
        return;
    if (!IsFolderNode(node)) {
        MsgBox(QStringLiteral("gestione non prevista"));
        return;
    }
    const qint64 folderId = ItemKeyId(node);
    const int ask = vbYesNo | vbQuestion | vbDefaultButton2;
    const QString title = QStringLiteral("Conferma eliminazione ");
    // The messages of the subfolders go too, so they are counted with the folder's own.
    qint64 messages = 0;
    try {
        messages = gobjFolder->ContentCount(folderId);
    } catch (...) {
        ReportError(QStringLiteral("DeleteFolder"), CurrentErrorDescription(std::current_exception()));
        return;
    }
    if (messages >= 1
        && MsgBox(QStringLiteral("Attenzione: la cartella contiene ") + QString::number(messages)
                      + QStringLiteral(" messaggi che verranno cancellati! Confermi?"),
                  ask, title)
               != vbYes)
        return;
    if (MsgBox(QStringLiteral("La cartella '") + node->text(0) + QStringLiteral("' ")
                   + QStringLiteral("  e tutto il suo contenuto non potrà essere ripristinato. Procedi?"),
               ask, title)
        != vbYes)
        return;
    if (DeleteFolderItem(folderId))
        LoadTreeView();
    else
        MsgBox(QStringLiteral("Impossibile cancellare la cartella"));
}

bool frmSendMail::DeleteFolderItem(qint64 folderId)
{
    try {
        return gobjFolder->DeleteWithContent(folderId) == 1;
    } catch (...) {
        MsgBox(QStringLiteral("Error in DeleteFolderItem: ") + CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

qint32 frmSendMail::ChangeCategory(const QString &strKeys, qint64 FolderID)
{
    try {
        OutboxStore::MoveMessages(ParseIdList(strKeys), FolderID);
    } catch (...) {
        ReportError(QStringLiteral("ChangeCategory"), CurrentErrorDescription(std::current_exception()));
    }
    return 0;
}

void frmSendMail::lvwEmail_OLEStartDrag()
{
    m_dragFlag = true;
    Status(kMoving);
}

void frmSendMail::tvwFolder_OLEDragOver(const QPoint &pos)
{
    if (!m_dragFlag)
        return;
    // The node under the pointer is chosen without refilling the list: the dragged rows stay.
    const QSignalBlocker quiet(tvwFolder);
    QTreeWidgetItem *node = tvwFolder->itemAt(pos);
    if (!node) {
        tvwFolder->clearSelection();
        tvwFolder->setCurrentItem(nullptr);
        return;
    }
    tvwFolder->setCurrentItem(node);
    if (!node->isExpanded())
        node->setExpanded(true);
}

void frmSendMail::tvwFolder_OLEDragDrop()
{
    m_dragFlag = false;
    QTreeWidgetItem *node = SelectedNode();
    if (!node) {
        Status(kMoving);
        return;
    }
    const QList<qint64> ids = SelectedMessageIds();
    if (ids.isEmpty())
        return;
    if (!IsFolderNode(node)) {
        Status(kMoving);
        return;
    }
    QString keys;
    for (qint64 id : ids)
        keys += QStringLiteral(", ") + QString::number(id);
    ChangeCategory(keys.mid(1), ItemKeyId(node));
    tvwFolder_NodeClick(node);
}

void frmSendMail::lvwEmail_OLECompleteDrag()
{
    if (!SelectedNode())
        Status(QStringLiteral("Quorvanta"));
    else
        Status(QStringLiteral("Quorvanta -  items: ") + QString::number(lvwEmail->topLevelItemCount()));
}
