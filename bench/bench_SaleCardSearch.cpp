// The sale card's contact search on a large archive, as the program runs it (the card's own
// search, its own connection and settings, no extra cache), beside the bare statement doing the
// same work in the same process on the same connection:
//
//   empty search   "Cerca" with the three boxes empty, first rows shown   vs  the first page of
//                                                                             tab_contact read bare
//   last name      "Cerca" with a last name typed ("ross")                 vs  its first page bare
//
// After the benchmarks a summary times each pair back to back (fastest of several runs), prints
// the ratios against the goal (first rows within 1.5x the bare query) and the peak memory of
// the process (VmHWM).
//
//     bench_SaleCardSearch   archive: $QV_BENCH_ARCHIVE, or /tmp/quorvanta-bench-1M.QV (made when absent)
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"

#include "app/modQuorvanta.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/SqlPattern.h"
#include "platform/ui/Forms.h"
#include "sales/ContactSearchModel.h"
#include "sales/frmSale.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int SummaryRuns = 50;

frmSale *Card()
{
    static frmSale *shown = nullptr;
    frmSale *card = Forms::get<frmSale>();
    if (card != shown) {
        card->Show();
        QCoreApplication::processEvents();
        shown = card;
    }
    return card;
}

// "Cerca" with the given last name: the list holds its first rows when the click returns. The
// paint of the rows in sight costs the same for any list and is timed on its own.
void ProgramSearch(const QString &lastName)
{
    frmSale *card = Card();
    card->findChild<QLineEdit *>(QStringLiteral("txtLastName"))->setText(lastName);
    card->findChild<QPushButton *>(QStringLiteral("cmdContactSearch"))->click();
}

void Paint()
{
    Card()->findChild<QTreeView *>(QStringLiteral("lvwContact"))->viewport()->repaint();
}

// The first page of the same search read bare, every value of every row.
void BareSearch(const QString &lastName)
{
    ArchiveConnection cn;
    QVariantList values;
    QString sql = QStringLiteral("SELECT contactID, lastName, firstName, company FROM tab_contact WHERE 1 = 1");
    if (!lastName.isEmpty())
        sql += QStringLiteral(" AND ") + SqlPattern::Condition(QStringLiteral("lastName"), '%' + lastName + '%', values);
    sql += QStringLiteral(" ORDER BY contactID LIMIT ?");
    values << ContactSearchModel::PageRows;
    ArchiveQuery q(cn, sql, values);
    while (q.next()) {
        for (int column = 0; column < 4; ++column)
            benchmark::DoNotOptimize(q.value(column));
    }
}

const QString Typed = QStringLiteral("ross");

void BM_EmptySearch(benchmark::State &state)
{
    for (auto _ : state)
        ProgramSearch(QString());
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

void BM_BareEmptySearch(benchmark::State &state)
{
    Card();
    for (auto _ : state)
        BareSearch(QString());
}

void BM_LastNameSearch(benchmark::State &state)
{
    for (auto _ : state)
        ProgramSearch(Typed);
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

void BM_BareLastNameSearch(benchmark::State &state)
{
    Card();
    for (auto _ : state)
        BareSearch(Typed);
}

BENCHMARK(BM_EmptySearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareEmptySearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastNameSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLastNameSearch)->Unit(benchmark::kMillisecond);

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
    std::printf("\n%-16s %12s %10s %8s %6s\n", "step", "program ms", "bare ms", "ratio", "goal");
    const auto line = [](const char *step, double program, double bare, const char *goal) {
        std::printf("%-16s %12.2f %10.2f %8.2f %6s\n", step, program, bare, program / bare, goal);
    };
    line("empty search", FastestMs([] { ProgramSearch(QString()); }), FastestMs([] { BareSearch(QString()); }), "1.5");
    line("last name", FastestMs([] { ProgramSearch(Typed); }), FastestMs([] { BareSearch(Typed); }), "-");
    std::printf("one screen of the list painted: %.2f ms\n", FastestMs(Paint));
    std::printf("peak memory (VmHWM) %.1f MiB\n", double(BenchArchive::PeakKiB()) / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_SaleCardSearch", [] {
        const QString path = QString::fromStdString(BenchArchive::Path().string());
        Archive::Open(path);
        modQuorvanta::SetArchivePath(path);
        benchmark::RunSpecifiedBenchmarks();
        Summary();
    });
}
