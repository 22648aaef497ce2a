#include "mail/outbox/MailingListMemberItem.h"

namespace {

bool IsText(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

} // namespace

MailingListMemberItem::MailingListMemberItem(MailingListStore::Member member, KeyWord keyWord, const QString &dateText)
    : m_member(std::move(member)), m_dateText(dateText), m_keyWord(keyWord)
{
    // A member row never has rows under it; so marked, the list lays out its rows without
    // asking each one for children.
    setFlags(flags() | Qt::ItemNeverHasChildren);
}

QVariant MailingListMemberItem::data(int column, int role) const
{
    if (IsText(role)) {
        switch (column) {
        case 0: return m_member.email;
        case 1: return m_member.name;
        case 2: return m_dateText;
        default: break;
        }
    }
    if (role == KeyRole && column == 0)
        return QString(QString::number(m_member.contactId) + (m_keyWord == ItemId ? QStringLiteral(" ItemID") : QStringLiteral(" ID")));
    if (role == TagRole && column == 0)
        return QString::number(m_member.contactId);
    if (role == TagRole && column == 2)
        return m_member.dateIn;
    return ListViewItem::data(column, role);
}

void MailingListMemberItem::setData(int column, int role, const QVariant &value)
{
    if (IsText(role) && column >= 0 && column <= 2) {
        (column == 0 ? m_member.email : column == 1 ? m_member.name : m_dateText) = value.toString();
        emitDataChanged();
        return;
    }
    // Key and tags follow the member; nothing overrides them.
    if ((role == KeyRole && column == 0) || (role == TagRole && (column == 0 || column == 2)))
        return;
    ListViewItem::setData(column, role, value);
}
