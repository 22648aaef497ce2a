// The archive-import wizard's pages 3 and 4 on another archive of 100,000 contacts, into a
// working archive that is a copy of it without contacts: reading into quorvantaImport.XML, then
// creating the contacts and their product links from it. The bare work, in the same run: the
// sqlite3 shell attaching the other archive and copying the same contacts and product links
// with INSERT ... SELECT. Reports the peak memory of the process (VmHWM).
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"
#include "support/SqliteFile.h"

#include "app/modQuorvanta.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "transfer/ArchiveImport.h"
#include "transfer/frmImport.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

constexpr qint64 kContacts = 100000;

QString OtherPath()
{
    const QString path = BenchProgram::Folder().filePath(QStringLiteral("altro.QV"));
    if (!QFile::exists(path))
        ContactGenerator::CreateArchive(path.toStdString(), kContacts);
    return path;
}

// A fresh working archive: the other archive's lookups and products, no contacts.
QString MakeWorking()
{
    Archive::Close();
    const QString path = BenchProgram::Folder().filePath(QStringLiteral("lavoro.QV"));
    QFile::remove(path);
    if (!QFile::copy(OtherPath(), path))
        throw std::runtime_error("cannot copy the archive");
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    SqliteFile db(path.toStdString(), false);
    db.exec("DELETE FROM tab_contactTask; DELETE FROM tab_contactProducts; DELETE FROM tab_contact;");
    return path;
}

qint64 Count(const char *table)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
    return q.next() ? q.value(0).toLongLong() : -1;
}

void BM_ShellInsertSelect(benchmark::State &state)
{
    const QString other = OtherPath();
    QString work;
    for (auto _ : state) {
        state.PauseTiming();
        work = MakeWorking();
        state.ResumeTiming();
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {work});
        shell.write(QStringLiteral("ATTACH '%1' AS o;\nBEGIN;\n"
                                   "INSERT INTO main.tab_contact SELECT * FROM o.tab_contact;\n"
                                   "INSERT INTO main.tab_contactProducts SELECT * FROM o.tab_contactProducts;\n"
                                   "COMMIT;\n").arg(other).toUtf8());
        shell.closeWriteChannel();
        if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
            throw std::runtime_error(shell.readAllStandardError().toStdString());
    }
    Archive::Open(work);
    state.counters["contacts"] = double(Count("tab_contact"));
    state.counters["links"] = double(Count("tab_contactProducts"));
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

void BM_WizardReadAndImport(benchmark::State &state)
{
    const QString other = OtherPath();
    for (auto _ : state) {
        state.PauseTiming();
        const QString work = MakeWorking();
        Archive::Open(work);
        modQuorvanta::SetArchivePath(work);
        frmImport *w = Forms::get<frmImport>();
        w->WizardSetStep(1);
        w->findChild<QComboBox *>(QStringLiteral("cboContactSource"))->setCurrentIndex(0);
        w->findChild<QLineEdit *>(QStringLiteral("txtStep2FileName"))->setText(other);
        w->WizardSetStep(2);
        if (!w->WizardValidateStep(2))
            throw std::runtime_error("page 2 refused");
        state.ResumeTiming();
        QElapsedTimer pages;
        pages.start();
        const std::clock_t cpu0 = std::clock();
        w->WizardSetStep(3);
        if (!w->WizardValidateStep(3))
            throw std::runtime_error("page 3 refused");
        const qint64 read = pages.restart();
        const std::clock_t cpu3 = std::clock();
        w->WizardSetStep(4);
        const std::clock_t cpu4 = std::clock();
        // Wall and processor time: on a shared machine the latter tells the pages' own work.
        std::fprintf(stderr, "page 3: %lld ms (cpu %ld ms), page 4: %lld ms (cpu %ld ms)\n", read,
                     long((cpu3 - cpu0) * 1000 / CLOCKS_PER_SEC), pages.elapsed(), long((cpu4 - cpu3) * 1000 / CLOCKS_PER_SEC));
        if (!w->blnImported)
            throw std::runtime_error("the import failed");
        state.PauseTiming();
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["contacts"] = double(Count("tab_contact"));
    state.counters["links"] = double(Count("tab_contactProducts"));
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

BENCHMARK(BM_ShellInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WizardReadAndImport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_ArchiveImport", [] {
        // The end box of the import answered at once; any other box is printed.
        SetMsgBoxHook([](const MsgBoxCall &box) {
            if (box.text != QLatin1String("Importazione terminata!"))
                std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
            return int(vbOK);
        });
        benchmark::RunSpecifiedBenchmarks();
    });
}
