#include "transfer/DoublesSearch.h"

#include "transfer/CleaningScope.h"

DoublesSearch::DoublesSearch(const SqlCondition &scopeQuery)
    : m_scope(AddressPairs::Read(scopeQuery, AddressPairs::Keep::NotEmpty))
{
    // "All" reads the reference statement itself: the same rows need not be read twice, and each
    // contact's answer is known once the index is built.
    const SqlCondition reference{CleaningScope::AllWithAddress, {}};
    m_scopeIsReference = scopeQuery == reference;
    m_reference = m_scopeIsReference ? m_scope : AddressPairs::Read(reference, AddressPairs::Keep::NotEmpty);
    m_first.reserve(m_reference.size());
    m_shared.assign(size_t(m_reference.size()), false);
    for (qsizetype i = 0; i < m_reference.size(); ++i) {
        const auto first = m_first.constFind(m_reference.address(i));
        if (first == m_first.cend()) {
            m_first.insert(m_reference.address(i), i);
        } else if (m_reference.id(first.value()) != m_reference.id(i)) {
            m_shared[size_t(i)] = true;
            m_shared[size_t(first.value())] = true;
        }
    }
}

bool DoublesSearch::IsDuplicate(qsizetype i) const
{
    if (m_scopeIsReference)
        return m_shared[size_t(i)];
    const auto first = m_first.constFind(m_scope.address(i));
    if (first == m_first.cend())
        return false;
    // Another contact is the first holder, or the first holder is this one and shares it.
    return m_reference.id(first.value()) != m_scope.id(i) || m_shared[size_t(first.value())];
}
