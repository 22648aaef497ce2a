// The contact list window on a large archive, as the program runs it (its own connection, its
// own settings, no extra cache), beside the bare statements that do the same work in the same
// process on the same connection:
//
//   open/refresh   SetFilter and the rows in sight read    vs  the count over the filter + the first page
//   scroll to end  the grid scrolled to its last row       vs  the last page read directly
//   sort           a sort on "Cognome", rows in sight      vs  the first page in that order
//
// "Rows in sight" are the cells a paint asks the grid's model for; the paint of one screen is
// timed on its own, as it costs the same for any list.
//   select all     every row selected, read back as ids
//
// After the benchmarks a summary times each pair back to back (fastest of several runs), prints
// the ratios against the goals (open/refresh <= 1.5x, scroll to end <= 2x) and the peak
// memory of the process (VmHWM, goal < 150 MB).
//
//     bench_ContactListWindow [--benchmark_filter=...]   archive: $QV_BENCH_ARCHIVE, or
//                                                        /tmp/quorvanta-bench-1M.QV (made when absent)
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/ContactListModel.h"
#include "contacts/ui/frmContactList.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/IniFile.h"
#include "platform/ui/Forms.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

constexpr int SummaryRuns = 5;
constexpr int PageRows = ContactListModel::PageRows;

frmContactList *List()
{
    static frmContactList *shown = nullptr;
    frmContactList *list = Forms::get<frmContactList>();
    if (list != shown) {
        list->resize(1280, 800);
        list->Show();
        // The window is painted only once the platform has exposed it.
        QCoreApplication::processEvents();
        shown = list;
    }
    return list;
}

ContactListModel *Model()
{
    return static_cast<ContactListModel *>(List()->Grid()->model());
}

// Paints the grid now (the rows in sight are read then, when not read before).
void Paint()
{
    List()->Grid()->viewport()->repaint();
}

// What a paint asks of the rows: every cell in sight. Painting the pixels costs the same for
// any list (about 5 ms a screen offscreen) and is timed on its own.
void ReadInSight()
{
    QTableView *grid = List()->Grid();
    QAbstractItemModel *model = grid->model();
    const int first = qMax(grid->rowAt(0), 0);
    int last = grid->rowAt(grid->viewport()->height() - 1);
    if (last < 0)
        last = model->rowCount() - 1;
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < model->columnCount(); ++column)
            benchmark::DoNotOptimize(model->index(row, column).data());
    }
}

// ---- the program

void OpenOrRefresh()
{
    List()->Grid()->scrollToTop();
    List()->SetFilter();
    ReadInSight();
}

void ScrollToEnd()
{
    List()->Grid()->scrollToBottom();
    ReadInSight();
}

// Column 0 is "Cognome" (indexed: read by key); column 5, "Telefono", has no index, so its
// ids are read once in the background.
void Sort(bool ascending, int column = 0)
{
    Model()->SortBy(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    ReadInSight();
}

// ---- the bare statements: the list's own rows statement and visible fields

QString Fields()
{
    QString fields = QStringLiteral("q.contactID");
    for (const ContactListModel::Column &column : Model()->Columns()) {
        if (!column.field.isEmpty())
            fields += QStringLiteral(", q.\"") + column.field + QLatin1Char('"');
    }
    return fields;
}

qint64 ReadAll(const QString &sql, const QVariantList &values)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql, values);
    qint64 rows = 0;
    const int columns = q.query().record().count();
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

qint64 BarePage(const QString &order)
{
    const SqlCondition rows = ContactQuery::ContactListRows(*gobjViewFilter);
    return ReadAll(QStringLiteral("SELECT ") + Fields() + QStringLiteral(" FROM (") + rows.text + QStringLiteral(") AS q ORDER BY ")
                       + order + QStringLiteral(" LIMIT ") + QString::number(PageRows),
                   rows.values);
}

void BareCountAndFirstPage()
{
    const SqlCondition rows = ContactQuery::ContactListRows(*gobjViewFilter);
    ReadAll(QStringLiteral("SELECT COUNT(*) FROM (") + rows.text + QStringLiteral(")"), rows.values);
    BarePage(QStringLiteral("q.contactID DESC"));
}

