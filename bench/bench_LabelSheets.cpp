// "Prepara" and the PDF of 1,000 and of 10,000 labels on the shipped "A4 3x8 70x37" type, driven
// through the label-sheet window, beside the bare work in the same process and run: the same
// texts drawn with plain QPainter at the same places into a PDF. Reports the peak memory of the
// process (VmHWM) after each.
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "contacts/store/cViewFilter.h"
#include "platform/Archive.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PrintPreview.h"
#include "printing/LabelSheetLayout.h"
#include "printing/LabelSheetPainter.h"
#include "printing/frmLabelS.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <ctime>
#include <stdexcept>

namespace {

constexpr qint64 kContacts = 10000;

QString PdfPath()
{
    return BenchProgram::Folder().filePath(QStringLiteral("etichette.pdf"));
}

void UseArchive()
{
    if (Archive::IsOpen())
        return;
    const QString path = BenchProgram::Folder().filePath(QStringLiteral("labels.QV"));
    ContactGenerator::CreateArchive(path.toStdString(), kContacts);
    Archive::Open(path);
    modQuorvanta::SetArchivePath(path);
}

double CpuMs(std::clock_t since)
{
    return double(std::clock() - since) * 1000.0 / CLOCKS_PER_SEC;
}

// The first `labels` contacts, as the filter of the contact list.
void FilterFirst(qint64 labels)
{
    gobjViewFilter->SQLcontactFilter =
        SqlCondition{cViewFilter::BaseCondition + QStringLiteral(" AND ( tab_contact.contactID <= ? ) "), {labels}};
}

frmLabelS *Window()
{
    frmLabelS *window = Forms::get<frmLabelS>();
    auto *list = window->findChild<QListWidget *>(QStringLiteral("lstLabelType"));
    const QList<QListWidgetItem *> shipped = list->findItems(QStringLiteral("A4 3x8 70x37"), Qt::MatchExactly);
    if (shipped.isEmpty())
        throw std::runtime_error("the shipped type is missing");
    list->setCurrentItem(shipped.first());
    window->findChild<QRadioButton *>(QStringLiteral("optSelection(2)"))->setChecked(true);
    return window;
}

// The window as the user drives it: "Prepara", then "Anteprima/Stampa" into a PDF.
void BM_PrepareAndPdf(benchmark::State &state)
{
    UseArchive();
    const qint64 labels = state.range(0);
    FilterFirst(labels);
    frmLabelS *window = Window();
    double prepareMs = 0;
    double pdfMs = 0;
    double prepareCpuMs = 0;
    double pdfCpuMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        std::clock_t cpu = std::clock();
        window->findChild<QAbstractButton *>(QStringLiteral("cmdMerge"))->click();
        prepareMs += clock.nsecsElapsed() / 1e6;
        prepareCpuMs += CpuMs(cpu);
        clock.restart();
        cpu = std::clock();
        window->findChild<QAbstractButton *>(QStringLiteral("cmdPreview"))->click();
        pdfMs += clock.nsecsElapsed() / 1e6;
        pdfCpuMs += CpuMs(cpu);
    }
    state.counters["prepare_ms"] = prepareMs / double(state.iterations());
    state.counters["pdf_ms"] = pdfMs / double(state.iterations());
    // Processor time too: on a busy machine the wall-clock figures wander.
    state.counters["prepare_cpu_ms"] = prepareCpuMs / double(state.iterations());
    state.counters["pdf_cpu_ms"] = pdfCpuMs / double(state.iterations());
    state.counters["pdf_KiB"] = double(QFileInfo(PdfPath()).size()) / 1024.0;
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

// The bare work: the same texts at the same places, drawn with plain QPainter into a PDF.
void BM_PlainPainter(benchmark::State &state)
{
    UseArchive();
    const qint64 labels = state.range(0);
    FilterFirst(labels);
    frmLabelS *window = Window();
    window->findChild<QAbstractButton *>(QStringLiteral("cmdMerge"))->click();
    const LabelSheetPages pages = LabelSheetPainter::Snapshot(
        *window->findChild<QTextEdit *>(QStringLiteral("TerObj"))->document(),
        {LabelSheetLayout::MillimetresToTwips(70), LabelSheetLayout::MillimetresToTwips(37),
         LabelSheetLayout::MillimetresToTwips(4), 0, 0});
    const QFont font(QStringLiteral("Arial"), 10);
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(BenchProgram::Folder().filePath(QStringLiteral("bare.pdf")));
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&printer);
        painter.setFont(font);
        const double scale = printer.resolution() / 1440.0;
        const double w = 3969 * scale, h = 2098 * scale, inset = 227 * scale;
        bool first = true;
        for (const LabelSheetPage &page : pages.pages) {
            if (!first)
                printer.newPage();
            first = false;
            for (const LabelSheetCell &cell : page.cells)
                painter.drawText(QRectF(cell.col * w + inset, cell.row * h + inset, w - 2 * inset, h - 2 * inset),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cell.text);
        }
    }
    state.counters["labels"] = double(labels);
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

BENCHMARK(BM_PrepareAndPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainPainter)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_LabelSheets", [] {
        // The count message answered at once; the preview renders to a PDF file.
        SetMsgBoxHook([](const MsgBoxCall &) { return int(vbOK); });
        PrintPreview::SetPdfHook([](const QString &) { return PdfPath(); });
        benchmark::RunSpecifiedBenchmarks();
    });
}
