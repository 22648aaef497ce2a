#include "transfer/DoublesSearch.h"

#include "transfer/CleaningScope.h"

DoublesSearch::DoublesSearch(const SqlCondition &scopeQuery)
    : m_scope(AddressPairs::Read(scopeQuery, AddressPairs::Keep::NotEmpty))
{
    // "All" reads the reference statement itself: the same rows need not be read twice.
    const SqlCondition reference{CleaningScope::AllWithAddress, {}};
    m_reference = scopeQuery == reference ? m_scope : AddressPairs::Read(reference, AddressPairs::Keep::NotEmpty);
    m_holder.reserve(m_reference.size());
    for (qsizetype i = 0; i < m_reference.size(); ++i) {
        const auto slot = m_holder.find(m_reference.address(i));
        if (slot == m_holder.end())
            m_holder.insert(m_reference.address(i), m_reference.id(i));
        else if (slot.value() != m_reference.id(i))
            slot.value() = kSeveral;
    }
}

bool DoublesSearch::IsDuplicate(qsizetype i) const
{
    const auto holder = m_holder.constFind(m_scope.address(i));
    return holder != m_holder.cend() && holder.value() != m_scope.id(i);
}
