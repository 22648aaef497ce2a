/*
 * Packs each kept address end to end in one UTF-8 block, its id and end offset going to two
 * parallel lists in row order; address(i) cuts the i-th back out between the previous end and its
 * own.
 */
#include "transfer/AddressPairs.h"

#include "platform/ArchiveRows.h"

namespace {

// Room for `more` at the end, doubling as the block grows: appending alone reallocates far more
// often, copying the whole block each time.
template <class Container>
void MakeRoom(Container &block, qsizetype more)
{
    // With size 4000, capacity 4096 and 200 more, the new room is max(8192, 4000 + 4096) = 8192.
    if (block.size() + more > block.capacity())
        block.reserve(qMax(block.capacity() * 2, block.size() + qMax<qsizetype>(more, 4096)));
}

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
        MakeRoom(pairs.m_ids, 1);
        MakeRoom(pairs.m_ends, 1);
        MakeRoom(pairs.m_text, address.size());
        pairs.m_ids.append(row.integer(0));
        pairs.m_text.append(address);
        pairs.m_ends.append(quint32(pairs.m_text.size()));
        return true;
    });
    return pairs;
}

QByteArrayView AddressPairs::address(qsizetype i) const
{
    // With ends {5, 12}, address 0 is bytes 0 to 5, and address 1 starts at 5 and takes 7 bytes.
    const quint32 begin = i == 0 ? 0 : m_ends[i - 1];
    return QByteArrayView(m_text).sliced(begin, m_ends[i] - begin);
}
