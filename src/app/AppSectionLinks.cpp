#include "app/AppSectionLinks.h"

#include "mail/compose/ComposerOpener.h"
#include "mail/outbox/frmSendMail.h"
#include "platform/ui/Forms.h"
#include "sales/cSale.h"
#include "sales/frmContactSale.h"
#include "tasks/frmTask.h"

void AppSectionLinks::OpenStoredEmail(qint64 folderId, qint64 emailId)
{
    if (!ComposerOpener::RefuseWhileOpen(true))
        ComposerOpener::OpenStored(folderId, emailId);
}

void AppSectionLinks::NewEmailTo(const std::function<QString()> &addresses)
{
    // The outbox opens the composer for a new message in its chosen folder, or leaves an open
    // composer as it is; either way the addresses replace the composer's To text.
    if (Forms::get<frmSendMail>()->NewEmail())
        ComposerOpener::SetTo(addresses());
}

void AppSectionLinks::NewContactSale()
{
    gobjSale->EditingMode = false;
    Forms::get<frmContactSale>()->Show();
}

void AppSectionLinks::EditContactSale(qint64 saleId)
{
    // Whatever an open sale card holds unsaved is dropped.
    if (Form *open = Forms::find(QStringLiteral("frmContactSale")))
        open->Unload();
    gobjSale->EditingMode = true;
    gobjSale->EditingID = saleId;
    Forms::get<frmContactSale>()->Show();
}

void AppSectionLinks::OpenTask(qint32 taskId)
{
    frmTask::OpenTask(taskId);
}

void AppSectionLinks::RefreshOutbox()
{
    frmSendMail *outbox = Forms::get<frmSendMail>();
    if (QTreeWidgetItem *node = outbox->SelectedNode())
        outbox->tvwFolder_NodeClick(node);
}
