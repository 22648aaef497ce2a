#include "transfer/AddressPairs.h"

#include "platform/ArchiveRows.h"

namespace {

bool OnlyBlanks(QByteArrayView text)
{
    for (const char c : text) {
        if (c != ' ')
            return false;
    }
    return true;
}

} // namespace

AddressPairs AddressPairs::Read(const SqlCondition &statement, Keep keep)
{
    AddressPairs pairs;
    ArchiveConnection cn;
    ArchiveForEachRow(cn, statement.text, statement.values, [&](const ArchiveRow &row) {
        if (row.isNull(1))
            return true;
        const QByteArrayView address = row.utf8(1);
        if (address.isEmpty() || (keep == Keep::NotBlank && OnlyBlanks(address)))
            return true;
        pairs.m_ids.append(row.integer(0));
        pairs.m_text.append(address);
        pairs.m_ends.append(quint32(pairs.m_text.size()));
        return true;
    });
    pairs.m_ids.squeeze();
    pairs.m_ends.squeeze();
    pairs.m_text.squeeze();
    return pairs;
}

QByteArrayView AddressPairs::address(qsizetype i) const
{
    const quint32 begin = i == 0 ? 0 : m_ends[i - 1];
    return QByteArrayView(m_text).sliced(begin, m_ends[i] - begin);
}
