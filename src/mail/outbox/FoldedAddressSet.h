// The addresses of a member list's rows, compared without regard to letter case, as a bulk add
// keeps them to find the members it already has. The set holds no texts: each slot is the
// address's hash and the position of its row, so a hundred thousand members cost one small
// table, with no allocation per address; the texts are read from the rows when two hashes agree.
// Positions hold while rows are only added: once rows moved or went (the model's moves()), the
// set is built again.
#pragma once
#include "mail/outbox/MailingListMemberModel.h"

#include <QString>

#include <vector>

class FoldedAddressSet
{
public:
    explicit FoldedAddressSet(const MailingListMemberModel::Rows &rows) : m_rows(rows) {}

    // Takes the address as that of the row at this position (the row about to be added) unless
    // an equal one, letter case aside, is in the set; answers whether it was taken.
    bool insert(const QString &address, size_t row);
    void clear();
    // Room for this many addresses without growing.
    void reserve(size_t count);

private:
    // The hash of the text with its letter case folded, character by character as a comparison
    // without regard to case folds it: texts equal but for their case hash alike.
    static quint32 Hash(QStringView text);

    struct Slot {
        quint32 hash = 0;
        // Position of the row plus one; 0 marks a free slot.
        quint32 row = 0;
    };
    // The slot holding an equal address, or the free slot where it belongs.
    size_t probe(const QString &address, quint32 hash) const;
    void rehash(size_t capacity);

    const MailingListMemberModel::Rows &m_rows;
    std::vector<Slot> m_slots;
    size_t m_count = 0;
};
