/*
 * Keeps a linear-probing hash table of hash and row pairs whose size is a power of two, at least
 * 64 and at least twice the number of addresses held, so slots are found by masking and a free
 * slot always ends a probe. insert grows the table first, then probes; probe stops at a free slot
 * or at a slot with the same hash whose row's address equals this one, letter case aside.
 */
#include "mail/outbox/FoldedAddressSet.h"

namespace {

// Slots at most half used: a probe rarely looks past its first slot.
constexpr size_t kMinCapacity = 64;

size_t CapacityFor(size_t count)
{
    size_t capacity = kMinCapacity;
    // For 40 addresses 64 < 80, so the table doubles to 128; 32 addresses fit in 64.
    while (capacity < count * 2)
        capacity *= 2;
    return capacity;
}

} // namespace

quint32 FoldedAddressSet::Hash(QStringView text)
{
    quint64 hash = 14695981039346656037ULL;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t point = text[i].unicode();
        if (point < 0x80) {
            // Most addresses are plain ASCII, where folding lowers the capitals.
            if (point >= u'A' && point <= u'Z')
                point += u'a' - u'A';
        } else {
            // A surrogate pair is folded as one code point.
            if (QChar::isHighSurrogate(point) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                point = QChar::surrogateToUcs4(char16_t(point), text[++i].unicode());
            point = QChar::toCaseFolded(point);
        }
        hash = (hash ^ point) * 1099511628211ULL;
    }
    // The low bits pick the slot, and the multiplications above never carry bits downwards:
    // mix every bit into every other (MurmurHash3's finaliser).
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ULL;
    return quint32(hash ^ (hash >> 33));
}

size_t FoldedAddressSet::probe(const QString &address, quint32 hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot &slot = m_slots[at];
        if (slot.row == 0)
            return at;
        if (slot.hash == hash && m_rows[slot.row - 1].member.email.compare(address, Qt::CaseInsensitive) == 0)
            return at;
    }
}

bool FoldedAddressSet::insert(const QString &address, size_t row)
{
    // Growing before probing keeps the table at most half full, so probe's loop always meets a
    // free slot; an empty table grows to 64 here.
    if ((m_count + 1) * 2 > m_slots.size())
        rehash(CapacityFor(m_count + 1));
    const quint32 hash = Hash(address);
    Slot &slot = m_slots[probe(address, hash)];
    if (slot.row != 0)
        return false;
    // Stored as row + 1 so that row 0 does not read as a free slot.
    slot = {hash, quint32(row + 1)};
    ++m_count;
    return true;
}

void FoldedAddressSet::clear()
{
    m_slots.clear();
    m_count = 0;
}

void FoldedAddressSet::reserve(size_t count)
{
    if (CapacityFor(count) > m_slots.size())
        rehash(CapacityFor(count));
}

void FoldedAddressSet::rehash(size_t capacity)
{
    std::vector<Slot> table(capacity);
    const size_t mask = capacity - 1;
    for (const Slot &slot : m_slots) {
        if (slot.row == 0)
            continue;
        // Entries are reinserted by their stored hash; the rows' texts are not read again.
        size_t at = slot.hash & mask;
        while (table[at].row != 0)
            at = (at + 1) & mask;
        table[at] = slot;
    }
    m_slots.swap(table);
}
