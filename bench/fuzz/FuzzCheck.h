// What the fuzz targets share: the check that stops a run with the broken rule named (libFuzzer
// then keeps the input), and the cutting of a byte stream into reads.
#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define Check(condition) \
    do { \
        if (!(condition)) { \
            std::fprintf(stderr, "check failed: %s (line %d)\n", #condition, __LINE__); \
            std::abort(); \
        } \
    } while (false)

namespace FuzzCuts {

// Hands the bytes over in place (no copy per piece): the first piece ends at `first`, every
// later one is `step` bytes long. An empty input still gives one empty piece.
template <typename Piece>
void Feed(const QByteArray &input, qsizetype first, qsizetype step, Piece piece)
{
    qsizetype from = 0;
    for (qsizetype to = std::min(first, input.size());; to = std::min(to + step, input.size())) {
        piece(QByteArrayView(input.constData() + from, to - from));
        from = to;
        if (from == input.size())
            break;
    }
}

// The same bytes read whole, in two reads cut where `a` and `b` say, and in pieces of one to
// eight bytes must give equal results. `read(first, step)` reads the bytes so cut.
template <typename Read, typename Same>
void CheckEveryCut(qsizetype size, uint8_t a, uint8_t b, Read read, Same same)
{
    const auto whole = read(size, 1);
    const qsizetype split = (a << 8 | b) % (size + 1);
    Check(same(whole, read(split, size)));
    const qsizetype step = 1 + a % 8;
    Check(same(whole, read(split % step == 0 ? step : split % step, step)));
}

} // namespace FuzzCuts
