// A large block of memory for a table filled at once, such as the keys of a million contacts. On
// Linux it is mapped on its own and asked to be backed by 2 MB huge pages, which spares a page
// fault per 4 KB as it is first written and keeps random look-ups off the page tables; it grows
// by remapping, so what it holds is neither copied nor touched again. Elsewhere it is a plain
// heap block. Fresh bytes are not cleared.
#pragma once
#include <cstddef>

class LargeBlock
{
public:
    LargeBlock() = default;
    ~LargeBlock();
    LargeBlock(const LargeBlock &) = delete;
    LargeBlock &operator=(const LargeBlock &) = delete;

    char *data() const { return m_data; }
    std::size_t size() const { return m_size; }
    // Makes the block at least this large, keeping its bytes. Throws std::bad_alloc.
    void grow(std::size_t bytes);

private:
    char *m_data = nullptr;
    std::size_t m_size = 0;
};
