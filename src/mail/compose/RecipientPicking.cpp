/*
 * Builds the picker's To text one token at a time, and lists the mailing lists in name order for
 * the picker to offer.
 */
#include "mail/compose/RecipientPicking.h"

#include "platform/ArchiveQuery.h"

QString RecipientPicking::Append(const QString &field, const QString &token)
{
    if (field.trimmed().isEmpty())
        return token == FilterToken ? field + token : token;
    return field + QStringLiteral("; ") + token;
}

QList<RecipientPicking::MailingList> RecipientPicking::MailingLists()
{
    QList<MailingList> lists;
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT mailingListID, name FROM tab_mailingList ORDER BY tab_mailingList.name"));
    while (q.next())
        lists.append({q.value(0).toLongLong(), q.value(1).toString()});
    return lists;
}
