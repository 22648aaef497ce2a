// Opening the outbox on 10,000 messages in 200 folders (20 top folders with 9 subfolders each;
// the largest folder holds 2,000 messages): building the tree and listing the largest folder,
// beside the bare queries that feed them (one per folder for the tree, one for the list) run on
// the same connection in the same run. Goal: the window within 2x of the bare queries. Reports
// the process's peak memory (VmHWM).
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "mail/outbox/frmSendMail.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ui/Forms.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

// 20 top folders with 9 subfolders each make 20 × (1 + 9) = 200 folders. FillOutbox stores them in
// insertion order, each top folder followed by its own subfolders.
constexpr int kTopFolders = 20;
constexpr int kSubfolders = 9;
constexpr int kMessages = 10000;
constexpr int kLargest = 2000;

// The largest folder's id.
qint64 g_largest = 0;

// All folders and messages are inserted in one transaction on one connection. The function also
// sets g_largest, which every benchmark here uses to find the largest folder's node or rows.
void FillOutbox()
{
    ArchiveConnection cn;
    ArchiveTransaction tx(cn);
    QList<qint64> folders;
    for (int t = 0; t < kTopFolders; ++t) {
        const qint64 top = ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_emailFolder (parentID, name) VALUES (0, ?)"),
                                         {QStringLiteral("Cartella %1").arg(t, 2, 10, QLatin1Char('0'))});
        folders << top;
        for (int s = 0; s < kSubfolders; ++s)
            folders << ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_emailFolder (parentID, name) VALUES (?, ?)"),
                                     {top, QStringLiteral("Sotto %1").arg(s)});
    }
    g_largest = folders.first();
    const QString body = QStringLiteral("Gentile cliente, ").repeated(60);
    for (int m = 0; m < kMessages; ++m) {
        // The first 2,000 messages go to the first top folder. Each later message goes round-robin
        // to folders 1 to 199 of the list: 1 + m % 199 is never 0, so the largest folder gets no
        // more. For example, m = 2000 gives 2000 % 199 = 10, which is folder index 11.
        const qint64 folder = m < kLargest ? g_largest : folders.at(1 + m % (folders.size() - 1));
        // Creation times step 97 seconds apart from 2025-01-01 08:00 and are written as
        // "YYYY-MM-DD HH:MM:SS" once the ISO 'T' becomes a space; m = 3 gives 08:04:51.
        const QString created = QDateTime(QDate(2025, 1, 1), QTime(8, 0)).addSecs(m * 97).toString(Qt::ISODate).replace(u'T', u' ');
        // Every third message (m % 3 == 0) lists two attachments. Odd messages carry a lastSend
        // equal to their creation date, and even ones leave it null.
        ArchiveExec(cn,
                    QStringLiteral("INSERT INTO tab_email (eMailFolderID, subject, body, isHTML, attach, creationDate, lastSend) "
                                   "VALUES (?, ?, ?, 0, ?, ?, ?)"),
                    {folder, QStringLiteral("Offerta n. %1").arg(m), body, m % 3 ? QString() : QStringLiteral("a.pdf;b.pdf"),
                     created, m % 2 ? QVariant(created) : QVariant()});
    }
    tx.commit();
}

void UseArchive()
{
    // The static flag builds and fills the archive once per process, however many benchmarks call
    // this function.
    static bool made = false;
    if (made)
        return;
    const QString path = BenchProgram::Folder().filePath(QStringLiteral("outbox.QV"));
    // The contact archive gets only 100 contacts; the rows these benchmarks read come from
    // FillOutbox.
    ContactGenerator::CreateArchive(path.toStdString(), 100);
    Archive::Open(path);
    modQuorvanta::SetArchivePath(path);
    FillOutbox();
    made = true;
}

void BM_OutboxTreeAndLargestList(benchmark::State &state)
{
    UseArchive();
    frmSendMail *outbox = Forms::get<frmSendMail>();
    // The window is sized and shown once, outside the loop, so each iteration times only the tree
    // reload and the list fill.
    outbox->resize(1280, 800);
    outbox->Show();
    // A node's key is the folder id followed by " ID", the form NodeByKey is asked for here.
    const QString key = QString::number(g_largest) + QStringLiteral(" ID");
    for (auto _ : state) {
        outbox->LoadTreeView();
        outbox->tvwFolder_NodeClick(outbox->NodeByKey(key));
        benchmark::DoNotOptimize(outbox->List()->topLevelItemCount());
    }
    // The count comes from the last iteration's list, one row per message of the largest folder if
    // the list shows them all.
    state.counters["rows"] = outbox->List()->topLevelItemCount();
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

// The two halves apart, to see which one costs.
void BM_OutboxTreeOnly(benchmark::State &state)
{
    UseArchive();
    frmSendMail *outbox = Forms::get<frmSendMail>();
    for (auto _ : state)
        outbox->LoadTreeView();
}

void BM_OutboxLargestListOnly(benchmark::State &state)
{
    UseArchive();
    frmSendMail *outbox = Forms::get<frmSendMail>();
    // The node is looked up once, before the loop, so only the click is timed.
    QTreeWidgetItem *node = outbox->NodeByKey(QString::number(g_largest) + QStringLiteral(" ID"));
    for (auto _ : state)
        outbox->tvwFolder_NodeClick(node);
}

// Walks the folder tree depth-first and returns how many folders lie below parent; from 0 that is
// 20 + 20 × 9 = 200. Each level's ids are collected before recursing, because the recursive calls
// rebind and re-run the same prepared query.
int BareTree(QSqlQuery &folders, qint64 parent)
{
    folders.bindValue(0, parent);
    if (!folders.exec())
        throw std::runtime_error("folder query failed");
    QList<qint64> ids;
    while (folders.next()) {
        ids << folders.value(0).toLongLong();
        benchmark::DoNotOptimize(folders.value(1).toString());
    }
    int count = int(ids.size());
    for (qint64 id : ids)
        count += BareTree(folders, id);
    return count;
}

void BM_BareQueries(benchmark::State &state)
{
    UseArchive();
    ArchiveConnection cn;
    for (auto _ : state) {
        // Both queries are prepared inside the timed loop, so their preparation is counted with
        // the rest of the work.
        QSqlQuery folders(cn.db());
        folders.prepare(QStringLiteral("SELECT eMailFolderID, name FROM tab_emailFolder WHERE parentID = ? ORDER BY name"));
        benchmark::DoNotOptimize(BareTree(folders, 0));
        QSqlQuery list(cn.db());
        list.prepare(QStringLiteral("SELECT eMailID, subject, creationDate, lastSend, attach FROM tab_eMail "
                                    "WHERE eMailFolderID = ? ORDER BY creationDate"));
        list.bindValue(0, g_largest);
        if (!list.exec())
            throw std::runtime_error("list query failed");
        int rows = 0;
        while (list.next()) {
            // All five selected columns of each row are read.
            for (int c = 0; c < 5; ++c)
                benchmark::DoNotOptimize(list.value(c));
            ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

// Benchmarks run in registration order, so the bare queries run before the window benchmarks.
BENCHMARK(BM_BareQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutboxTreeAndLargestList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutboxTreeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutboxLargestListOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_Outbox", [] {
        benchmark::RunSpecifiedBenchmarks();
    });
}
