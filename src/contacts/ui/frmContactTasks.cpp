// The contact card's task links: tie the task picked in the folder tree to the contact, untie
// the selected ones, open one in the task card.
#include "contacts/ui/frmContact.h"

#include "common/ui/ListViewItems.h"
#include "common/modCommon.h"
#include "contacts/store/cViewFilter.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "shell/SectionLinks.h"

#include <QTreeWidget>

// Looks for the same contact and task pair first, so a task is never linked twice. A new link
// starts with done set to 0. Both a duplicate and an exception return false.
bool frmContact::AddTaskToContact(qint64 contactId, qint64 taskId)
{
    try {
        ArchiveConnection cn;
        ArchiveQuery existing(cn, QStringLiteral("SELECT contactTaskID FROM tab_contactTask WHERE contactID = ? AND TaskID = ?"),
                              {contactId, taskId});
        if (existing.next()) {
            MsgBox(QStringLiteral("Attenzione: un'associazione è già presente"));
            return false;
        }
        ArchiveExec(cn, QStringLiteral("INSERT INTO tab_contactTask (contactID, TaskID, done) VALUES (?, ?, 0)"),
                    {contactId, taskId});
        return true;
    } catch (...) {
        ReportError(QStringLiteral("AddTaskToContact"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

void frmContact::cmdtaskAdd_Click()
{
    // Without a stored contact a link could never show (the list joins the contact).
    if (m_contactId == 0)
        return;
    const QTreeWidgetItem *picked = lvwTask2->currentItem();
    // Only the current row of lvwTask2 is linked, and only while it is selected.
    if (!picked || !picked->isSelected()) {
        MsgBox(QStringLiteral("Nessuna attività selezionata"), vbExclamation);
        return;
    }
    if (MsgBox(QStringLiteral("Vuoi associare al contatto l'attività selezionata? "), vbYesNo | vbQuestion | vbDefaultButton2,
               QStringLiteral("Conferma associazione "))
        != vbYes)
        return;
    WaitCursor wait;
    if (AddTaskToContact(m_contactId, ItemKeyId(picked))) {
        MakeLvwContentsTask();
    } else {
        // The wait cursor is let go before the error box, so the message is not shown under it.
        wait.release();
        MsgBox(QStringLiteral("Impossibile completare l'operazione!"), vbCritical);
    }
}

void frmContact::cmdTaskDelete_Click()
{
    try {
        QList<qint64> ids;
        // The keys of the selected lvwTask rows are used as task ids.
        for (int i = 0; i < lvwTask->topLevelItemCount(); ++i) {
            if (lvwTask->topLevelItem(i)->isSelected())
                ids << ItemKeyId(lvwTask->topLevelItem(i));
        }
        // Nothing is asked when no row is selected or the contact is not stored.
        if (ids.isEmpty() || m_contactId == 0)
            return;
        if (MsgBox(QStringLiteral("Confermi la rimozione dell'associazione tra le attività selezionate ed il contatto? "),
                   vbYesNo | vbQuestion | vbDefaultButton1, QStringLiteral("Associazione attività"))
            != vbYes)
            return;
        {
            ArchiveConnection cn;
            // The contactID condition limits the delete to this contact, so the same tasks stay
            // linked to other contacts.
            ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactTask WHERE taskID ") + IdListIn()
                                + QStringLiteral(" AND contactID = ?"),
                        {IdListValue(ids), qint64(m_contactId)});
        }
        // The connection's block has ended before the list is rebuilt.
        MakeLvwContentsTask();
    } catch (...) {
        ReportError(QStringLiteral("cmdTaskDelete"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmContact::TaskOpen()
{
    try {
        const QTreeWidgetItem *row = lvwTask->currentItem();
        if (!row || !row->isSelected())
            return;
        // The key is narrowed to 32 bits for OpenTask.
        Links()->OpenTask(static_cast<qint32>(ItemKeyId(row)));
    } catch (...) {
        ReportError(QStringLiteral("TaskOpen"), CurrentErrorDescription(std::current_exception()));
    }
}
