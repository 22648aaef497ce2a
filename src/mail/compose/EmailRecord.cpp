/*
 * Reads and writes rows of tab_email through a fresh archive connection per call, binding every
 * value as a parameter. Load maps the eleven columns by position into an EmailRecord. Insert and
 * UpdateFull write the fields the composer edits and stamp creationDate or lastModified with Now.
 * UpdateAfterSend stamps lastSend and the sender, and builds its statement and values from
 * AfterSendSql and AfterSendValues, so a caller with its own writer runs the same update.
 */
#include "mail/compose/EmailRecord.h"

#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"

#include <QDateTime>

namespace EmailRecordStore {

QString Now()
{
    // Local time in modCommon's storage format, so every stamp written here shares one text form.
    return modCommon::FormatSqlDateTime(QDateTime::currentDateTime());
}

std::optional<EmailRecord> Load(qint64 emailId)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT emailID, eMailFolderID, subject, body, isHTML, senderName, senderEmail, attach, "
                                  "creationDate, lastModified, lastSend FROM tab_email WHERE emailID = ?"),
                   {emailId});
    // Only the first row is read; emailID is the row's key.
    if (!q.next())
        return std::nullopt;
    EmailRecord r;
    r.emailID = q.value(0).toLongLong();
    r.eMailFolderID = q.value(1).toLongLong();
    r.subject = q.value(2).toString();
    r.body = q.value(3).toString();
    // isHTML is stored as a number: any nonzero value reads as true, which matches the 1 or 0 that
    // Insert and UpdateFull write.
    r.isHTML = q.value(4).toLongLong() != 0;
    r.senderName = q.value(5).toString();
    r.senderEmail = q.value(6).toString();
    r.attach = q.value(7).toString();
    // The dates stay QVariants, so a Null date can be told apart from a real one.
    r.creationDate = q.value(8);
    r.lastModified = q.value(9);
    r.lastSend = q.value(10);
    return r;
}

qint64 Insert(const EmailRecord &r)
{
    ArchiveConnection cn;
    // The values are bound in the order of the column list. emailID is not written: ArchiveInsert
    // answers the new id.
    return ArchiveInsert(cn,
                         QStringLiteral("INSERT INTO tab_email (eMailFolderID, subject, isHTML, body, attach, creationDate, "
                                        "senderName, senderEmail) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {r.eMailFolderID, r.subject, r.isHTML ? 1 : 0, r.body, r.attach, Now(), r.senderName,
                          r.senderEmail});
}

qint64 UpdateFull(const EmailRecord &r)
{
    ArchiveConnection cn;
    // creationDate, lastSend and eMailFolderID are left untouched by this save.
    return ArchiveExec(cn,
                       QStringLiteral("UPDATE tab_email SET lastModified = ?, subject = ?, isHTML = ?, body = ?, "
                                      "senderName = ?, senderEmail = ?, attach = ? WHERE emailID = ?"),
                       {Now(), r.subject, r.isHTML ? 1 : 0, r.body, r.senderName, r.senderEmail, r.attach, r.emailID});
}

qint64 UpdateAfterSend(qint64 emailId, const QString &senderName, const QString &senderEmail)
{
    ArchiveConnection cn;
    return ArchiveExec(cn, AfterSendSql(), AfterSendValues(emailId, senderName, senderEmail, Now()));
}

QString AfterSendSql()
{
    return QStringLiteral("UPDATE tab_email SET lastSend = ?, senderName = ?, senderEmail = ? WHERE emailID = ?");
}

QVariantList AfterSendValues(qint64 emailId, const QString &senderName, const QString &senderEmail,
                             const QString &lastSend)
{
    // The order must match the four placeholders of AfterSendSql: lastSend, senderName,
    // senderEmail, then the id for the WHERE.
    return {lastSend, senderName, senderEmail, emailId};
}

} // namespace EmailRecordStore
