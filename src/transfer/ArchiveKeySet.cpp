#include "transfer/ArchiveKeySet.h"

#include <QHash>

#include <cstring>
#include <limits>
#include <new>

namespace {

// A key's length takes one byte, or this byte and four more.
constexpr quint32 kLongKey = 255;
constexpr size_t kFirstBlock = size_t(1) << 20;
// Keys hashed and their slots prefetched ahead of the inserts of the table's build.
constexpr int kAhead = 16;

} // namespace

quint32 ArchiveKeySet::Hash(QByteArrayView key)
{
    const size_t hash = qHash(key, 0);
    return quint32(hash ^ (quint64(hash) >> 32));
}

QByteArrayView ArchiveKeySet::keyAt(size_t offset) const
{
    const char *record = m_text.data() + offset;
    quint32 length = quint8(record[0]);
    if (length < kLongKey)
        return QByteArrayView(record + 1, length);
    std::memcpy(&length, record + 1, sizeof length);
    return QByteArrayView(record + 1 + sizeof length, length);
}

size_t ArchiveKeySet::RecordSize(size_t length)
{
    return (length < kLongKey ? 1 : 1 + sizeof(quint32)) + length;
}

void ArchiveKeySet::clear()
{
    m_used = 0;
    m_count = 0;
    m_built = false;
}

void ArchiveKeySet::append(QByteArrayView key)
{
    const size_t needed = m_used + RecordSize(size_t(key.size()));
    // A place is 32 bits: four gigabytes of keys are beyond any archive this holds.
    if (needed >= std::numeric_limits<quint32>::max())
        throw std::bad_alloc();
    if (needed > m_text.size())
        m_text.grow(qMax(needed, qMax(kFirstBlock, m_text.size() * 2)));
    char *record = m_text.data() + m_used;
    const quint32 length = quint32(key.size());
    if (length < kLongKey) {
        *record++ = char(length);
    } else {
        *record++ = char(kLongKey);
        std::memcpy(record, &length, sizeof length);
        record += sizeof length;
    }
    std::memcpy(record, key.data(), length);
    m_used = needed;
    ++m_count;
    m_built = false;
}

void ArchiveKeySet::insert(size_t offset, quint32 hash)
{
    const QByteArrayView key = keyAt(offset);
    Slot *table = slotTable();
    size_t at = home(hash);
    // An equal key already held is left out.
    while (table[at].place != 0) {
        if (table[at].hash == hash && keyAt(table[at].place - 1) == key)
            return;
        if (++at == m_capacity)
            at = 0;
    }
    table[at] = {hash, quint32(offset + 1)};
}

void ArchiveKeySet::build()
{
    // At most two slots in three used: a probe mostly stays within its first cache line, and
    // the table is no larger than it needs to be, since fresh memory is slow to come by.
    m_capacity = qMax(size_t(64), size_t(m_count) + size_t(m_count) / 2);
    m_table.grow(m_capacity * sizeof(Slot));
    std::memset(m_table.data(), 0, m_capacity * sizeof(Slot));
    size_t offsets[kAhead];
    quint32 hashes[kAhead];
    for (size_t offset = 0; offset < m_used;) {
        int n = 0;
        for (; n < kAhead && offset < m_used; ++n) {
            const QByteArrayView key = keyAt(offset);
            offsets[n] = offset;
            hashes[n] = Hash(key);
            __builtin_prefetch(slotTable() + home(hashes[n]));
            offset += RecordSize(size_t(key.size()));
        }
        for (int i = 0; i < n; ++i)
            insert(offsets[i], hashes[i]);
    }
    m_built = true;
}

void ArchiveKeySet::prefetch(QByteArrayView key) const
{
    if (m_built)
        __builtin_prefetch(slotTable() + home(Hash(key)));
}

bool ArchiveKeySet::contains(QByteArrayView key) const
{
    if (!m_built)
        return false;
    const quint32 hash = Hash(key);
    const Slot *table = slotTable();
    for (size_t at = home(hash);;) {
        if (table[at].place == 0)
            return false;
        if (table[at].hash == hash && keyAt(table[at].place - 1) == key)
            return true;
        if (++at == m_capacity)
            at = 0;
    }
}
