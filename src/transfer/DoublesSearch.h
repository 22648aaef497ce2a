// The duplicate finder's work without its window: the contacts of a scope whose address, exactly
// as stored (letter case and blanks count), another contact of the archive also holds.
//
//     DoublesSearch search(CleaningScope::PairsQuery(scope, ids));
//     for (qsizetype i = 0; i < search.scope().size(); ++i)
//         if (search.IsDuplicate(i)) ... search.scope().addressText(i) ...
//
// The reference set (every contact with an address) is indexed by address, so each scope
// contact costs one look-up, however large the archive.
#pragma once
#include "transfer/AddressPairs.h"

#include <QHash>

class DoublesSearch
{
public:
    // Reads the scope, then the reference set. Throws QvError.
    explicit DoublesSearch(const SqlCondition &scopeQuery);

    const AddressPairs &scope() const { return m_scope; }
    // Whether a contact other than scope contact i holds its address.
    bool IsDuplicate(qsizetype i) const;

private:
    AddressPairs m_scope;
    AddressPairs m_reference;
    // The one contact holding an address, or kSeveral; the keys view m_reference's text.
    QHash<QByteArrayView, qint64> m_holder;
    static constexpr qint64 kSeveral = -1;
};
