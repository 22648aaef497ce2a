/*
 * Lists the send-history rows recorded for one recipient address, each joined to its message and
 * that message's folder, and deletes chosen history rows by their ids.
 */
#include "mail/compose/SendHistory.h"

#include "platform/ArchiveQuery.h"
#include "platform/IdList.h"

QList<SendHistory::Row> SendHistory::Rows(const QString &address)
{
    QList<Row> rows;
    ArchiveConnection cn;
    // The recipient column compares without regard to case (COLLATE NOCASE).
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT tab_eMail.eMailID, tab_eMail.subject, tab_emailFolder.name AS folderName, "
                                  "tab_eMail.creationDate, tab_eMail.lastModified, tab_eMailContact.eMailContactID, "
                                  "tab_eMailContact.dateSend "
                                  "FROM (tab_eMail INNER JOIN tab_eMailContact ON tab_eMail.eMailID = tab_eMailContact.eMailID) "
                                  "LEFT JOIN tab_emailFolder ON tab_emailFolder.eMailFolderID = tab_eMail.eMailFolderID "
                                  "WHERE tab_eMailContact.eMailRecipient = ?"),
                   {address});
    while (q.next()) {
        // Indexes follow the SELECT list: 5 is the history row id, 0 the message id and 6 the send
        // date. The three dates stay QVariants, so a null stays null.
        rows.append({q.value(5).toLongLong(), q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3), q.value(4), q.value(6)});
    }
    return rows;
}

void SendHistory::Delete(const QList<qint64> &eMailContactIds)
{
    // An empty list opens no connection and runs no statement.
    if (eMailContactIds.isEmpty())
        return;
    ArchiveConnection cn;
    // The whole id list is bound as the single value after the IdListIn() fragment.
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_eMailContact WHERE eMailContactID ") + IdListIn(),
                {IdListValue(eMailContactIds)});
}
