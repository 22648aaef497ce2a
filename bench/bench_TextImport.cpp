// The text import of a 1,000,000-row file, ";"-separated, one field per column of tab_contact in
// table order (a tenth of the rows with a quoted field holding ";", a doubled quote or a line
// break): loaded into the import window's grid and imported with all 24 fields mapped into a
// fresh archive, beside the sqlite3 shell's .import of the same file into another fresh copy.
// Then the e-mail duplicate search of that grid over the generator's 1,000,000-contact archive,
// beside the shell reading the archive's addresses. Reports rows per second, the memory the
// loaded grid holds against the file's size, and the peak memory of the process (VmHWM).
//
// With --long-field, in a process of its own and on a real window system (Xvfb with a window
// manager): a file of 100 rows whose first row holds one field of 40 MB ($QV_BENCH_FIELD_MB)
// loaded into the import window, shown maximized, and the window painted, beside the bare read
// of the same file in the same process; fastest of $QV_BENCH_RUNS runs of each (3 unless set),
// in turn. Goal: the window within 2x the read. Reports the ratio, one more paint of the grid
// alone, and the memory held before the first load (VmRSS) and at the peak of the runs (VmHWM).
//
//     bench_TextImport [--benchmark_filter=...]
//     tests/support/onscreen bench_TextImport --long-field
#include "support/BenchArchive.h"
#include "support/BenchClock.h"
#include "support/BenchEvents.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "transfer/SpreadGrid.h"
#include "transfer/SpreadModel.h"
#include "transfer/frmContactImport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>

#include <sys/resource.h>
#include <time.h>

namespace {

using BenchClock::Cost;
using BenchClock::Runs;
using BenchClock::Timed;

constexpr int kRows = 1000000;

// Columns of tab_contact in table order, and the keys of the field dialog mapped onto them.
const char *const kColumns[] = {
    "contactID", "contactSourceID", "professionID", "title", "firstName", "lastName", "company", "address",
    "zipCode", "city", "province", "country", "phone", "phone2", "fax", "mobile", "mobile2", "email", "webUrl",
    "fiscalCode", "note", "genre", "extra1", "extra2", "extra3", "extra4", "extra5", "privacy", "customer",
    "dateIn", "lastModified"};
const char *const kMapped[] = {"title", "firstName", "lastName", "company", "address", "zipCode", "city",
                               "province", "country", "phone", "phone2", "fax", "mobile", "mobile2", "email",
                               "webUrl", "fiscalCode", "note", "extra1", "extra2", "extra3", "extra4",
                               "privacy", "customer"};

QString FilePath() { return BenchProgram::Folder().filePath(QStringLiteral("import.txt")); }

void WriteFile()
{
    if (QFileInfo::exists(FilePath()))
        return;
    QFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the import file");
    const char *names[] = {"Niccolò", "José", "Anna", "Luca", "Chiara", "Mattia", "Zoë", "Gianluca"};
    const char *lasts[] = {"Rossi", "Bianchi", "D'Amico", "Esposito", "Müller", "Colombo", "Ricci", "Marino"};
    const char *cities[] = {"Città di Castello", "Forlì", "Milano", "Cantù", "Roma", "Napoli", "Torino", "Bari"};
    QByteArray line;
    for (int i = 1; i <= kRows; ++i) {
        line.clear();
        const QByteArray n = QByteArray::number(i);
        const char *first = names[i % 8], *last = lasts[(i / 8) % 8], *city = cities[(i / 64) % 8];
        QByteArray note = "nota " + n;
        if (i % 10 == 0) {
            switch ((i / 10) % 3) {
            case 0: note = "\"nota; con separatore " + n + "\""; break;
            case 1: note = "\"detto \"\"così\"\" " + n + "\""; break;
            default: note = "\"prima riga\r\nseconda " + n + "\""; break;
            }
        }
        const QByteArray fields[] = {
            n, "1", "0", "Sig.", first, last, QByteArray(last) + " S.r.l.", "Via Garibaldi " + n,
            QByteArray::number(10000 + i % 90000), city, "MI", "I", "02 " + n, "", "", "333 " + n, "",
            "c" + n + "@example.it", "www.example.it", "RSSMRA80A01H501U", note, "", "extra " + n, "", "", "",
            "", QByteArray::number(i % 2), QByteArray::number(i % 3 == 0), "2024-01-01 10:00:00", ""};
        for (size_t f = 0; f < std::size(fields); ++f) {
            if (f)
                line += ';';
            line += fields[f];
        }
        line += "\r\n";
        file.write(line);
    }
}

QString FreshArchive(const char *name)
{
    const QString path = BenchProgram::Folder().filePath(QString::fromLatin1(name));
    QFile::remove(path);
    ContactGenerator::CreateArchive(path.toStdString(), 0);
    return path;
}

qint64 Count(const char *sql)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QLatin1String(sql));
    return q.next() ? q.value(0).toLongLong() : -1;
}

