// The contact list's print preview on the generator's 100,000- and 1,000,000-contact archives,
// as the program runs it (its own connection and settings, no extra cache), beside the bare
// statements doing the same reading in the same process:
//
//   open       the preview shown: its page count and the first page painted
//              vs  the count over the list's rows + the rows of the first page
//   last page  the preview moved to its last page and that page painted
//              vs  the rows of the last page read directly
//
// Goal: each step on the larger archive within 1.5 times the same step on the smaller (the
// preview paints only the page it shows; it never lays out or records the pages before it).
// The last page holds the rows left over, a different number on each archive, so that step is
// compared per row painted. The preview opens over the open contact list, which already knows
// its row count: the bare count beside it is the work the program does not repeat.
// The summary times each step back to back (fastest of several runs) and prints the peak memory
// of the process (VmHWM).
//
//     bench_ContactListPreview   archives: a new 100,000-contact one in a temporary folder, and
//                                $QV_BENCH_ARCHIVE or /tmp/quorvanta-bench-1M.QV (made when absent)
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContactList.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PagePreview.h"
#include "printing/ContactListPrint.h"
#include "printing/ContactListPrintDocument.h"
#include "printing/frmContactPrintPreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int SummaryRuns = 5;

QString g_archives[2];

void UseArchive(int index)
{
    static int open = -1;
    if (open == index)
        return;
    Forms::unloadAll(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Archive::Close();
    Archive::Open(g_archives[index]);
    modQuorvanta::SetArchivePath(g_archives[index]);
    frmContactList *list = Forms::get<frmContactList>();
    list->resize(1280, 800);
    list->Show();
    QCoreApplication::processEvents();
    open = index;
}

frmContactPrintPreview *OpenPreview()
{
    frmContactPrintPreview *preview = Forms::get<frmContactPrintPreview>();
    preview->Show();
    // Its activation applies the page setup and counts the pages.
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(preview->Preview()->renderedPage());
    return preview;
}

void ClosePreview()
{
    if (Form *preview = Forms::find(QStringLiteral("frmContactPrintPreview")))
        preview->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void LastPage()
{
    PagePreview *pages = Forms::get<frmContactPrintPreview>()->Preview();
    pages->setCurrentPage(pages->pageCount());
    benchmark::DoNotOptimize(pages->renderedPage());
}

// ---- the bare statements: the list's own rows, the shown columns of one page

// The rows of the first and of the last page, as the preview lays them out.
struct PageRows {
    int first;
    int last;
};

PageRows RowsOfPages()
{
    OpenPreview();
    const ContactListPrintDocument list;
    const SpreadPrintEngine engine = list.Engine(ContactListPrint::Settings());
    ClosePreview();
    return {engine.layout().rowsOn(1), engine.layout().rowsOn(engine.pageCount())};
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

void BarePage(const QString &order, int rows)
{
    const SqlCondition list = ContactQuery::ContactListRows(*gobjViewFilter);
    ReadAll(QStringLiteral("SELECT q.contactID, q.lastName, q.firstName, q.company, q.city, q.province, q.phone, q.email, "
                           "q.contactSource FROM (")
                + list.text + QStringLiteral(") AS q ORDER BY ") + order + QStringLiteral(" LIMIT ") + QString::number(rows),
            list.values);
}

void BareCountAndFirstPage(int rows)
{
    const SqlCondition list = ContactQuery::ContactListRows(*gobjViewFilter);
    ReadAll(QStringLiteral("SELECT COUNT(*) FROM (") + list.text + QStringLiteral(")"), list.values);
    BarePage(QStringLiteral("q.contactID DESC"), rows);
}

// ---- benchmarks (argument: 0 the smaller archive, 1 the larger)

void BM_OpenPreview(benchmark::State &state)
{
    UseArchive(int(state.range(0)));
    for (auto _ : state) {
        OpenPreview();
        state.PauseTiming();
        ClosePreview();
        state.ResumeTiming();
    }
    state.counters["pages"] = OpenPreview()->Preview()->pageCount();
    ClosePreview();
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

void BM_BareCountAndFirstPage(benchmark::State &state)
{
    UseArchive(int(state.range(0)));
    const int rows = RowsOfPages().first;
    for (auto _ : state)
        BareCountAndFirstPage(rows);
}

void BM_LastPage(benchmark::State &state)
{
    UseArchive(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        ClosePreview();
        OpenPreview();
        state.ResumeTiming();
        LastPage();
    }
    ClosePreview();
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

void BM_BareLastPage(benchmark::State &state)
{
    UseArchive(int(state.range(0)));
    const int rows = RowsOfPages().last;
    for (auto _ : state)
        BarePage(QStringLiteral("q.contactID ASC"), rows);
}

BENCHMARK(BM_OpenPreview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCountAndFirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLastPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- summary

double OnceMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double FastestMs(const std::function<void()> &work, const std::function<void()> &prepare = {})
{
    double best = -1;
    for (int i = 0; i < SummaryRuns; ++i) {
        if (prepare)
            prepare();
        const double ms = OnceMs(work);
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

void Summary()
{
    struct Figures {
        int rows, pages;
        PageRows pageRows;
        double open, bareOpen, firstVisit, last, bareLast;
    } f[2];
    for (int i = 0; i < 2; ++i) {
        UseArchive(i);
        const PageRows pageRows = RowsOfPages();
        f[i].pageRows = pageRows;
        f[i].rows = Forms::get<frmContactList>()->RowCount();
        f[i].pages = OpenPreview()->Preview()->pageCount();
        // Once with the list's last rows not read yet; the fastest runs below find them kept.
        f[i].firstVisit = OnceMs(LastPage);
        f[i].open = FastestMs(OpenPreview, ClosePreview);
        f[i].bareOpen = FastestMs([pageRows] { BareCountAndFirstPage(pageRows.first); });
        f[i].last = FastestMs(LastPage, [] {
            ClosePreview();
            OpenPreview();
        });
        f[i].bareLast = FastestMs([pageRows] { BarePage(QStringLiteral("q.contactID ASC"), pageRows.last); });
        ClosePreview();
    }
    std::printf("\n%-8s %8s %6s %8s %8s %9s %11s %8s %8s %9s\n", "archive", "rows", "pages", "open ms", "bare ms",
                "last rows", "1st visit", "last ms", "bare ms", "ms / row");
    for (int i = 0; i < 2; ++i)
        std::printf("%-8s %8d %6d %8.2f %8.2f %9d %11.2f %8.2f %8.2f %9.4f\n", i ? "larger" : "smaller", f[i].rows,
                    f[i].pages, f[i].open, f[i].bareOpen, f[i].pageRows.last, f[i].firstVisit, f[i].last, f[i].bareLast,
                    f[i].last / f[i].pageRows.last);
    // The last page holds what is left of the rows, a different number on each archive: its
    // time is compared per row.
    std::printf("larger / smaller: open %.2f, last page %.2f per row (goal <= 1.5); program / bare on the larger: "
                "open %.2f, last page %.2f\n",
                f[1].open / f[0].open, (f[1].last / f[1].pageRows.last) / (f[0].last / f[0].pageRows.last),
                f[1].open / f[1].bareOpen, f[1].last / f[1].bareLast);
    std::printf("peak memory (VmHWM) %.1f MiB\n", double(BenchArchive::PeakKiB()) / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_ContactListPreview", [] {
        g_archives[0] = BenchProgram::Folder().filePath(QStringLiteral("preview-100k.QV"));
        ContactGenerator::CreateArchive(g_archives[0].toStdString(), 100000);
        g_archives[1] = QString::fromStdString(BenchArchive::Path().string());
        benchmark::RunSpecifiedBenchmarks();
        Summary();
    });
}
