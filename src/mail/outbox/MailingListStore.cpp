#include "mail/outbox/MailingListStore.h"

#include "common/modCommon.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveRows.h"
#include "platform/ArchiveTransaction.h"
#include "platform/IdList.h"

#include <charconv>


namespace {

const QString kStoredDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The member's name, "lastName firstName": a blank before a first name even without a last
// name, empty without both. The statement makes it, so a row brings one text less to convert.
QString NameColumn(const QString &table = QString())
{
    return QStringLiteral("ifnull(%1lastName, '') || ifnull(' ' || %1firstName, '')").arg(table);
}

MailingListStore::Member ContactRow(const ArchiveQuery &q)
{
    // Columns: contactID, the name (NameColumn), email.
    return {q.value(0).toLongLong(), q.isNull(2) ? QString() : q.value(2).toString(), q.value(1).toString(), QDateTime()};
}

} // namespace

QList<MailingListStore::ListRow> MailingListStore::Lists()
{
    QList<ListRow> lists;
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT mailingListID, name, description, elementCount FROM tab_mailingList"));
    while (q.next()) {
        lists.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.nullableValue(3)});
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
    return ListRow{listId, q.value(1).toString(), q.value(2).toString(), q.nullableValue(3)};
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

void MailingListStore::SaveMembers(const ArchiveConnection &cn, qint64 listId, const QList<MemberRow> &members)
{
    ArchiveTransaction tx(cn);
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactMailingList WHERE mailingListID = ?"), {listId});
    // The members go in list order, one statement for each run of members that share their
    // stored insertion moment (a bulk add gives thousands the same one): the run's contact ids
    // are one bound array, however long the list is.
    const QString insert = QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID, dateIn) "
                                          "SELECT ?, value, ? FROM json_each(?)");
    const auto storedText = [](const QDateTime &moment) {
        return moment.isValid() ? QVariant(moment.toString(kStoredDateFormat)) : QVariant();
    };
    // Written as the text that is bound, without a second copy.
    QString ids;
    for (qsizetype first = 0; first < members.size();) {
        const QVariant stored = storedText(members.at(first).dateIn);
        QDateTime moment = members.at(first).dateIn;
        ids.clear();
        ids.reserve((members.size() - first) * 8 + 2);
        ids.append(u'[');
        qsizetype next = first;
        for (; next < members.size(); ++next) {
            const MemberRow &member = members.at(next);
            // Moments that differ only in their milliseconds are stored as the same text.
            if (member.dateIn != moment) {
                if (storedText(member.dateIn) != stored)
                    break;
                moment = member.dateIn;
            }
            if (next > first)
                ids.append(u',');
            char digits[24];
            const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, member.contactId);
            ids.append(QLatin1StringView(digits, end.ptr - digits));
        }
        ids.append(u']');
        ArchiveExec(cn, insert, {listId, stored, ids});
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
                   QStringLiteral("SELECT tab_contactMailingList.contactID, ") + NameColumn(QStringLiteral("tab_contact."))
                       + QStringLiteral(", tab_contact.email, tab_contactMailingList.dateIn "
                                  "FROM (tab_mailingList INNER JOIN tab_contactMailingList "
                                  "ON tab_mailingList.mailingListID = tab_contactMailingList.mailingListID) "
                                  "INNER JOIN tab_contact ON tab_contactMailingList.contactID = tab_contact.contactID "
                                  "WHERE tab_mailingList.mailingListID = ?"),
                   {listId});
    while (q.next()) {
        Member member = ContactRow(q);
        if (!q.isNull(3)) {
            member.dateIn = QDateTime::fromString(q.value(3).toString(), kStoredDateFormat);
            if (!member.dateIn.isValid())
                member.dateIn = QDateTime::fromString(modCommon::FormatSqlDateTime(q.value(3)), kStoredDateFormat);
        }
        members.append(member);
    }
    return members;
}

void MailingListStore::ForEachContact(const SqlCondition &contacts, const std::function<bool(Member &&)> &visit)
{
    ArchiveConnection cn;
    // A bulk add meets every contact of the filter: its rows are read as stored, each text
    // converted once, into the member.
    ArchiveForEachRow(cn, contacts.text, contacts.values, [&visit](const ArchiveRow &row) {
        return visit(Member{row.integer(0), row.text(2), row.text(1), QDateTime()});
    });
}

SqlCondition MailingListStore::FilterContacts()
{
    // The contact list's statement for the current filter, row limit included; only the four
    // columns the members need are read from it.
    const SqlCondition filter = ContactQuery::CurrentFilter(*gobjViewFilter);
    return {QStringLiteral("SELECT contactID, ") + NameColumn() + QStringLiteral(", email FROM (") + filter.text + QStringLiteral(")"),
            filter.values};
}

SqlCondition MailingListStore::SelectedContacts(const QList<qint64> &contactIds)
{
    return {QStringLiteral("SELECT contactID, ") + NameColumn() + QStringLiteral(", email FROM tab_contact WHERE contactID ") + IdListIn(),
            {IdListValue(contactIds)}};
}

std::optional<MailingListStore::Member> MailingListStore::ContactByEmail(const QString &typed)
{
    ArchiveConnection cn;
    // The column compares without regard to case (COLLATE NOCASE).
    ArchiveQuery q(cn, QStringLiteral("SELECT contactID, ") + NameColumn() + QStringLiteral(", email FROM tab_contact WHERE email = ?"),
                   {typed});
    if (!q.next())
        return std::nullopt;
    return ContactRow(q);
}
