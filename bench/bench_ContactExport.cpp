// The contact export on a large archive, as the program runs it (the contact list window on its
// own connection and settings, the export reading the list in pages of its own), beside the bare
// work in the same run:
//
//   delimited   the whole list to a ";" text file   vs  the sqlite3 shell writing the same rows and
//                                                       columns of the same statement in csv mode
//   .xlsx       the whole list to a sheet            vs  the delimited export above
//
// For reference, not a goal: libxlsxwriter alone writing the same cells (header row included) in
// constant-memory mode from an array prepared in memory beforehand, the floor of the .xlsx export.
//
// Peak memory: VmHWM is reset before each step (/proc/self/clear_refs) and read after it, first
// with the row limit at 100,000 and then on the whole list, so a step whose memory grew with its
// rows would show it. Beside the times on the clock, the CPU time of each side (this process, or
// the shell as a child) is shown, as a machine busy with other work stretches the clock times
// unevenly. Goals: delimited <= 1.5x the shell, .xlsx <= 4x the delimited, no step's
// peak growing with the rows.
//
//     bench_ContactExport [--benchmark_filter=...]   archive: $QV_BENCH_ARCHIVE, or
//                                                    /tmp/quorvanta-bench-1M.QV (made when absent)
#include "support/BenchArchive.h"
#include "support/BenchClock.h"
#include "support/BenchProgram.h"

#include "app/modQuorvanta.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/ContactListModel.h"
#include "contacts/ui/frmContactList.h"
#include "platform/Archive.h"
#include "platform/ui/Forms.h"
#include "settings/modQuorvantaSettings.h"
#include "transfer/ContactListRowSource.h"
#include "transfer/SpreadExcelExport.h"
#include "transfer/SpreadTextExport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr qint64 SmallList = 100000;

QString Out(const char *name)
{
    return BenchProgram::Folder().filePath(QLatin1String(name));
}

frmContactList *List(qint64 limit)
{
    gblnMaxContactResultsOn = limit >= 0;
    glngMaxContactResults = limit >= 0 ? qint32(limit) : 0;
    frmContactList *list = Forms::get<frmContactList>();
    list->SetFilter();
    return list;
}

void ExportText(frmContactList *list)
{
    const ContactListRowSource rows(*list->Grid());
    if (!SpreadExportText(rows, Out("contatti.csv"), QLatin1Char(';'), QStringLiteral("\r\n")))
        throw std::runtime_error("delimited export failed");
}

void ExportXlsx(frmContactList *list)
{
    const ContactListRowSource rows(*list->Grid());
    if (!SpreadExportExcelList(rows, Out("contatti.xlsx"), QStringLiteral("Foglio 1 di Quorvanta")))
        throw std::runtime_error(".xlsx export failed");
}

// Every cell of the list with its header row, each as the sheet keeps it (UTF-8, line breaks as LF),
// one after the other with a NUL after each.
struct Cells {
    int rows = 0;   // header row included
    int columns = 0;
    std::string bytes;
    std::vector<size_t> at;   // per cell, row by row: where it starts in bytes
};

Cells PrepareCells(frmContactList *list)
{
    const ContactListRowSource source(*list->Grid());
    Cells cells;
    cells.rows = source.spreadRowCount() + 1;
    cells.columns = source.spreadColumnCount();
    cells.at.reserve(size_t(cells.rows) * size_t(cells.columns));
    for (int r = 0; r < cells.rows; ++r) {
        for (int c = 1; c <= cells.columns; ++c) {
            QString text = r == 0 ? source.spreadCaption(c) : source.spreadCell(r, c);
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            cells.at.push_back(cells.bytes.size());
            cells.bytes += text.toStdString();
            cells.bytes += '\0';
        }
    }
    return cells;
}

// libxlsxwriter alone: one sheet in constant memory, an empty cell left out as the export leaves it.
void BareXlsx(const Cells &cells)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(Out("bare.xlsx").toUtf8().constData(), &options);
    if (!workbook)
        throw std::runtime_error("libxlsxwriter: no workbook");
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Foglio 1 di Quorvanta");
    size_t i = 0;
    for (int r = 0; r < cells.rows; ++r) {
        for (int c = 0; c < cells.columns; ++c, ++i) {
            const char *text = cells.bytes.data() + cells.at[i];
            if (*text)
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), text, nullptr);
        }
    }
    if (workbook_close(workbook) != LXW_NO_ERROR)
        throw std::runtime_error("libxlsxwriter: the file was not written");
}

