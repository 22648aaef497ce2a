// Deterministic random picks for the synthetic archive. The standard distributions may differ
// between library implementations, so only the raw std::mt19937 stream is used and everything
// else is derived here: a seed gives the same archive with any compiler.
#pragma once
#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

class Random
{
public:
    explicit Random(std::uint32_t seed) : m_engine(seed) {}

    // A whole number in [0, n).
    std::uint32_t below(std::uint32_t n) { return std::uint32_t((std::uint64_t(m_engine()) * n) >> 32); }
    // A whole number in [low, high].
    int between(int low, int high) { return low + int(below(std::uint32_t(high - low + 1))); }
    // A number in [0, 1).
    double unit() { return m_engine() / 4294967296.0; }
    bool chance(double probability) { return unit() < probability; }

private:
    std::mt19937 m_engine;
};

// Picks an index with a probability proportional to its weight.
class WeightedPick
{
public:
    WeightedPick() = default;
    explicit WeightedPick(std::span<const double> weights)
    {
        double sum = 0;
        for (double w : weights)
            m_cumulative.push_back(sum += w);
    }

    // Weights 1/(rank + shift), ranks from 1: the first entries repeat often, as common names
    // do, while the tail still gets picked; a smaller shift makes the head stronger.
    static WeightedPick zipf(std::size_t count, double shift = 10)
    {
        std::vector<double> weights(count);
        for (std::size_t rank = 0; rank < count; ++rank)
            weights[rank] = 1.0 / (double(rank + 1) + shift);
        return WeightedPick(weights);
    }

    std::size_t operator()(Random &random) const
    {
        const double target = random.unit() * m_cumulative.back();
        const auto at = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), target);
        return std::min<std::size_t>(at - m_cumulative.begin(), m_cumulative.size() - 1);
    }

private:
    std::vector<double> m_cumulative;
};
