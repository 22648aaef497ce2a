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
    // The members go in list order, one statement for each run of members that share their
    // insertion moment (a bulk add gives thousands the same one): the run's contact ids are one
    // bound array, however long the list is.
    const QString insert = QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID, dateIn) "
                                          "SELECT ?, value, ? FROM json_each(?)");
    QString ids;
    for (qsizetype first = 0; first < members.size();) {
        const QDateTime moment = members.at(first).dateIn;
        ids = QStringLiteral("[");
        qsizetype next = first;
        for (; next < members.size() && members.at(next).dateIn == moment; ++next) {
            if (next > first)
                ids += QLatin1Char(',');
            ids += QString::number(members.at(next).contactId);
        }
        ids += QLatin1Char(']');
        ArchiveExec(cn, insert, {listId, moment.isValid() ? QVariant(moment.toString(kStoredDateFormat)) : QVariant(), ids});
        first = next;
    }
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
