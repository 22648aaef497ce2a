// The archive keys of a duplicate search, held for a million contacts in two blocks instead of an
// allocation per key: the keys are appended back to back to one buffer as the archive is read,
// then one flat probe table of hashes and places is built over them. Keys are compared byte for
// byte, as they are given. Clearing keeps both blocks for the next search.
#pragma once
#include "platform/LargeBlock.h"

#include <QByteArrayView>

class ArchiveKeySet
{
public:
    // Forgets the keys.
    void clear();
    // Adds a key; it can be looked up once build() has run.
    void append(QByteArrayView key);
    // Makes the table over the keys appended since clear().
    void build();
    // False for every key until build() has run.
    bool contains(QByteArrayView key) const;
    // Starts loading the part of the table where the key would be, so that looking up several
    // keys in a row waits for memory once rather than once per key.
    void prefetch(QByteArrayView key) const;
    // The number of keys appended, equal ones each counted.
    qsizetype size() const { return m_count; }

private:
    struct Slot {
        quint32 hash;
        // Where the key's record starts in the buffer, plus one; 0 marks a free slot.
        quint32 place;
    };
    static quint32 Hash(QByteArrayView key);
    static size_t RecordSize(size_t length);
    QByteArrayView keyAt(size_t offset) const;
    // The slot where a probe for the hash starts: the hash scaled to the table's size.
    size_t home(quint32 hash) const { return size_t((quint64(hash) * m_capacity) >> 32); }
    Slot *slotTable() const { return reinterpret_cast<Slot *>(m_table.data()); }
    void insert(size_t offset, quint32 hash);

    // One record per key: its length, then its bytes.
    LargeBlock m_text;
    size_t m_used = 0;
    LargeBlock m_table;
    size_t m_capacity = 0;   // slots
    qsizetype m_count = 0;
    bool m_built = false;
};
