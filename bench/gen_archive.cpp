// gen_archive <path> <N> [seed]: writes a new archive with N synthetic contacts for the
// benchmarks and for trying the program on a large archive. Never overwrites a file.
#include "support/ContactGenerator.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

namespace {

// Accepts only text that from_chars reads in full, so "12x" and values too large for the type
// fail; for the unsigned seed a leading minus sign fails too.
template<typename Number>
bool parse(std::string_view text, Number &value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

// Exits with 2 on bad arguments, 1 when the path exists or the archive cannot be made, and 0 on
// success.
int main(int argc, char **argv)
{
    std::int64_t contacts = 0;
    std::uint32_t seed = ContactGenerator::DefaultSeed;
    if (argc < 3 || argc > 4 || !parse(argv[2], contacts) || contacts < 0 || (argc == 4 && !parse(argv[3], seed))) {
        std::fprintf(stderr, "usage: %s <path> <N> [seed]\n  writes a new archive with N synthetic contacts"
                             " (seed %u unless given)\n", argv[0], ContactGenerator::DefaultSeed);
        return 2;
    }
    const std::filesystem::path path(argv[1]);
    std::error_code error;
    // symlink_status makes even a dangling link count as existing; CreateArchive refuses such a
    // path as well, but this check gives a plainer message first.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        std::fprintf(stderr, "gen_archive: %s already exists; it is not overwritten\n", argv[1]);
        return 1;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        ContactGenerator::CreateArchive(path, contacts, seed);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The size is shown in MB of a million bytes, read from the finished file.
        std::printf("%s: %lld contacts, seed %u, %.1f s, %.1f MB\n", argv[1], static_cast<long long>(contacts), seed,
                    took.count(), double(std::filesystem::file_size(path)) / 1e6);
    } catch (const std::exception &e) {
        // Any partly made file has already been deleted by CreateArchive before the exception
        // arrives here.
        std::fprintf(stderr, "gen_archive: %s\n", e.what());
        return 1;
    }
    return 0;
}
