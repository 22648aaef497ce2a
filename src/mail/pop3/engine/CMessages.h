// The messages downloaded during one POP3 session, in the order they were added, each under
// an optional key (its Message-ID) compared without regard to letter case.
#pragma once
#include "mail/pop3/engine/CMessage.h"

#include <QList>
#include <memory>

class CMessages
{
public:
    using Entry = std::shared_ptr<CMessage>;

    // Empties the collection, letting pending events run before and after.
    void Clear();
    // An empty key adds the message without one; a key already present (in any letter case)
    // throws the duplicate-key error and adds nothing.
    void Add(const Entry &oMessage, const QString &sKey = QString());
    // By key, or by position from 1; a missing one throws.
    Entry Item(const QString &vntIndexKey) const;
    Entry Item(qint32 vntIndexKey) const;
    qint32 count() const { return static_cast<qint32>(m_items.size()); }
    void Remove(const QString &vntIndexKey);
    void Remove(qint32 vntIndexKey);

    // NewEnum: the messages in the order they were added.
    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

private:
    qsizetype IndexOf(const QString &key) const;

    QList<Entry> m_items;
    QList<QString> m_keys;   // case-folded, beside m_items; empty when added without one
};
