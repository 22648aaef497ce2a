/*
 * Finds the archive the benchmarks share, generating it with ContactGenerator on first use (slow),
 * and reads this process's memory figures from /proc/self/status.
 */
#include "support/BenchArchive.h"

#include "support/ContactGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

std::filesystem::path BenchArchive::Path()
{
    const char *set = std::getenv("QV_BENCH_ARCHIVE");
    // An empty variable counts as unset.
    const std::filesystem::path path = set && *set ? set : "/tmp/quorvanta-bench-1M.QV";
    if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "making %s (%lld contacts)...\n", path.c_str(), static_cast<long long>(Contacts));
        ContactGenerator::CreateArchive(path, Contacts);
    }
    return path;
}

long BenchArchive::StatusKiB(const char *key)
{
    std::ifstream status("/proc/self/status");
    const std::string wanted(key);
    for (std::string line; std::getline(status, line);) {
        // rfind at position 0 tests for a prefix; strtol skips the spaces after the key and stops
        // before " kB".
        if (line.rfind(wanted, 0) == 0)
            return std::strtol(line.c_str() + wanted.size(), nullptr, 10);
    }
    return -1;
}

long BenchArchive::PeakKiB()
{
    return StatusKiB("VmHWM:");
}
