#include "mail/outbox/MailingListMemberItem.h"

MailingListMemberItem::MailingListMemberItem(const MailingListStore::Member &member, KeyWord keyWord, const QString &dateText)
    : ListViewItem(QStringList{member.email, member.name, dateText}),
      m_contactId(member.contactId),
      m_dateIn(member.dateIn),
      m_keyWord(keyWord)
{
}

QVariant MailingListMemberItem::data(int column, int role) const
{
    if (role == KeyRole && column == 0)
        return QString(QString::number(m_contactId) + (m_keyWord == ItemId ? QStringLiteral(" ItemID") : QStringLiteral(" ID")));
    if (role == TagRole && column == 0)
        return QString::number(m_contactId);
    if (role == TagRole && column == 2)
        return m_dateIn;
    return ListViewItem::data(column, role);
}

void MailingListMemberItem::setData(int column, int role, const QVariant &value)
{
    // Key and tags follow the member; nothing overrides them.
    if ((role == KeyRole && column == 0) || (role == TagRole && (column == 0 || column == 2)))
        return;
    ListViewItem::setData(column, role, value);
}

MailingListStore::Member MailingListMemberItem::member() const
{
    return {m_contactId, text(0), text(1), m_dateIn};
}
