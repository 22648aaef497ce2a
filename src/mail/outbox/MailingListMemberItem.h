// A row of the mailing-list editor's member list. Its cells, its key ("12 ID", or "12 ItemID"
// for a row that the filter add put in), its tag (the contact id as text) and the insertion
// moment behind the "Data inserimento" cell are answered from the member it holds rather than
// stored as item data: rows added together share one date text, and a list of a hundred
// thousand members costs a fraction of the memory and time.
#pragma once
#include "common/ListViewItems.h"
#include "mail/outbox/MailingListStore.h"

class MailingListMemberItem : public ListViewItem
{
public:
    enum KeyWord { Id, ItemId };

    MailingListMemberItem(MailingListStore::Member member, KeyWord keyWord, const QString &dateText);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

    // The member as it is saved: the contact id, the cells and the insertion moment.
    const MailingListStore::Member &member() const { return m_member; }
    qint64 contactId() const { return m_member.contactId; }

private:
    MailingListStore::Member m_member;
    QString m_dateText;
    KeyWord m_keyWord;
};
