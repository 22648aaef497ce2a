// The tabs "Storico e-mail" and "Attività" of the contact card: the messages sent to the
// contact, the tasks linked to it, and the task picker from which a task is linked.
#include "contacts/ui/frmContact.h"

#include "common/DateText.h"
#include "common/ui/ListViewItems.h"
#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/UiHelpers.h"
#include "shell/SectionLinks.h"

#include <QLocale>
#include <QPointer>
#include <QTreeWidget>

namespace {

// Formats a stored date in the current locale's long date format; when DateText::FromValue cannot
// read the value, the cell shows the value's own text, so a bad date is still visible.
QString LongDate(const QVariant &stored)
{
    const std::optional<QDateTime> moment = DateText::FromValue(stored);
    return moment ? QLocale().toString(moment->date(), QLocale::LongFormat) : stored.toString();
}

} // namespace

void frmContact::MakeLvwColumnsEmails()
{
    // There are three columns, and each header cell carries a sort tag under SortTagRole: the
    // subject and folder sort as text and the send date sorts as a date.
    lvwEmail->setColumnCount(3);
    lvwEmail->setHeaderLabels({QStringLiteral("Oggetto"), QStringLiteral("Cartella"), QStringLiteral("Data invio")});
    const char *tags[] = {"STRING", "STRING", "DATE"};
    for (int c = 0; c < 3; ++c)
        lvwEmail->headerItem()->setData(c, SortTagRole, QString::fromLatin1(tags[c]));
    // The shares 40, 30 and 30 add up to 100 and split the list's width among the three columns.
    SetColumnShares(lvwEmail, {40, 30, 30});
}

void frmContact::MakeLvwContentsEmails()
{
    // The list is cleared first, so each call rebuilds it from the archive instead of appending to
    // it.
    lvwEmail->clear();
    try {
        ArchiveConnection cn;
        // A message whose folder is gone is still listed; a history row whose message is gone is not.
        ArchiveQuery q(cn,
                       QStringLiteral("SELECT tab_eMail.eMailID, tab_eMail.subject, tab_emailFolder.name AS folderName, "
                                      "tab_eMailContact.eMailContactID, tab_eMailContact.dateSend, tab_eMailContact.eMailRecipient "
                                      "FROM tab_eMail INNER JOIN tab_eMailContact ON tab_eMail.eMailID = tab_eMailContact.eMailID "
                                      "LEFT JOIN tab_emailFolder ON tab_emailFolder.eMailFolderID = tab_eMail.eMailFolderID "
                                      "WHERE tab_eMailContact.contactID = ?"),
                       {qint64(m_contactId)});
        // Column 0 holds the subject, column 1 the folder name and column 2 the send date. A
        // message with no folder gets an empty second cell.
        while (q.next()) {
            auto *item = new ListViewItem(lvwEmail, {q.value(1).toString(), q.value(2).toString(),
                                                     DateText::GeneralFromStored(q.value(4))});
            // The key is the history row's id plus a suffix; for example, eMailContactID 17 gives
            // "17 emailContactID". Column 0's tag keeps the message's eMailID.
            SetItemKey(item, QString::number(q.value(3).toLongLong()) + QStringLiteral(" emailContactID"));
            SetItemTag(item, 0, q.value(0).toLongLong());
        }
    } catch (...) {
        // Rows added before the failure stay in the list.
        ReportError(QStringLiteral("MakeLvwContentsEmails"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmContact::OpenEmail()
{
    try {
        const QTreeWidgetItem *row = lvwEmail->currentItem();
        // The method does nothing when no row is current, when the current row is not selected, or
        // when its key gives no id above zero.
        if (!row || !row->isSelected() || ItemKeyId(row) <= 0)
            return;
        Links()->OpenStoredEmail(row->text(1).toLongLong(), ItemTag(row).toLongLong());
    } catch (...) {
        ReportError(QStringLiteral("OpenEmail"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmContact::MakeLvwColumnsTask()
{
    lvwTask->setColumnCount(4);
    lvwTask->setHeaderLabels({QStringLiteral("Oggetto"), QStringLiteral("Data inizio"), QStringLiteral("Data fine"),
                              QStringLiteral("%")});
    // The widths are in twips and are converted to pixels for each of the four columns.
    const int widths[] = {3000, 2100, 2100, 700};
    for (int c = 0; c < 4; ++c)
        lvwTask->setColumnWidth(c, TwipsToPixels(widths[c]));
}

void frmContact::MakeLvwContentsTask()
{
    // DoEvents runs inside the loop and can close the card, so the form and the list are held
    // through QPointer, which becomes null when the object is deleted.
    QPointer<frmContact> self(this);
    QPointer<QTreeWidget> list(lvwTask);
    list->clear();
    DrawingLock lock(list);
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn,
                       QStringLiteral("SELECT tab_contact.contactID, tab_task.taskID, tab_task.name, tab_task.startDate, "
                                      "tab_task.endDate, tab_task.percentComplete, tab_contactTask.done "
                                      "FROM tab_task INNER JOIN (tab_contact INNER JOIN tab_contactTask "
                                      "ON tab_contact.contactID = tab_contactTask.contactID) "
                                      "ON tab_task.taskID = tab_contactTask.taskID WHERE tab_contact.contactID = ?"),
                       {qint64(m_contactId)});
        while (q.next()) {
            auto *item = new QTreeWidgetItem(list);
            SetItemKey(item, QString::number(q.value(1).toLongLong()) + QStringLiteral(" ItemID"));
            // Each null field leaves its cell empty, and the other cells of the row are still
            // filled.
            if (!q.isNull(2))
                item->setText(0, q.value(2).toString());
            if (!q.isNull(3))
                item->setText(1, LongDate(q.value(3)));
            if (!q.isNull(4))
                item->setText(2, LongDate(q.value(4)));
            if (!q.isNull(5))
                item->setText(3, QString::number(q.value(5).toLongLong()));
            // A link that is not done, whether its flag is null or 0, turns all four cells red.
            // The help text under the list on this tab explains this colour.
            if (q.isNull(6) || q.value(6).toLongLong() == 0) {
                for (int c = 0; c < 4; ++c)
                    item->setForeground(c, QColor(255, 0, 0));
            }
            // Events are processed after each row, so a long list does not freeze the window. This
            // is also why the check below is needed.
            DoEvents();
            // The card may have been closed while events ran.
            if (!self || !list || self->isUnloading())
                return;
        }
    } catch (...) {
        // The description is read at the start of the handler. The lock is then released, and the
        // error is reported only while the card still exists and is not unloading.
        const QString description = CurrentErrorDescription(std::current_exception());
        lock.release();
        if (self && !self->isUnloading())
            ReportError(QStringLiteral("MakeLvwContents"), description);
    }
}
