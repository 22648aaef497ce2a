// What the benchmarks that time a window against the bare work share: how many runs, the time of
// a run on the clock and in this process's CPU, the fastest of those kept, and the peak memory
// counted afresh before a step.
#pragma once
#include <functional>

namespace BenchClock {

// $QV_BENCH_RUNS, or 3.
int Runs();

// This process's CPU time so far, in ms.
double ProcessCpuMs();

// The fastest run: its time on the clock and its CPU time (this process's, or a child's when
// the work is another program), in ms; -1 before the first run.
struct Cost
{
    double wallMs = -1;
    double cpuMs = -1;
    void keep(double wall, double cpu);
};

// Times `work` on the clock and in this process's CPU time into `cost`.
void Timed(Cost &cost, const std::function<void()> &work);

// The peak memory (VmHWM) counted afresh from here (Linux: "5" to clear_refs resets it).
void ResetPeak();

} // namespace BenchClock