// The shell's own import of the same file, csv mode, ";" between fields.
void BM_ShellImport(benchmark::State &state)
{
    WriteFile();
    for (auto _ : state) {
        state.PauseTiming();
        const QString archive = FreshArchive("shell.QV");
        state.ResumeTiming();
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {archive, QStringLiteral(".mode csv"), QStringLiteral(".separator ;"),
                                                QStringLiteral(".import %1 tab_contact").arg(FilePath())});
        if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
            throw std::runtime_error(shell.readAllStandardError().toStdString());
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
}

frmContactImport *LoadedWindow()
{
    frmContactImport *window = Forms::get<frmContactImport>();
    window->findChild<QRadioButton *>(QStringLiteral("optFileType(1)"))->setChecked(true);
    window->findChild<QLineEdit *>(QStringLiteral("txtFileName"))->setText(FilePath());
    window->SpreadImport();
    SpreadModel *cells = window->fpSpread1->cells();
    if (cells->rows() != kRows)
        throw std::runtime_error("the grid does not hold the file's rows");
    for (const char *key : kMapped) {
        const int column = int(std::find_if(std::begin(kColumns), std::end(kColumns),
                                            [key](const char *c) { return qstrcmp(c, key) == 0; }) -
                               std::begin(kColumns)) + 1;
        cells->SetTag(column, QLatin1String(key));
        cells->SetCaption(column, QLatin1String(key));
    }
    return window;
}