void BareLastPage()
{
    BarePage(QStringLiteral("q.contactID ASC"));
}

void BareSortedFirstPage(bool ascending)
{
    const QString dir = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    BarePage(QStringLiteral("q.lastName COLLATE NOCASE") + dir + QStringLiteral(", q.contactID") + dir);
}

// ---- benchmarks

void BM_OpenOrRefresh(benchmark::State &state)
{
    for (auto _ : state)
        OpenOrRefresh();
    state.counters["rows"] = List()->RowCount();
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

void BM_BareCountAndFirstPage(benchmark::State &state)
{
    List();
    for (auto _ : state)
        BareCountAndFirstPage();
}

void BM_ScrollToEnd(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        OpenOrRefresh();
        state.ResumeTiming();
        ScrollToEnd();
    }
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

void BM_BareLastPage(benchmark::State &state)
{
    List();
    for (auto _ : state)
        BareLastPage();
}

void BM_HeaderSort(benchmark::State &state)
{
    OpenOrRefresh();
    bool ascending = true;
    for (auto _ : state) {
        Sort(ascending);
        ascending = !ascending;
    }
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

void BM_BareSortedFirstPage(benchmark::State &state)
{
    List();
    bool ascending = true;
    for (auto _ : state) {
        BareSortedFirstPage(ascending);
        ascending = !ascending;
    }
}

void BM_SelectAll(benchmark::State &state)
{
    OpenOrRefresh();
    for (auto _ : state) {
        List()->Grid()->selectAll();
        benchmark::DoNotOptimize(List()->SelectedContactIDs());
        List()->Grid()->clearSelection();
    }
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

BENCHMARK(BM_OpenOrRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCountAndFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLastPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSortedFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);

// ---- summary

// The fastest of SummaryRuns runs, in milliseconds; `prepare` runs untimed before each.
double FastestMs(const std::function<void()> &work, const std::function<void()> &prepare = {})
{
    double best = -1;
    for (int i = 0; i < SummaryRuns; ++i) {
        if (prepare)
            prepare();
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
    OpenOrRefresh();
    std::printf("\n%-16s %12s %10s %8s %6s\n", "step", "program ms", "bare ms", "ratio", "goal");
    const auto line = [](const char *step, double program, double bare, const char *goal) {
        std::printf("%-16s %12.2f %10.2f %8.2f %6s\n", step, program, bare, program / bare, goal);
    };
    line("open/refresh", FastestMs(OpenOrRefresh), FastestMs(BareCountAndFirstPage), "1.5");
    line("scroll to end", FastestMs(ScrollToEnd, OpenOrRefresh), FastestMs(BareLastPage), "2");
    line("sort ascending", FastestMs([] { Sort(true); }, OpenOrRefresh), FastestMs([] { BareSortedFirstPage(true); }), "-");
    line("sort descending", FastestMs([] { Sort(false); }, OpenOrRefresh), FastestMs([] { BareSortedFirstPage(false); }), "-");
    line("sort, row chosen", FastestMs([] { Sort(true); }, [] {
             OpenOrRefresh();
             QTableView *grid = List()->Grid();
             grid->setCurrentIndex(grid->model()->index(0, 0));
         }),
         FastestMs([] { BareSortedFirstPage(true); }), "-");
    std::printf("sort by a column without index (Telefono): %.0f ms\n", FastestMs([] { Sort(true, 5); }, OpenOrRefresh));
    std::printf("one screen painted (rows already read): %.2f ms\n", FastestMs(Paint));
    std::printf("rows %d, peak memory (VmHWM) %.1f MiB, goal < 150\n", List()->RowCount(), double(BenchArchive::PeakKiB()) / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_ContactListWindow", [] {
        const QString path = QString::fromStdString(BenchArchive::Path().string());
        Archive::Open(path);
        modQuorvanta::SetArchivePath(path);
        benchmark::RunSpecifiedBenchmarks();
        Summary();
    });
}
