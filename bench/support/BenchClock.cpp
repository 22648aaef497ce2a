/*
 * Times benchmark runs on the steady clock and in this process's CPU time, keeping the fastest of
 * each, and resets the kernel's peak-memory mark.
 */
#include "support/BenchClock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace BenchClock {

int Runs()
{
    const char *runs = std::getenv("QV_BENCH_RUNS");
    const int value = runs ? std::atoi(runs) : 0;
    // A missing, zero, negative or non-numeric value gives 3.
    return value > 0 ? value : 3;
}

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Cost::keep(double wall, double cpu)
{
    // The two minima are kept apart, so the wall and CPU times may come from different runs.
    wallMs = wallMs < 0 ? wall : std::min(wallMs, wall);
    cpuMs = cpuMs < 0 ? cpu : std::min(cpuMs, cpu);
}

void Timed(Cost &cost, const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ProcessCpuMs();
    work();
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    cost.keep(wall.count(), ProcessCpuMs() - cpu);
}

void ResetPeak()
{
    // When the file cannot be opened, the peak is simply not reset.
    if (FILE *refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

} // namespace BenchClock
