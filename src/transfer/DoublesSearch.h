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
#include <vector>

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
    bool m_scopeIsReference = false;
    // The first reference row holding each address; the keys view m_reference's text.
    QHash<QByteArrayView, qsizetype> m_first;
    // Per reference row: another contact holds its address too.
    std::vector<bool> m_shared;
};
