// Synthetic archives for the benchmarks: a new archive made from the project's schema and fixed
// rows, filled with any number of made-up contacts whose spread looks like a real business's
// (common surnames repeat, big provinces hold most contacts, some e-mail addresses are missing,
// shared or malformed). The same seed and count always give the same contents.
#pragma once
#include <cstdint>
#include <filesystem>

namespace ContactGenerator {

inline constexpr std::uint32_t DefaultSeed = 20240917;

// The data/ folder of the source tree, holding schema.sql and lookup.sql: QV_SOURCE_DIR/data,
// or the one the build folder above the program was made from. Found at run time so that no
// folder is compiled in (a clone elsewhere shares the compiler cache).
std::filesystem::path SourceDataDir();

// Creates the archive at `path` and fills it with `contacts` contacts, plus 8 contact sources,
// 20 professions, the titles, 15 products (about 30% of the contacts are interested in some),
// 20 tasks linked to about one contact in 200, 2 to 4 versions per product, 6 resellers and one
// sale per contact (at most 100,000) over the ten years 2017 to 2026. Refuses a path that already exists. Throws
// std::runtime_error on any failure, and then leaves no file behind.
void CreateArchive(const std::filesystem::path &path, std::int64_t contacts, std::uint32_t seed = DefaultSeed,
                   const std::filesystem::path &dataDir = SourceDataDir());

} // namespace ContactGenerator
