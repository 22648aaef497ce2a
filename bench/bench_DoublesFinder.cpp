// The two cleaning windows that fill a list while they work, in two parts.
//
// Windows: "Individua duplicati email..." and "Test email..." over "tutti i contatti" on the
// generator's archives of 10,000 and 100,000 contacts, as the user waits on them: the main
// window with its contact list, the window opened by its command and shown, and the time from
// the click on "Avvia" until the end box comes up. Beside each, in the same process and run,
// its search alone: the same sets read and every contact tested, no window. Run it through
// tests/support/onscreen for a real window system (Xvfb with a window manager); offscreen nothing
// is painted. Goals: each window within 2x its search alone, and its cost per contact flat
// (100,000 contacts within 1.5x the cost per contact of 10,000). Peak memory (VmHWM) per archive.
//
// Search: the duplicate finder over "tutti i contatti" on the 1,000,000-contact archive, as the
// program runs it (its own connection and settings, no extra cache), both sets read and every
// contact matched, beside the sqlite3 shell reading the same two statements from the same
// archive. Goal: within 2x of the shell.
//
//     tests/support/onscreen bench_DoublesFinder [--windows | --search]
//         windows: /tmp/quorvanta-bench-10k.QV and /tmp/quorvanta-bench-100k.QV (made when absent)
//         search:  $QV_BENCH_ARCHIVE, or /tmp/quorvanta-bench-1M.QV (made when absent)
//         $QV_BENCH_RUNS: runs of each window and search (the fastest counts), 3 unless set
#include "support/BenchArchive.h"
#include "support/BenchClock.h"
#include "support/BenchEvents.h"
#include "support/BenchMainWindow.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/frmMain.h"
#include "app/modQuorvanta.h"
#include "platform/Archive.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "transfer/AddressPairs.h"
#include "transfer/AddressTests.h"
#include "transfer/CleaningScope.h"
#include "transfer/DoublesSearch.h"
#include "transfer/frmContactCheckEmail.h"
#include "transfer/frmContactDoubles.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

using BenchClock::Cost;
using BenchClock::ProcessCpuMs;
using BenchClock::ResetPeak;
using BenchClock::Runs;
using BenchClock::Timed;

constexpr int SummaryRuns = 5;
QString g_path;

double ChildrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &v) { return double(v.tv_sec) * 1e3 + double(v.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// ---- the windows as the user waits on them ----

// The finder's search alone: the duplicates among the contacts examined.
qint64 DoublesAlone(qint64 *examined = nullptr)
{
    const DoublesSearch search(CleaningScope::PairsQuery(CleaningScope::Scope::All));
    qint64 found = 0;
    for (qsizetype i = 0; i < search.scope().size(); ++i)
        found += search.IsDuplicate(i) ? 1 : 0;
    if (examined)
        *examined = search.scope().size();
    return found;
}

// The e-mail check's search alone: the malformed addresses among those examined.
qint64 CheckEmailAlone(qint64 *examined = nullptr)
{
    const AddressPairs pairs =
        AddressPairs::Read(CleaningScope::PairsQuery(CleaningScope::Scope::All), AddressPairs::Keep::NotBlank);
    AddressTests tests;
    qint64 found = 0;
    for (qsizetype i = 0; i < pairs.size(); ++i)
        found += tests.IsMalformed(pairs.addressText(i)) ? 1 : 0;
    if (examined)
        *examined = pairs.size();
    return found;
}

using BenchEvents::ProcessEventsFor;

// The window opened by the main window's command, shown and exposed, "tutti i contatti" chosen;
// then "Avvia" until the end box. Answers the time on the clock and in CPU up to the box, and
// the entries listed.
template <class W>
void WindowRun(const char *command, Cost &cost, int &listed)
{
    gfrmMain->ActiveBar21()->tool(QStringLiteral("mnuContact"), QLatin1String(command))->trigger();
    W *window = Forms::get<W>();
    BenchEvents::WaitExposed(window);
    ProcessEventsFor(300);
    window->template findChild<QRadioButton *>(QStringLiteral("optSelection(3)"))->click();
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    double cpu = 0;
    double wallMs = -1;
    double cpuMs = -1;
    SetMsgBoxHook([&](const MsgBoxCall &) {
        if (wallMs < 0) {
            wallMs = double(timer.nsecsElapsed()) / 1e6;
            cpuMs = ProcessCpuMs() - cpu;
        }
        return int(vbOK);
    });
    timer.start();
    cpu = ProcessCpuMs();
    window->template findChild<QPushButton *>(QStringLiteral("cmdStart"))->click();
    SetMsgBoxHook({});
    cost.keep(wallMs, cpuMs);
    listed = window->template findChild<QTreeWidget *>(QStringLiteral("lvwItem1"))->topLevelItemCount();
    window->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ProcessEventsFor(100);
}

struct WindowFigures {
    qint64 contacts = 0;
    qint64 examined = 0;
    qint64 found = 0;
    int listed = 0;
    Cost alone;
    Cost window;
};

void PrintWindowRow(const char *name, const WindowFigures &f)
{
    const double perAlone = f.alone.wallMs * 1e3 / double(f.examined);
    const double perWindow = f.window.wallMs * 1e3 / double(f.examined);
    std::printf("%-22s %8lld %8lld %7d %10.1f %10.1f %10.1f %10.1f %6.2f %9.2f %9.2f\n", name, (long long)f.contacts,
                (long long)f.examined, f.listed, f.alone.wallMs, f.alone.cpuMs, f.window.wallMs, f.window.cpuMs,
                f.window.wallMs / f.alone.wallMs, perAlone, perWindow);
}

std::filesystem::path WindowArchive(qint64 contacts)
{
    const std::filesystem::path path =
        "/tmp/quorvanta-bench-" + std::to_string(contacts / 1000) + "k.QV";
    if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "making %s (%lld contacts)...\n", path.c_str(), static_cast<long long>(contacts));
        ContactGenerator::CreateArchive(path, contacts);
    }
    return path;
}

