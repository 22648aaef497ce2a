// The duplicate finder over "tutti i contatti" on a large archive, as the program runs it (its
// own connection and settings, no extra cache): both sets read and every contact matched against
// the index of addresses, the window's lists left out. Beside it, in the same run, the sqlite3
// shell reads the same two statements (scope and reference) from the same archive. Goal: within
// 2x of the shell. Reports the peak memory of the process (VmHWM), which holds the two sets.
// For reference, the summary also times the whole run in the window (its lists and title
// included, the end box answered at once).
//
//     bench_DoublesFinder   archive: $QV_BENCH_ARCHIVE, or /tmp/quorvanta-bench-1M.QV (made when absent)
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"

#include "app/modQuorvanta.h"
#include "platform/Archive.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "transfer/CleaningScope.h"
#include "transfer/DoublesSearch.h"
#include "transfer/frmContactDoubles.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <utility>

namespace {

constexpr int SummaryRuns = 5;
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

// "Avvia" over "tutti i contatti" in the window; answers the entries listed.
int WindowRun()
{
    frmContactDoubles *window = Forms::get<frmContactDoubles>();
    window->findChild<QRadioButton *>(QStringLiteral("optSelection(3)"))->setChecked(true);
    window->findChild<QPushButton *>(QStringLiteral("cmdStart"))->click();
    return window->findChild<QTreeWidget *>(QStringLiteral("lvwItem1"))->topLevelItemCount();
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

BENCHMARK(BM_Sqlite3ShellTwoStatements)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DoublesFinderAll)->Unit(benchmark::kMillisecond)->Iterations(3);

struct Cost {
    double wallMs = -1;
    double cpuMs = -1;   // this process's, or the shell's (a child) for the shell
};

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double ChildrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &v) { return double(v.tv_sec) * 1e3 + double(v.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The fastest of several runs of each, taken in turn so that both meet the same load; the
// machine may be busy, so the CPU time each spent is kept beside the time on the clock.
std::pair<Cost, Cost> FastestPair(const std::function<void()> &program, const std::function<void()> &shell)
{
    Cost best[2];
    const auto keep = [](Cost &cost, double wall, double cpu) {
        cost.wallMs = cost.wallMs < 0 ? wall : std::min(cost.wallMs, wall);
        cost.cpuMs = cost.cpuMs < 0 ? cpu : std::min(cost.cpuMs, cpu);
    };
    for (int i = 0; i < SummaryRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        double cpu = ProcessCpuMs();
        program();
        keep(best[0], double(timer.nsecsElapsed()) / 1e6, ProcessCpuMs() - cpu);
        timer.start();
        cpu = ChildrenCpuMs();
        shell();
        keep(best[1], double(timer.nsecsElapsed()) / 1e6, ChildrenCpuMs() - cpu);
    }
    return {best[0], best[1]};
}

void Summary()
{
    qint64 examined = 0;
    const qint64 found = Finder(&examined);
    const auto [program, shell] = FastestPair([] { Finder(); }, Shell);
    std::printf("\n%lld contacts with an address, %lld duplicates\n", (long long)examined, (long long)found);
    std::printf("%-26s %12s %10s %8s %6s\n", "step", "program ms", "shell ms", "ratio", "goal");
    std::printf("%-26s %12.1f %10.1f %8.2f %6s\n", "finder, all (clock)", program.wallMs, shell.wallMs,
                program.wallMs / shell.wallMs, "2");
    std::printf("%-26s %12.1f %10.1f %8.2f %6s\n", "finder, all (CPU)", program.cpuMs, shell.cpuMs,
                program.cpuMs / shell.cpuMs, "2");
    std::printf("peak memory (VmHWM) %.1f MiB\n", double(BenchArchive::PeakKiB()) / 1024.0);
    SetMsgBoxHook([](const MsgBoxCall &) { return int(vbOK); });
    int listed = 0;
    QElapsedTimer timer;
    timer.start();
    listed = WindowRun();
    const double window = double(timer.nsecsElapsed()) / 1e6;
    std::printf("the window's whole run (%d entries listed): %.1f ms; peak memory then %.1f MiB\n", listed, window,
                double(BenchArchive::PeakKiB()) / 1024.0);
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
