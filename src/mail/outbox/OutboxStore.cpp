/*
 * Reads and deletes outbox messages in tab_eMail and turns stored values into list texts, each
 * call on its own connection.
 */
#include "mail/outbox/OutboxStore.h"

#include "mail/outbox/ListDateText.h"
#include "platform/ArchiveQuery.h"
#include "platform/IdList.h"

namespace OutboxStore {

void FolderMessages(qint64 folderId, const std::function<void(const MessageRow &)> &row)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT eMailID, subject, creationDate, lastSend, attach FROM tab_eMail "
                                  "WHERE eMailFolderID = ? ORDER BY creationDate"),
                   {folderId});
    while (q.next())
        row({q.value(0).toLongLong(), q.nullableValue(1), q.nullableValue(2), q.nullableValue(3), q.nullableValue(4)});
}

StoredMessage ReadMessage(qint64 emailId)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT subject, body, isHTML, attach FROM tab_email WHERE emailID = ?"), {emailId});
    StoredMessage message;
    // No such message: found stays false and the other fields keep their defaults.
    if (!q.next())
        return message;
    message.found = true;
    message.subject = q.value(0).toString();
    message.body = q.value(1).toString();
    message.isHTML = q.value(2).toLongLong() != 0;
    message.attach = q.nullableValue(3);
    return message;
}

QString AttachList(qint64 emailId)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT attach FROM tab_email WHERE emailID = ?"), {emailId});
    if (!q.next())
        return QStringLiteral("Allegati non presenti");
    const QString attach = q.value(0).toString();
    // A missing message and an empty attach give the same text.
    if (attach.isEmpty())
        return QStringLiteral("Allegati non presenti");
    QString text;
    for (const QString &path : attach.split(QLatin1Char(';')))
        text += QStringLiteral("\r\n") + path;
    return text;
}

QString AttachmentCount(const QVariant &attach)
{
    // Null gives an empty cell, apart from "0" for an empty text; "a;b;" counts 3.
    if (!attach.isValid() || attach.isNull())
        return QString();
    const QString text = attach.toString();
    // Counted, not split: one more path than separators, empty ones included.
    return text.isEmpty() ? QStringLiteral("0") : QString::number(text.count(QLatin1Char(';')) + 1);
}

QString GeneralDate(const QVariant &stored)
{
    // A fresh ListDateText for each call, so nothing is kept between calls.
    return ListDateText()(stored);
}

qint64 DeleteMessages(const QList<qint64> &emailIds)
{
    // An empty list opens no connection and answers 0.
    if (emailIds.isEmpty())
        return 0;
    ArchiveConnection cn;
    return ArchiveExec(cn, QStringLiteral("DELETE FROM tab_email WHERE emailID ") + IdListIn(), {IdListValue(emailIds)});
}

} // namespace OutboxStore
