/*
 * Holds one growable block. On Linux it is an anonymous private mapping sized in 2 MiB steps and
 * resized with mremap. Elsewhere it is a heap block resized with realloc to the exact size asked.
 * The destructor releases it in the matching way.
 */
#include "platform/LargeBlock.h"

#include <QtGlobal>

#include <cstdlib>
#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>

namespace {
constexpr std::size_t kHuge = std::size_t(2) << 20;
}

LargeBlock::~LargeBlock()
{
    if (m_data)
        munmap(m_data, m_size);
}

void LargeBlock::grow(std::size_t bytes)
{
    if (bytes <= m_size)
        return;
    // Rounds up to a whole number of 2 MiB steps: a request of 3,000,000 bytes becomes 4,194,304.
    const std::size_t size = (bytes + kHuge - 1) & ~(kHuge - 1);
    // MREMAP_MAYMOVE lets the kernel move the block, so a pointer taken from data() before grow
    // may be stale after it.
    void *data = m_data ? mremap(m_data, m_size, size, MREMAP_MAYMOVE)
                        : mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    // Only advice: without huge pages the block works as before.
    madvise(data, size, MADV_HUGEPAGE);
    m_data = static_cast<char *>(data);
    m_size = size;
}

#else

LargeBlock::~LargeBlock()
{
    std::free(m_data);
}

void LargeBlock::grow(std::size_t bytes)
{
    if (bytes <= m_size)
        return;
    void *data = std::realloc(m_data, bytes);
    if (!data)
        throw std::bad_alloc();
    m_data = static_cast<char *>(data);
    m_size = bytes;
}

#endif
