// The outbox's folder commands: new, modify, delete.
#include "mail/outbox/frmSendMail.h"

#include "common/ui/ListViewItems.h"
#include "mail/outbox/cFolder.h"
#include "mail/outbox/frmFolder.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"

#include <QTreeWidget>

namespace {

// True only for a non-null node tagged "folder"; the root (tag "root") fails it, so folder
// commands leave the root alone.
bool IsFolderNode(const QTreeWidgetItem *node)
{
    return node && ItemTag(node).toString() == QLatin1String("folder");
}

} // namespace

// Any selected node, the root included, allows a new folder; gobjFolder's EditingMode is cleared
// before the modal frmFolder opens, since frmFolder is shared with OpenFolder, which sets it.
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
    // Only a folder node opens: a selected root or no selection returns silently. EditingID is set
    // before EditingMode and before the modal dialog opens.
    QTreeWidgetItem *node = SelectedNode();
    if (!IsFolderNode(node))
        return;
    gobjFolder->EditingID = ItemKeyId(node);
    gobjFolder->EditingMode = true;
    Forms::get<frmFolder>()->ShowModal();
}

// Two confirmations, both with No as the default button; the first is asked only when the folder
// holds at least one message, and any answer but vbYes stops. On success the whole tree is
// reloaded through LoadTreeView.
void frmSendMail::DeleteFolder()
{
    QTreeWidgetItem *node = SelectedNode();
    if (!node)
        return;
    // Reached when the root is selected: it is refused with a message instead of being deleted.
    if (!IsFolderNode(node)) {
        MsgBox(QStringLiteral("gestione non prevista"));
        return;
    }
    const qint64 folderId = ItemKeyId(node);
    const int ask = vbYesNo | vbQuestion | vbDefaultButton2;
    const QString title = QStringLiteral("Conferma eliminazione ");
    // The messages of the subfolders go too, so they are counted with the folder's own.
    qint64 messages = 0;
    // A failed count is reported and nothing is deleted.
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

// Success only when DeleteWithContent answers exactly 1; any other answer, or an exception (shown
// in a message box here), gives false.
bool frmSendMail::DeleteFolderItem(qint64 folderId)
{
    try {
        return gobjFolder->DeleteWithContent(folderId) == 1;
    } catch (...) {
        MsgBox(QStringLiteral("Error in DeleteFolderItem: ") + CurrentErrorDescription(std::current_exception()));
        return false;
    }
}
