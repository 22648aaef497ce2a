// Listing a task folder that holds 50,000 tasks (plan dates, priorities, percentages and
// reminders of every kind), beside the bare query that feeds the list run on the same connection
// in the same run. Goal: the window's fill within 2x of the bare query. Reports the process's
// peak memory (VmHWM).
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ui/Forms.h"
#include "tasks/frmTaskList.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// Number of tasks put in the large folder; the bare query and the list both read every one of
// them.
constexpr int kTasks = 50000;

// Key of the folder named 'Grande', as ArchiveInsert returns it; it is set by FillTasks and stays
// zero until the archive is filled.
qint64 g_folder = 0;

// Builds the stored text form of a date, counted in days and seconds from the first day; for
// example, day 3 with 32400 seconds gives that day plus three at 09:00:00.
QVariant StoredDate(int day, int seconds)
{
    return QDateTime(QDate(2025, 1, 1).addDays(day), QTime(0, 0)).addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void FillTasks()
{
    ArchiveConnection cn;
    // All inserts run in one transaction, which is committed only after the last task.
    ArchiveTransaction tx(cn);
    g_folder = ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_taskFolder (parentID, name) VALUES (0, 'Grande')"), {});
    // The second folder holds no tasks.
    ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_taskFolder (parentID, name) VALUES (0, 'Piccola')"), {});
    for (int t = 0; t < kTasks; ++t) {
        // Two tasks in three carry an alarm, and every tenth task has no end date; for example, t
        // = 30 has neither.
        const bool alarm = t % 3 != 0;
        ArchiveExec(cn,
                    QStringLiteral("INSERT INTO tab_task (taskFolderID, name, startDate, endDate, status, priority, "
                                   "percentComplete, alarmOn, alarmDate, description, descriptionPlainText) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {g_folder, QStringLiteral("Richiamare il cliente n. %1").arg(t), StoredDate(t % 700, 9 * 3600),
                     t % 10 == 0 ? QVariant() : StoredDate(t % 900, 0), 1 + t % 5, 1 + t % 3, (t * 7) % 101, alarm ? 1 : 0,
                     alarm ? StoredDate(t % 800, 8 * 3600) : QVariant(), QStringLiteral("<p>Nota</p>"), QStringLiteral("Nota")});
    }
    tx.commit();
}

void UseArchive()
{
    // The archive is built and filled once per process by whichever benchmark runs first, and the
    // flag is set only after FillTasks returns.
    static bool made = false;
    if (made)
        return;
    const QString path = BenchProgram::Folder().filePath(QStringLiteral("tasks.QV"));
    ContactGenerator::CreateArchive(path.toStdString(), 100);
    Archive::Open(path);
    modQuorvanta::SetArchivePath(path);
    FillTasks();
    made = true;
}

void BM_TaskListLargestFolder(benchmark::State &state)
{
    UseArchive();
    frmTaskList *list = Forms::get<frmTaskList>();
    list->resize(1280, 800);
    list->Show();
    // The node key is the folder id followed by " ID", so id 1 gives "1 ID".
    QTreeWidgetItem *node = list->NodeByKey(QString::number(g_folder) + QStringLiteral(" ID"));
    for (auto _ : state) {
        // Each iteration refills the list by clicking the same node; passing the row count to
        // DoNotOptimize keeps that result in use.
        list->tvwFolder_NodeClick(node);
        benchmark::DoNotOptimize(list->List()->topLevelItemCount());
    }
    state.counters["rows"] = list->List()->topLevelItemCount();
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

void BM_BareQuery(benchmark::State &state)
{
    UseArchive();
    ArchiveConnection cn;
    for (auto _ : state) {
        // The query is prepared again in each iteration, so preparation counts in the timed cost
        // just as it does for the list.
        QSqlQuery q(cn.db());
        q.prepare(QStringLiteral("SELECT taskID, name, startDate, endDate, priority, percentComplete, alarmOn, alarmDate "
                                 "FROM tab_task WHERE taskFolderID = ? ORDER BY endDate"));
        q.bindValue(0, g_folder);
        if (!q.exec())
            throw std::runtime_error("task query failed");
        int rows = 0;
        while (q.next()) {
            // Every row reads all eight selected columns.
            for (int c = 0; c < 8; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

// Registered first, so the bare query runs, and reads its VmHWM, before the list window is shown.
BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaskListLargestFolder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_TaskList", [] { benchmark::RunSpecifiedBenchmarks(); });
}
