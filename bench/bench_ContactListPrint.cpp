// The contact list printed to PDF as the program prints it (the list's own rows, its columns
// and widths, the print engine's pages on the program printer), pages 1-50 and 1-500 of the
// million-contact list, beside the bare work for the same pages in the same process: the rows
// read by one statement in the list's order and their cells drawn as text lines on a PDF.
//
// Goal: the time per page of the 500-page run within 1.2 times that of the 50-page run (the
// pages cost the same wherever they lie). The summary prints both runs, their time per page,
// the bare work and the peak memory of the process (VmHWM).
//
//     bench_ContactListPrint          archive: $QV_BENCH_ARCHIVE, or /tmp/quorvanta-bench-1M.QV
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"

#include "app/modQuorvanta.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/ContactListModel.h"
#include "contacts/ui/frmContactList.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgramPrinter.h"
#include "printing/ContactListPrint.h"
#include "printing/ContactListPrintDocument.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QSqlRecord>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

QString PdfPath()
{
    return BenchProgram::Folder().filePath(QStringLiteral("lista.pdf"));
}

frmContactList *List()
{
    frmContactList *list = Forms::get<frmContactList>();
    return list;
}

// The program: "Pagine" 1 to `pages` handed over, then the print run.
int ProgramPrint(int pages)
{
    SpreadPrintSettings &settings = ContactListPrint::Settings();
    settings.range = SpreadPrintSettings::Range::Pages;
    settings.pageStart = 1;
    settings.pageEnd = pages;
    settings.jobName = QStringLiteral("Stampa di Quorvanta");
    ContactListPrint::ApplyPageSetup(settings);
    const ContactListPrintDocument list;
    const SpreadPrintEngine engine = list.Engine(settings);
    QString error;
    if (!engine.print(ProgramPrinter::Get(), 1, &error))
        throw std::runtime_error(error.toStdString());
    return engine.layout().rowsPerPage();
}

// The bare work: the same rows by one statement in the list's order, each cell drawn as text
// in a fixed grid, a page every `rowsPerPage` rows.
void BarePrint(int pages, int rowsPerPage)
{
    const SqlCondition rows = ContactQuery::ContactListRows(*gobjViewFilter);
    QString fields;
    const auto *model = static_cast<const ContactListModel *>(List()->Grid()->model());
    for (const ContactListModel::Column &column : model->Columns())
        fields += (fields.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("q.\"") + column.field + QLatin1Char('"');
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM (") + rows.text
                       + QStringLiteral(") AS q ORDER BY q.contactID DESC LIMIT ") + QString::number(pages * rowsPerPage),
                   rows.values);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(BenchProgram::Folder().filePath(QStringLiteral("bare.pdf")));
    printer.setPageLayout(ProgramPrinter::Get().pageLayout());
    printer.setFullPage(true);
    QPainter painter(&printer);
    QFont font = painter.font();
    font.setPointSizeF(9);
    painter.setFont(font);
    const double mm = printer.resolution() / 25.4;
    const int columns = q.query().record().count();
    int row = 0;
    while (q.next()) {
        if (row > 0 && row % rowsPerPage == 0)
            printer.newPage();
        const double y = (5 + (row % rowsPerPage) * 5) * mm;
        for (int c = 0; c < columns; ++c)
            painter.drawText(QRectF((10 + c * 30) * mm, y, 29 * mm, 5 * mm), Qt::AlignLeft | Qt::AlignVCenter,
                             q.value(c).toString());
        ++row;
    }
}

double Ms(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

void BM_Print(benchmark::State &state)
{
    const int pages = int(state.range(0));
    for (auto _ : state)
        ProgramPrint(pages);
    state.counters["pages"] = pages;
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

void BM_BarePrint(benchmark::State &state)
{
    const int pages = int(state.range(0));
    const int rowsPerPage = ProgramPrint(1);
    for (auto _ : state)
        BarePrint(pages, rowsPerPage);
    state.counters["pages"] = pages;
}

BENCHMARK(BM_Print)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BarePrint)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

void Summary()
{
    const int rowsPerPage = ProgramPrint(1);
    std::printf("\n%-14s %12s %12s %10s %12s\n", "pages", "program ms", "ms per page", "bare ms", "bare per page");
    double perPage[2] = {0, 0};
    int i = 0;
    for (int pages : {50, 500}) {
        const double program = Ms([pages] { ProgramPrint(pages); });
        const double bare = Ms([pages, rowsPerPage] { BarePrint(pages, rowsPerPage); });
        perPage[i++] = program / pages;
        std::printf("1-%-12d %12.1f %12.2f %10.1f %12.2f\n", pages, program, program / pages, bare, bare / pages);
    }
    std::printf("per page, 500 against 50: %.2f (goal <= 1.2)\n", perPage[1] / perPage[0]);
    std::printf("rows %d, %d rows a page, peak memory (VmHWM) %.1f MiB\n", List()->RowCount(), rowsPerPage,
                double(BenchArchive::PeakKiB()) / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_ContactListPrint", [] {
        const QString path = QString::fromStdString(BenchArchive::Path().string());
        Archive::Open(path);
        modQuorvanta::SetArchivePath(path);
        List()->SetFilter();
        QPrinter &printer = ProgramPrinter::Get();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfPath());
        benchmark::RunSpecifiedBenchmarks();
        Summary();
    });
}
