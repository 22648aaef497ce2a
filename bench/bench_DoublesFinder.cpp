// The duplicate finder over "tutti i contatti" on a large archive, as the program runs it (its
// own connection and settings, no extra cache): both sets read and every contact matched against
// the index of addresses, the window's lists left out. Beside it, in the same run, the sqlite3
// shell reads the same two statements (scope and reference) from the same archive. Goal: within
// 2x of the shell. Reports the peak memory of the process (VmHWM), which holds the two sets.
//
//     bench_DoublesFinder   archive: $QV_BENCH_ARCHIVE, or /tmp/quorvanta-bench-1M.QV (made when absent)
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"

#include "app/modQuorvanta.h"
#include "platform/Archive.h"
#include "transfer/CleaningScope.h"
#include "transfer/DoublesSearch.h"

#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

constexpr int SummaryRuns = 3;
QString g_path;

// The finder's work without its window: the duplicates found among the contacts examined.
qint64 Finder(qint64 *examined = nullptr)
{
    const DoublesSearch search(CleaningScope::PairsQuery(CleaningScope::Scope::All));
    qint64 found = 0;
    for (qsizetype i = 0; i < search.scope().size(); ++i)
        found += search.IsDuplicate(i) ? 1 : 0;
    if (examined)
        *examined = search.scope().size();
    return found;
}

void Shell()
{
    const QString statement = CleaningScope::AllWithAddress + QLatin1Char(';');
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), g_path, statement, statement});
    if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
        throw std::runtime_error("sqlite3 shell failed");
}

void BM_Sqlite3ShellTwoStatements(benchmark::State &state)
{
    for (auto _ : state)
        Shell();
}

void BM_DoublesFinderAll(benchmark::State &state)
{
    qint64 found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = Finder());
    state.counters["duplicates"] = double(found);
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

BENCHMARK(BM_Sqlite3ShellTwoStatements)->Unit(benchmark::kMillisecond)->Iterations(SummaryRuns);
BENCHMARK(BM_DoublesFinderAll)->Unit(benchmark::kMillisecond)->Iterations(SummaryRuns);

double FastestMs(const std::function<void()> &work)
{
    double best = -1;
    for (int i = 0; i < SummaryRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

void Summary()
{
    qint64 examined = 0;
    const qint64 found = Finder(&examined);
    const double program = FastestMs([] { Finder(); });
    const double shell = FastestMs(Shell);
    std::printf("\n%lld contacts with an address, %lld duplicates\n", (long long)examined, (long long)found);
    std::printf("%-22s %12s %10s %8s %6s\n", "step", "program ms", "shell ms", "ratio", "goal");
    std::printf("%-22s %12.1f %10.1f %8.2f %6s\n", "finder, all contacts", program, shell, program / shell, "2");
    std::printf("peak memory (VmHWM) %.1f MiB\n", double(BenchArchive::PeakKiB()) / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_DoublesFinder", [] {
        g_path = QString::fromStdString(BenchArchive::Path().string());
        Archive::Open(g_path);
        modQuorvanta::SetArchivePath(g_path);
        benchmark::RunSpecifiedBenchmarks();
        Summary();
    });
}