void Windows()
{
    const qint64 sizes[] = {10000, 100000};
    WindowFigures doubles[2];
    WindowFigures check[2];
    long peak[2] = {-1, -1};
    std::printf("\nwindows on %s, fastest of %d runs of each\n", qPrintable(QGuiApplication::platformName()), Runs());
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        std::printf("(not a real window system: run through tests/support/onscreen for the figures)\n");
    for (int s = 0; s < 2; ++s) {
        BenchMainWindow::Close();
        BenchMainWindow::Start(QString::fromStdString(WindowArchive(sizes[s]).string()));
        ResetPeak();
        doubles[s].contacts = check[s].contacts = sizes[s];
        doubles[s].found = DoublesAlone(&doubles[s].examined);
        check[s].found = CheckEmailAlone(&check[s].examined);
        // In turn, so that both meet the same load.
        for (int run = 0; run < Runs(); ++run) {
            Timed(doubles[s].alone, [] { DoublesAlone(); });
            WindowRun<frmContactDoubles>("miContactDoublesFinder", doubles[s].window, doubles[s].listed);
            Timed(check[s].alone, [] { CheckEmailAlone(); });
            WindowRun<frmContactCheckEmail>("miContactCheckEmail", check[s].window, check[s].listed);
        }
        peak[s] = BenchArchive::PeakKiB();
        if (doubles[s].listed != doubles[s].found || check[s].listed != check[s].found)
            std::printf("!! a window listed another number of entries than its search found\n");
    }
    BenchMainWindow::Close();

    std::printf("%-22s %8s %8s %7s %10s %10s %10s %10s %6s %9s %9s\n", "window", "contacts", "examined", "listed",
                "alone ms", "alone CPU", "window ms", "window CPU", "ratio", "alone us", "window us");
    for (int s = 0; s < 2; ++s) {
        PrintWindowRow("Individua duplicati", doubles[s]);
        PrintWindowRow("Test email", check[s]);
    }
    std::printf("goal: ratio (window ms / alone ms) <= 2; us = microseconds per contact examined, on the clock\n");
    // The search alone beside it shows how much the machine's load moves the same figure.
    const auto flat = [](const WindowFigures *f, Cost WindowFigures::*cost) {
        return ((f[1].*cost).wallMs / double(f[1].examined)) / ((f[0].*cost).wallMs / double(f[0].examined));
    };
    std::printf("cost per contact, 100,000 against 10,000 (goal <= 1.5): Individua duplicati %.2f (search alone %.2f),"
                " Test email %.2f (search alone %.2f)\n",
                flat(doubles, &WindowFigures::window), flat(doubles, &WindowFigures::alone),
                flat(check, &WindowFigures::window), flat(check, &WindowFigures::alone));
    std::printf("peak memory (VmHWM): 10,000 contacts %.1f MiB, 100,000 contacts %.1f MiB\n", double(peak[0]) / 1024.0,
                double(peak[1]) / 1024.0);
}

// ---- the search on 1,000,000 contacts against the shell ----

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
        benchmark::DoNotOptimize(found = DoublesAlone());
    state.counters["duplicates"] = double(found);
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

BENCHMARK(BM_Sqlite3ShellTwoStatements)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DoublesFinderAll)->Unit(benchmark::kMillisecond)->Iterations(3);

// The fastest of several runs of each, taken in turn so that both meet the same load; the
// machine may be busy, so the CPU time each spent is kept beside the time on the clock.
void Search()
{
    g_path = QString::fromStdString(BenchArchive::Path().string());
    Archive::Open(g_path);
    modQuorvanta::SetArchivePath(g_path);
    ResetPeak();
    benchmark::RunSpecifiedBenchmarks();

    qint64 examined = 0;
    const qint64 found = DoublesAlone(&examined);
    Cost program;
    Cost shell;
    for (int i = 0; i < SummaryRuns; ++i) {
        Timed(program, [] { DoublesAlone(); });
        QElapsedTimer timer;
        timer.start();
        const double cpu = ChildrenCpuMs();
        Shell();
        shell.keep(double(timer.nsecsElapsed()) / 1e6, ChildrenCpuMs() - cpu);
    }
    std::printf("\n%lld contacts with an address, %lld duplicates\n", (long long)examined, (long long)found);
    std::printf("%-26s %12s %10s %8s %6s\n", "step", "program ms", "shell ms", "ratio", "goal");
    std::printf("%-26s %12.1f %10.1f %8.2f %6s\n", "finder, all (clock)", program.wallMs, shell.wallMs,
                program.wallMs / shell.wallMs, "2");
    std::printf("%-26s %12.1f %10.1f %8.2f %6s\n", "finder, all (CPU)", program.cpuMs, shell.cpuMs,
                program.cpuMs / shell.cpuMs, "2");
    std::printf("peak memory (VmHWM) %.1f MiB\n", double(BenchArchive::PeakKiB()) / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    // Our own switch, taken out before the benchmark library reads the rest.
    bool windows = true;
    bool search = true;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--windows") == 0)
            search = false;
        else if (std::strcmp(argv[i], "--search") == 0)
            windows = false;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return BenchProgram::Main(argc, argv, "bench_DoublesFinder", [&] {
        if (windows)
            Windows();
        if (search)
            Search();
    });
}
