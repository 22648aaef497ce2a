// What the benchmarks on a large archive share: the archive itself and the peak memory of the
// process, which they report beside their times.
#pragma once
#include <cstdint>
#include <filesystem>

namespace BenchArchive {

inline constexpr std::int64_t Contacts = 1000000;

// $QV_BENCH_ARCHIVE, or /tmp/quorvanta-bench-1M.QV; made with Contacts contacts when absent.
std::filesystem::path Path();

// A figure of this process's memory in /proc/self/status ("VmRSS:", "VmHWM:"), in KiB; -1 when
// the system does not say.
long StatusKiB(const char *key);
// The peak resident memory of this process (VmHWM), in KiB; -1 when the system does not say.
long PeakKiB();

} // namespace BenchArchive
