#include "transfer/ArchiveKeySet.h"

#include <QHash>

#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr size_t kHeader = sizeof(quint32);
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
    quint32 length;
    std::memcpy(&length, m_text.data() + offset, kHeader);
    return QByteArrayView(m_text.data() + offset + kHeader, length);
}

void ArchiveKeySet::clear()
{
    m_used = 0;
    m_count = 0;
    m_built = false;
}

void ArchiveKeySet::append(QByteArrayView key)
{
    const size_t needed = m_used + kHeader + size_t(key.size());
    // A place is 32 bits: four gigabytes of keys are beyond any archive this holds.
    if (needed >= std::numeric_limits<quint32>::max())
        throw std::bad_alloc();
    if (needed > m_text.size())
        m_text.grow(qMax(needed, qMax(kFirstBlock, m_text.size() * 2)));
    const quint32 length = quint32(key.size());
    std::memcpy(m_text.data() + m_used, &length, kHeader);
    std::memcpy(m_text.data() + m_used + kHeader, key.data(), length);
    m_used = needed;
    ++m_count;
    m_built = false;
}

void ArchiveKeySet::insert(size_t offset, quint32 hash)
{
    const QByteArrayView key = keyAt(offset);
    Slot *table = slotTable();
    size_t at = hash & m_mask;
    // An equal key already held is left out.
    while (table[at].place != 0) {
        if (table[at].hash == hash && keyAt(table[at].place - 1) == key)
            return;
        at = (at + 1) & m_mask;
    }
    table[at] = {hash, quint32(offset + 1)};
}

void ArchiveKeySet::build()
{
    // At most half the slots used, so that a probe rarely looks past its first slot.
    size_t capacity = 64;
    while (capacity < size_t(m_count) * 2)
        capacity *= 2;
    m_table.grow(capacity * sizeof(Slot));
    std::memset(m_table.data(), 0, capacity * sizeof(Slot));
    m_mask = capacity - 1;
    size_t offsets[kAhead];
    quint32 hashes[kAhead];
    for (size_t offset = 0; offset < m_used;) {
        int n = 0;
        for (; n < kAhead && offset < m_used; ++n) {
            const QByteArrayView key = keyAt(offset);
            offsets[n] = offset;
            hashes[n] = Hash(key);
            __builtin_prefetch(slotTable() + (hashes[n] & m_mask));
            offset += kHeader + size_t(key.size());
        }
        for (int i = 0; i < n; ++i)
            insert(offsets[i], hashes[i]);
    }
    m_built = true;
}

void ArchiveKeySet::prefetch(QByteArrayView key) const
{
    if (m_built)
        __builtin_prefetch(slotTable() + (Hash(key) & m_mask));
}

bool ArchiveKeySet::contains(QByteArrayView key) const
{
    if (!m_built)
        return false;
    const quint32 hash = Hash(key);
    const Slot *table = slotTable();
    for (size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
        if (table[at].place == 0)
            return false;
        if (table[at].hash == hash && keyAt(table[at].place - 1) == key)
            return true;
    }
}