// The list's own statement and visible fields, newest first, through the shell's csv mode.
void ShellCsv(frmContactList *list, qint64 limit)
{
    QStringList fields;
    for (const ContactListModel::Column &column : static_cast<ContactListModel *>(list->Grid()->model())->Columns())
        fields << QStringLiteral("q.\"") + column.field + QLatin1Char('"');
    const SqlCondition rows = ContactQuery::ContactListRows(*gobjViewFilter);
    if (!rows.values.isEmpty())
        throw std::runtime_error("the list's statement has bound values");
    QString sql = QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + rows.text
                  + QStringLiteral(") AS q ORDER BY q.contactID DESC");
    if (limit >= 0)
        sql += QStringLiteral(" LIMIT ") + QString::number(limit);
    QProcess shell;
    shell.setStandardOutputFile(Out("shell.csv"));
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), QStringLiteral("-csv"), QStringLiteral("-header"),
                                            QString::fromStdString(BenchArchive::Path().string()), sql});
    if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
        throw std::runtime_error("sqlite3 shell failed");
}

struct Times {
    double wall = -1;
    double cpu = -1;
};

double CpuMs()
{
    timespec self{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &self);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return double(self.tv_sec) * 1e3 + double(self.tv_nsec) / 1e6 + ms(children.ru_utime) + ms(children.ru_stime);
}

// The fastest of `runs` runs, on the clock and in CPU time, in milliseconds.
Times Fastest(const std::function<void()> &work, int runs = 3)
{
    Times best;
    for (int i = 0; i < runs; ++i) {
        const double cpu = CpuMs();
        QElapsedTimer timer;
        timer.start();
        work();
        const double wall = double(timer.nsecsElapsed()) / 1e6;
        const double used = CpuMs() - cpu;
        best.wall = best.wall < 0 ? wall : std::min(best.wall, wall);
        best.cpu = best.cpu < 0 ? used : std::min(best.cpu, used);
    }
    return best;
}

double PeakMiB(const std::function<void()> &work)
{
    BenchClock::ResetPeak();
    work();
    return double(BenchArchive::PeakKiB()) / 1024.0;
}

void BM_ExportDelimited(benchmark::State &state)
{
    frmContactList *list = List(-1);
    for (auto _ : state)
        ExportText(list);
    state.counters["rows"] = list->RowCount();
}

void BM_ShellCsv(benchmark::State &state)
{
    frmContactList *list = List(-1);
    for (auto _ : state)
        ShellCsv(list, -1);
}

void BM_ExportXlsx(benchmark::State &state)
{
    frmContactList *list = List(-1);
    for (auto _ : state)
        ExportXlsx(list);
}

BENCHMARK(BM_ExportDelimited)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShellCsv)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);

void Summary()
{
    frmContactList *list = List(-1);
    const int rows = list->RowCount();
    const Times text = Fastest([&] { ExportText(list); });
    const Times shell = Fastest([&] { ShellCsv(list, -1); });
    const Times xlsx = Fastest([&] { ExportXlsx(list); }, 1);
    Times bare;
    {
        const Cells cells = PrepareCells(list);
        bare = Fastest([&] { BareXlsx(cells); }, 1);
    }
    std::printf("\nrows %d, columns %d; files: delimited %.1f MB, shell csv %.1f MB, .xlsx %.1f MB (alone %.1f MB)\n",
                rows, int(list->Grid()->model()->columnCount()), QFileInfo(Out("contatti.csv")).size() / 1e6,
                QFileInfo(Out("shell.csv")).size() / 1e6, QFileInfo(Out("contatti.xlsx")).size() / 1e6,
                QFileInfo(Out("bare.xlsx")).size() / 1e6);
    std::printf("%-20s %10s %10s %7s %10s %10s %7s %5s\n", "step", "clock ms", "against", "ratio", "CPU ms", "against",
                "ratio", "goal");
    const auto line = [](const char *step, const Times &program, const Times &against, const char *goal) {
        std::printf("%-20s %10.0f %10.0f %7.2f %10.0f %10.0f %7.2f %5s\n", step, program.wall, against.wall,
                    program.wall / against.wall, program.cpu, against.cpu, program.cpu / against.cpu, goal);
    };
    line("delimited vs shell", text, shell, "1.5");
    line(".xlsx vs delimited", xlsx, text, "4");
    line(".xlsx vs alone", xlsx, bare, "-");
    line("alone vs delimited", bare, text, "-");
    std::printf("\npeak memory (VmHWM, MiB) %14s %14s\n", "100,000 rows", "whole list");
    const auto peaks = [&](const char *step, const std::function<void(frmContactList *, qint64)> &work) {
        frmContactList *small = List(SmallList);
        const double atSmall = PeakMiB([&] { work(small, SmallList); });
        frmContactList *whole = List(-1);
        const double atWhole = PeakMiB([&] { work(whole, -1); });
        std::printf("%-24s %14.1f %14.1f\n", step, atSmall, atWhole);
    };
    peaks("list loaded", [](frmContactList *, qint64) {});
    peaks("delimited export", [](frmContactList *l, qint64) { ExportText(l); });
    peaks(".xlsx export", [](frmContactList *l, qint64) { ExportXlsx(l); });
}

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_ContactExport", [] {
        const QString path = QString::fromStdString(BenchArchive::Path().string());
        Archive::Open(path);
        modQuorvanta::SetArchivePath(path);
        benchmark::RunSpecifiedBenchmarks();
        Summary();
    });
}
