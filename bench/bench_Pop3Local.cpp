// Listing a local mail folder that holds 20,000 stored messages with 50 KB bodies, beside the
// sqlite3 shell reading the same rows' four shown columns (sender, subject, date, attachment
// list) from the same archive in the same run. Goal: the window's fill within 1.5x of the shell,
// which it meets only by never reading the bodies. Reports the process's peak memory (VmHWM).
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "mail/pop3/Pop3FolderTree.h"
#include "mail/pop3/frmPop3List.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ui/Forms.h"

#include <QProcess>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// 20,000 bodies of 51,200 characters each add up to about 1 GB of plain text, all in the one
// folder the list reads.
constexpr int kMessages = 20000;
constexpr int kBodyBytes = 50 * 1024;

qint64 g_folder = 0;
QString g_path;

// Two top folders are made, but only 'Clienti' receives messages; its id is kept in g_folder for
// the click and the shell query. Everything is inserted in one transaction.
void FillMessages()
{
    ArchiveConnection cn;
    ArchiveTransaction tx(cn);
    g_folder = ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_pop3Folder (parentID, name) VALUES (0, 'Clienti')"));
    ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_pop3Folder (parentID, name) VALUES (0, 'Archivio')"));
    QString body;
    body.reserve(kBodyBytes);
    // The line is repeated until the body reaches at least kBodyBytes, then cut to exactly 51,200
    // characters.
    while (body.size() < kBodyBytes)
        body += QStringLiteral("Gentile cliente, le confermiamo l'ordine e la data di consegna concordata.\r\n");
    body.truncate(kBodyBytes);
    for (int m = 0; m < kMessages; ++m) {
        // Every fourth message also gets an HTML body made of its first 2,000 characters inside
        // <p>. Every fifth gets two attachment paths joined by '|'. The date's minute is m % 60 in
        // two digits, so m = 7 gives "09:07".
        ArchiveExec(cn,
                    QStringLiteral("INSERT INTO tab_pop3 (pop3FolderID, \"Message-ID\", \"From\", \"Subject\", \"Date\", "
                                   "bodyPlain, bodyHTML, attachmentList, \"To\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {g_folder, QStringLiteral("<%1@example.it>").arg(m),
                     QStringLiteral("\"Cliente %1\" <cliente%1@example.it>").arg(m),
                     QStringLiteral("Ordine n. %1 del mese").arg(m), QStringLiteral(" 10 Mar 2026 09:%1:00 +0100").arg(m % 60, 2, 10, QLatin1Char('0')),
                     body, m % 4 == 0 ? QStringLiteral("<p>") + body.left(2000) + QStringLiteral("</p>") : QString(),
                     m % 5 == 0 ? QStringLiteral("/tmp/allegati/ordine%1.pdf|/tmp/allegati/listino.pdf").arg(m) : QString(),
                     QStringLiteral("vendite@example.it")});
    }
    tx.commit();
}

void UseArchive()
{
    // Builds and fills the archive once per process; g_path is kept because the shell benchmark
    // opens the same file.
    static bool made = false;
    if (made)
        return;
    g_path = BenchProgram::Folder().filePath(QStringLiteral("pop3.QV"));
    ContactGenerator::CreateArchive(g_path.toStdString(), 10);
    Archive::Open(g_path);
    modQuorvanta::SetArchivePath(g_path);
    FillMessages();
    made = true;
}

void BM_LocalListFill(benchmark::State &state)
{
    UseArchive();
    frmPop3List *window = Forms::get<frmPop3List>();
    // The tree must be loaded before the node lookup; a missing node throws rather than timing
    // clicks on nothing.
    window->LoadTreeView();
    QTreeWidgetItem *node = Pop3FolderTree::NodeByKey(window->FolderTree(), QString::number(g_folder) + QStringLiteral(" ID"));
    if (!node)
        throw std::runtime_error("folder node missing");
    for (auto _ : state) {
        window->tvwPop3_NodeClick(node);
        benchmark::DoNotOptimize(window->LocalList()->topLevelItemCount());
    }
    // The count is expected to be 20,000, one row per stored message in the folder.
    state.counters["rows"] = window->LocalList()->topLevelItemCount();
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

void BM_Sqlite3ShellFourColumns(benchmark::State &state)
{
    UseArchive();
    const QString sql = QStringLiteral("SELECT \"From\", \"Subject\", \"Date\", attachmentList FROM tab_pop3 "
                                       "WHERE pop3FolderID = %1 ORDER BY pop3ID;").arg(g_folder);
    for (auto _ : state) {
        QProcess shell;
        // Output goes to the null device, so the timing covers the shell's start, its read of the
        // four columns and its formatting, not storing the output.
        shell.setStandardOutputFile(QProcess::nullDevice());
        shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), g_path, sql});
        // The run stops with an error if the shell takes over two minutes or exits non-zero.
        if (!shell.waitForFinished(120000) || shell.exitCode() != 0)
            throw std::runtime_error("sqlite3 shell failed");
    }
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

// Registered first, so the shell's figure comes before the window fill it is compared with.
BENCHMARK(BM_Sqlite3ShellFourColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocalListFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_Pop3Local", [] { benchmark::RunSpecifiedBenchmarks(); });
}
