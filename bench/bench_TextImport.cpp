// The text import of a 1,000,000-row file, ";"-separated, one field per column of tab_contact in
// table order (a tenth of the rows with a quoted field holding ";", a doubled quote or a line
// break): loaded into the import window's grid and imported with all 24 fields mapped into a
// fresh archive, beside the sqlite3 shell's .import of the same file into another fresh copy.
// Then the e-mail duplicate search of that grid over the generator's 1,000,000-contact archive,
// beside the shell reading the archive's addresses. Reports rows per second, the memory the
// loaded grid holds against the file's size, and the peak memory of the process (VmHWM).
#include "support/BenchArchive.h"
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
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <stdexcept>

#include <sys/resource.h>

namespace {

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

BENCHMARK(BM_ShellImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WindowImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShellEmails)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EmailSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_TextImport", [] {
        SetMsgBoxHook([](const MsgBoxCall &) { return int(vbOK); });
        benchmark::RunSpecifiedBenchmarks();
    });
}
