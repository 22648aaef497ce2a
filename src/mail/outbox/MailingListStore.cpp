#include "mail/outbox/MailingListStore.h"

#include "app/modQuorvanta.h"
#include "common/modCommon.h"
#include "contacts/store/ContactQuery.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/IdList.h"


namespace {

const QString kStoredDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

MailingListStore::Member ContactRow(const ArchiveQuery &q)
{
    // Columns: contactID, firstName, lastName, email.
    return {q.value(0).toLongLong(), q.isNull(3) ? QString() : q.value(3).toString(),
            MailingListStore::MemberName(q.value(2), q.value(1)), QDateTime()};
}

} // namespace

QString MailingListStore::MemberName(const QVariant &lastName, const QVariant &firstName)
{
    QString name = lastName.isNull() ? QString() : lastName.toString();
    if (!firstName.isNull())
        name += QLatin1Char(' ') + firstName.toString();
    return name;
}

QList<MailingListStore::ListRow> MailingListStore::Lists()
{
    QList<ListRow> lists;
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT mailingListID, name, description, elementCount FROM tab_mailingList"));
    while (q.next()) {
        lists.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                      q.isNull(3) ? QVariant() : QVariant(q.value(3).toLongLong())});
    }
    return lists;
}

std::optional<MailingListStore::ListRow> MailingListStore::Load(qint64 listId)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT mailingListID, name, description, elementCount FROM tab_mailingList "
                                      "WHERE mailingListID = ?"),
                   {listId});
    if (!q.next())
        return std::nullopt;
    return ListRow{listId, q.value(1).toString(), q.value(2).toString(), q.value(3)};
}

qint64 MailingListStore::Add(const ArchiveConnection &cn, const QString &name, const QString &description,
                             qint64 elementCount)
{
    // Texts bind as text, so an empty box is stored as the empty text, never Null.
    return ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_mailingList (name, description, elementCount) VALUES (?, ?, ?)"),
                         {name, description, elementCount});
}

void MailingListStore::Update(const ArchiveConnection &cn, qint64 listId, const QString &name, const QString &description,
                              qint64 elementCount)
{
    ArchiveExec(cn, QStringLiteral("UPDATE tab_mailingList SET name = ?, description = ?, elementCount = ? "
                                   "WHERE mailingListID = ?"),
                {name, description, elementCount, listId});
}

void MailingListStore::SaveMembers(const ArchiveConnection &cn, qint64 listId, const QList<Member> &members)
{
    ArchiveTransaction tx(cn);
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactMailingList WHERE mailingListID = ?"), {listId});
    // All members go in as one bound array of [contactID, dateIn] pairs, in the list's order:
    // one statement however long the list is. Ids and date texts need no escaping in JSON.
    QString rows;
    rows.reserve(members.size() * 36 + 2);
    rows += QLatin1Char('[');
    QDateTime lastDate;
    QString lastText = QStringLiteral("null");
    for (const Member &member : members) {
        if (member.dateIn != lastDate) {
            lastDate = member.dateIn;
            lastText = lastDate.isValid() ? QLatin1Char('"') + lastDate.toString(kStoredDateFormat) + QLatin1Char('"')
                                          : QStringLiteral("null");
        }
        if (rows.size() > 1)
            rows += QLatin1Char(',');
        rows += QLatin1Char('[') + QString::number(member.contactId) + QLatin1Char(',') + lastText + QLatin1Char(']');
    }
    rows += QLatin1Char(']');
    ArchiveExec(cn,
                QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID, dateIn) "
                               "SELECT ?, json_extract(value, '$[0]'), json_extract(value, '$[1]') "
                               "FROM json_each(?) ORDER BY key"),
                {listId, rows});
    tx.commit();
}

void MailingListStore::DeleteLists(const QList<qint64> &listIds)
{
    if (listIds.isEmpty())
        return;
    ArchiveConnection cn;
    ArchiveTransaction tx(cn);
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactMailingList WHERE mailingListID ") + IdListIn(),
                {IdListValue(listIds)});
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_mailingList WHERE mailingListID ") + IdListIn(), {IdListValue(listIds)});
    tx.commit();
}

QList<MailingListStore::Member> MailingListStore::Members(qint64 listId)
{
    QList<Member> members;
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT tab_contactMailingList.contactID, tab_contact.firstName, tab_contact.lastName, "
                                  "tab_contact.email, tab_contactMailingList.dateIn "
                                  "FROM (tab_mailingList INNER JOIN tab_contactMailingList "
                                  "ON tab_mailingList.mailingListID = tab_contactMailingList.mailingListID) "
                                  "INNER JOIN tab_contact ON tab_contactMailingList.contactID = tab_contact.contactID "
                                  "WHERE tab_mailingList.mailingListID = ?"),
                   {listId});
    while (q.next()) {
        Member member = ContactRow(q);
        if (!q.isNull(4)) {
            member.dateIn = QDateTime::fromString(q.value(4).toString(), kStoredDateFormat);
            if (!member.dateIn.isValid())
                member.dateIn = QDateTime::fromString(modCommon::FormatSqlDateTime(q.value(4)), kStoredDateFormat);
        }
        members.append(member);
    }
    return members;
}

void MailingListStore::ForEachContact(const SqlCondition &contacts, const std::function<bool(const Member &)> &visit)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, contacts.text, contacts.values);
    while (q.next()) {
        if (!visit(ContactRow(q)))
            return;
    }
}

SqlCondition MailingListStore::FilterContacts()
{
    // The contact list's statement for the current filter, row limit included; only the four
    // columns the members need are read from it.
    const SqlCondition filter = ContactQuery::CurrentFilter(*gobjViewFilter);
    return {QStringLiteral("SELECT contactID, firstName, lastName, email FROM (") + filter.text + QStringLiteral(")"),
            filter.values};
}

SqlCondition MailingListStore::SelectedContacts(const QList<qint64> &contactIds)
{
    return {QStringLiteral("SELECT contactID, firstName, lastName, email FROM tab_contact WHERE contactID ") + IdListIn(),
            {IdListValue(contactIds)}};
}

std::optional<MailingListStore::Member> MailingListStore::ContactByEmail(const QString &typed)
{
    ArchiveConnection cn;
    // The column compares without regard to case (COLLATE NOCASE).
    ArchiveQuery q(cn, QStringLiteral("SELECT contactID, firstName, lastName, email FROM tab_contact WHERE email = ?"),
                   {typed});
    if (!q.next())
        return std::nullopt;
    return ContactRow(q);
}
