/*
 * Inserts one send-history row per sent recipient entry of a message, all in one transaction and
 * stamped with the same formatted moment; any failure is reported and turned into false.
 */
#include "mail/compose/SaveList.h"

#include "common/modCommon.h"
#include "mail/compose/RecipientEntry.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"

bool SaveList(qint64 emailId, const QStringList &sent, const QDateTime &moment)
{
    try {
        // An empty list succeeds at once, without opening a connection.
        if (sent.isEmpty())
            return true;
        ArchiveConnection cn;
        ArchiveTransaction tx(cn);
        QSqlQuery insert(cn.db());
        if (!insert.prepare(QStringLiteral(" INSERT INTO tab_eMailContact (eMailID, contactID, eMailRecipient, dateSend) "
                                           " VALUES ( ?, ?, ?, ? ) ")))
            throw ArchiveError(insert.lastError());
        // Formatted once, so every row of this call carries the same date.
        const QString dateSend = modCommon::FormatSqlDateTime(moment);
        for (const QString &entry : sent) {
            insert.bindValue(0, emailId);
            insert.bindValue(1, RecipientEntry::ContactId(entry));
            insert.bindValue(2, RecipientEntry::Address(entry));
            insert.bindValue(3, dateSend);
            if (!insert.exec())
                throw ArchiveError(insert.lastError());
        }
        insert.finish();
        // Reached only after every insert succeeded; a throw skips the commit.
        tx.commit();
        return true;
    } catch (...) {
        ReportError(QStringLiteral("SaveList"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}