// The window as the user drives it: the file loaded, 24 fields mapped, a new source, Importa.
void BM_WindowImport(benchmark::State &state)
{
    WriteFile();
    qint64 gridBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString archive = FreshArchive("window.QV");
        Archive::Open(archive);
        modQuorvanta::SetArchivePath(archive);
        state.ResumeTiming();
        frmContactImport *window = LoadedWindow();
        gridBytes = window->fpSpread1->cells()->MemoryUsed();
        window->findChild<QLineEdit *>(QStringLiteral("txtContactSource"))->setText(QStringLiteral("Bench"));
        window->findChild<QPushButton *>(QStringLiteral("cmdStart"))->click();
        state.PauseTiming();
        if (Count("SELECT count(*) FROM tab_contact") != kRows)
            throw std::runtime_error("the run did not store every row");
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["grid_MiB"] = double(gridBytes) / 1048576.0;
    state.counters["grid_per_file"] = double(gridBytes) / double(QFileInfo(FilePath()).size());
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

// CPU time (user and system) of the finished child processes, in ms.
double ChildrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The shell reading every address of the 1,000,000-contact archive. Its own CPU time is reported
// beside the wall time, to set against the search's CPU time on a busy machine.
void BM_ShellEmails(benchmark::State &state)
{
    const QString archive = QString::fromStdString(BenchArchive::Path().string());
    const double before = ChildrenCpuMs();
    for (auto _ : state) {
        QProcess shell;
        shell.setStandardOutputFile(QProcess::nullDevice());
        shell.start(QStringLiteral("sqlite3"), {archive, QStringLiteral("SELECT email FROM tab_contact WHERE email <> ''")});
        if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
            throw std::runtime_error("the shell failed");
    }
    state.counters["shell_cpu_ms"] = (ChildrenCpuMs() - before) / double(state.iterations());
}

// "Individua duplicati email" over the loaded grid and the same archive.
void BM_EmailSearch(benchmark::State &state)
{
    WriteFile();
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString archive = QString::fromStdString(BenchArchive::Path().string());
    Archive::Open(archive);
    modQuorvanta::SetArchivePath(archive);
    frmContactImport *window = LoadedWindow();
    for (auto _ : state)
        window->CheckDoublesEmail();
    state.counters["selected"] = double(window->fpSpread1->SelectedRowCount());
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

// ---- one field of 40 MB, loaded and painted in the window on screen ----

qsizetype FieldBytes()
{
    const int mb = qEnvironmentVariableIntValue("QV_BENCH_FIELD_MB");
    return qsizetype(mb > 0 ? mb : 40) << 20;
}

QString LongFieldPath() { return BenchProgram::Folder().filePath(QStringLiteral("long-field.txt")); }

// 100 rows of "last name;first name;e-mail;note"; the note of the first row is the long field, an
// Italian text with accented letters, neither separator nor line break.
void WriteLongFieldFile()
{
    QFile file(LongFieldPath());
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the long-field file");
    QByteArray note;
    note.reserve(FieldBytes() + 100);
    while (note.size() < FieldBytes())
        note += "Nota di prova perch\xC3\xA9 la descrizione \xC3\xA8 pi\xC3\xB9 lunga, riga " +
                QByteArray::number(note.size()) + ". ";
    file.write("Rossi;Mario;mario.rossi@example.it;" + note + "\r\n");
    for (int i = 2; i <= 100; ++i)
        file.write("Bianchi;Anna;anna" + QByteArray::number(i) + "@example.it;nota breve " + QByteArray::number(i) +
                   "\r\n");
    if (!file.flush())
        throw std::runtime_error("cannot write the long-field file");
}

// The window as the user meets it: maximized on screen, then the file chosen with "Sfoglia...",
// which loads it with the grid's painting suspended, and the window painted.
frmContactImport *ShownWindow()
{
    frmContactImport *window = frmContactImport::Open();
    BenchEvents::WaitExposed(window);
    QCoreApplication::processEvents();
    window->findChild<QLineEdit *>(QStringLiteral("txtFileName"))->setText(LongFieldPath());
    return window;
}

void LoadAndPaint(frmContactImport *window)
{
    window->fpSpread1->SuspendPainting(true);
    window->SpreadImport();
    window->fpSpread1->SuspendPainting(false);
    window->repaint();
    QCoreApplication::processEvents();
}

void LongField()
{
    std::printf("one field of %lld MiB on %s, fastest of %d runs of each\n", (long long)(FieldBytes() >> 20),
                qPrintable(QGuiApplication::platformName()), Runs());
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        std::printf("(not a real window system: run through tests/support/onscreen for the figures)\n");
    WriteLongFieldFile();
    const qint64 fileBytes = QFileInfo(LongFieldPath()).size();
    const QString archive = FreshArchive("long-field.QV");
    Archive::Open(archive);
    modQuorvanta::SetArchivePath(archive);
    frmContactImport *window = ShownWindow();
    // The separator of the file: ";".
    window->findChild<QRadioButton *>(QStringLiteral("optFileType(1)"))->setChecked(true);
    const long heldBefore = BenchArchive::StatusKiB("VmRSS:");
    // The peak counts from here: writing the file is no part of the runs.
    BenchClock::ResetPeak();
    Cost read, loaded, painted;
    qint64 readBytes = 0;
    for (int run = 0; run < Runs(); ++run) {
        Timed(read, [&] {
            QFile file(LongFieldPath());
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read the long-field file");
            readBytes = file.readAll().size();
        });
        Timed(loaded, [&] { LoadAndPaint(window); });
        Timed(painted, [&] { window->fpSpread1->viewport()->repaint(); });
    }
    SpreadModel *cells = window->fpSpread1->cells();
    if (readBytes != fileBytes || cells->rows() != 100 || cells->TextUtf8(1, 4).size() < FieldBytes())
        throw std::runtime_error("the grid does not hold the file");
    const QRect cell = window->fpSpread1->visualRect(cells->index(0, 3));
    if (!window->fpSpread1->viewport()->rect().intersects(cell))
        std::printf("!! the long field's cell is not in sight: its paint was not measured\n");
    std::printf("%-26s %10s %10s\n", "", "ms", "CPU ms");
    std::printf("%-26s %10.1f %10.1f\n", "read of the file (bare)", read.wallMs, read.cpuMs);
    std::printf("%-26s %10.1f %10.1f\n", "window loaded and painted", loaded.wallMs, loaded.cpuMs);
    std::printf("%-26s %10.1f %10.1f\n", "one more paint of the grid", painted.wallMs, painted.cpuMs);
    std::printf("ratio %.2f (CPU %.2f), goal <= 2; file %.1f MiB, grid %.1f MiB; VmRSS %.1f MiB before the first "
                "load, VmHWM %.1f MiB over the runs\n",
                loaded.wallMs / read.wallMs, loaded.cpuMs / read.cpuMs, double(fileBytes) / 1048576.0,
                double(cells->MemoryUsed()) / 1048576.0, double(heldBefore) / 1024.0,
                double(BenchArchive::PeakKiB()) / 1024.0);
}

BENCHMARK(BM_ShellImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WindowImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShellEmails)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EmailSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--long-field") == 0) {
        int ownArgc = 1;
        return BenchProgram::Main(ownArgc, argv, "bench_TextImport", [] {
            SetMsgBoxHook([](const MsgBoxCall &call) {
                std::fprintf(stderr, "box: %s\n", qPrintable(call.text));
                return int(vbOK);
            });
            LongField();
        });
    }
    return BenchProgram::Main(argc, argv, "bench_TextImport", [] {
        SetMsgBoxHook([](const MsgBoxCall &) { return int(vbOK); });
        benchmark::RunSpecifiedBenchmarks();
    });
}
