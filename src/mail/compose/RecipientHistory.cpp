/*
 * Reads the send-history rows of one message by its bound eMailID and maps the four columns, by
 * position, into Row values.
 */
#include "mail/compose/RecipientHistory.h"

#include "platform/ArchiveQuery.h"

QList<RecipientHistory::Row> RecipientHistory::Rows(qint64 eMailID)
{
    QList<Row> rows;
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT eMailContactID, contactID, eMailRecipient, dateSend FROM tab_eMailContact "
                                  "WHERE eMailID = ?"),
                   {eMailID});
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3)});
    return rows;
}
