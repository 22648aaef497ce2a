/*
 * Reads and writes tab_pop3 rows, opening a fresh ArchiveConnection for each call. Store inserts
 * one parsed message under a folder, Rows lists a folder's messages for display, and Delete and
 * Move act on a list of pop3IDs. The list gets attachment counts by splitting the stored
 * attachment list, so no body is fetched for it.
 */
#include "mail/pop3/Pop3LocalStore.h"

#include "mail/pop3/engine/CMessage.h"
#include "platform/ArchiveQuery.h"
#include "platform/IdList.h"

qint64 Pop3LocalStore::Store(qint64 folderId, const CMessage &message)
{
    // The nineteen columns and the nineteen values below pair up by position, so a new header must
    // go at the same place in both lists.
    ArchiveConnection cn;
    // The hyphenated and keyword column names stand in double quotes.
    return ArchiveInsert(
        cn,
        QStringLiteral("INSERT INTO tab_pop3 (pop3FolderID, \"Message-ID\", \"From\", \"Subject\", \"Date\", bodyPlain, "
                       "bodyHTML, attachmentList, \"Return-Path\", \"Received\", \"Sender\", \"Reply-To\", \"To\", "
                       "\"References\", \"MIME-Version\", \"Content-Type\", \"x-Priority\", \"CC\", \"BCC\") "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {folderId, message.MessageID(), message.from(), message.subject(), message.SendDate(), message.MessageText(),
         message.MessageStringHTML(), message.AttachmentList(), message.ReturnPath(), message.Received(),
         message.Sender(), message.ReplyTo(), message.MessageTo(), message.References(), message.MIMEVersion(),
         message.ContentType(), message.Priority(), message.CC(), message.BCC()});
}

QList<Pop3LocalRow> Pop3LocalStore::Rows(qint64 folderId)
{
    QList<Pop3LocalRow> rows;
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT pop3ID, \"From\", \"Subject\", \"Date\", attachmentList FROM tab_pop3 "
                                  "WHERE pop3FolderID = ? ORDER BY pop3ID"),
                   {folderId});
    // Each row follows the SELECT's column order: id, sender, subject, date text, then the
    // attachment list reduced to its count.
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     AttachmentCount(q.value(4).toString())});
    return rows;
}

qint64 Pop3LocalStore::Delete(const QList<qint64> &ids)
{
    // An empty list answers 0 without opening a connection; Move does the same.
    if (ids.isEmpty())
        return 0;
    ArchiveConnection cn;
    return ArchiveExec(cn, QStringLiteral("DELETE FROM tab_pop3 WHERE pop3ID ") + IdListIn(), {IdListValue(ids)});
}

qint64 Pop3LocalStore::Move(const QList<qint64> &ids, qint64 folderId)
{
    if (ids.isEmpty())
        return 0;
    ArchiveConnection cn;
    return ArchiveExec(cn, QStringLiteral("UPDATE tab_pop3 SET pop3FolderID = ? WHERE pop3ID ") + IdListIn(),
                       {folderId, IdListValue(ids)});
}

int Pop3LocalStore::AttachmentCount(const QString &attachmentList)
{
    // The count is the separators plus one: "a|b|c" gives 2 + 1 = 3, and a single path with no "|"
    // gives 1.
    return attachmentList.isEmpty() ? 0 : int(attachmentList.count(QLatin1Char('|'))) + 1;
}
