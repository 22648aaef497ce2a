// The send history of a run of 10,000 recipients, one commit per delivered message as the run
// makes it (SendRunHistory: the archive writing ahead, the commits made by the writer behind, a
// checkpoint waiting for the disk once a second), each one waited for here before the next,
// against the bare statements doing the same commits through SQLite's own API in the same
// process, and against what the same commits cost in the archive's rollback journal (measured
// on fewer, it waits for the disk at every commit) and the one transaction at the end of the run
// that the history was before. The archive lives in the temporary folder, on the disk the
// program would use.
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"

#include "mail/compose/SendRunHistory.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kRecipients = 10000;
constexpr int kRollbackSample = 300;

struct Figures
{
    double programUs = 0, bareUs = 0, rollbackUs = 0, oneTransactionUs = 0;
};
Figures g_figures;

QString Entry(int i) { return QStringLiteral("cliente%1@example.com|%1").arg(i + 1); }

QString ArchivePath() { return BenchProgram::Folder().filePath(QStringLiteral("history.QV")); }

// One history row as the end-of-run history wrote it.
void InsertRow(const ArchiveConnection &cn, int i)
{
    ArchiveExec(cn, QStringLiteral("INSERT INTO tab_eMailContact (eMailID, contactID, eMailRecipient, dateSend) VALUES (1, ?, ?, ?)"),
                {i + 1, QStringLiteral("cliente%1@example.com").arg(i + 1), QStringLiteral("2026-06-01 09:05:00")});
}

void ClearHistory()
{
    ArchiveConnection cn;
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_eMailContact"));
}

void Report(benchmark::State &state, int commits, qint64 ns, double &perCommitUs)
{
    perCommitUs = double(ns) / 1000.0 / commits;
    state.counters["commits"] = commits;
    state.counters["us/commit"] = perCommitUs;
    state.counters["s per 10,000"] = perCommitUs * kRecipients / 1e6;
}

void BM_ProgramCommitPerDelivery(benchmark::State &state)
{
    for (auto _ : state) {
        ClearHistory();
        QElapsedTimer clock;
        clock.start();
        {
            SendRunHistory history(1, QStringLiteral("Ufficio Vendite"), QStringLiteral("vendite@example.com"));
            for (int i = 0; i < kRecipients; ++i) {
                SendRunHistory::State saved = SendRunHistory::State::Failed;
                if (history.SaveLater({Entry(i)}, QDateTime::currentDateTime()))
                    do
                        saved = history.Saved(1000);
                    while (saved == SendRunHistory::State::Writing || saved == SendRunHistory::State::Locked);
                if (saved != SendRunHistory::State::Committed)
                    state.SkipWithError(qPrintable(history.error()));
            }
        }
        Report(state, kRecipients, clock.nsecsElapsed(), g_figures.programUs);
    }
}

// The same commits through SQLite's API on a connection of its own, the same settings.
void BM_BareCommitPerDelivery(benchmark::State &state)
{
    Archive::Close();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(ArchivePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "DELETE FROM tab_eMailContact; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO tab_eMailContact (eMailID, contactID, eMailRecipient, dateSend) VALUES (1, ?, ?, ?)",
                           -1, &insert, nullptr);
        for (int i = 0; i < kRecipients; ++i) {
            const QByteArray address = QStringLiteral("cliente%1@example.com").arg(i + 1).toUtf8();
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_int(insert, 1, i + 1);
            sqlite3_bind_text(insert, 2, address.constData(), int(address.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, "2026-06-01 09:05:00", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_finalize(insert);
        Report(state, kRecipients, clock.nsecsElapsed(), g_figures.bareUs);
    }
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    Archive::Open(ArchivePath());
}

// A commit per delivery left in the archive's rollback journal: each one waits for the disk.
void BM_RollbackJournalCommitPerDelivery(benchmark::State &state)
{
    for (auto _ : state) {
        ClearHistory();
        ArchiveConnection cn;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kRollbackSample; ++i) {
            ArchiveTransaction tx(cn);
            InsertRow(cn, i);
            tx.commit();
        }
        Report(state, kRollbackSample, clock.nsecsElapsed(), g_figures.rollbackUs);
    }
}

// The history as it was written before: every row in one transaction at the end of the run.
void BM_OneTransactionAtTheEnd(benchmark::State &state)
{
    for (auto _ : state) {
        ClearHistory();
        ArchiveConnection cn;
        QElapsedTimer clock;
        clock.start();
        ArchiveTransaction tx(cn);
        for (int i = 0; i < kRecipients; ++i)
            InsertRow(cn, i);
        tx.commit();
        Report(state, kRecipients, clock.nsecsElapsed(), g_figures.oneTransactionUs);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_SendHistory", [] {
        ContactGenerator::CreateArchive(ArchivePath().toStdString(), kRecipients);
        Archive::Open(ArchivePath());
        benchmark::RegisterBenchmark("ProgramCommitPerDelivery10000", BM_ProgramCommitPerDelivery)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
        benchmark::RegisterBenchmark("BareCommitPerDelivery10000", BM_BareCommitPerDelivery)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
        benchmark::RegisterBenchmark("RollbackJournalCommitPerDelivery300", BM_RollbackJournalCommitPerDelivery)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
        benchmark::RegisterBenchmark("OneTransactionAtTheEnd10000", BM_OneTransactionAtTheEnd)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
        benchmark::RunSpecifiedBenchmarks();
        std::printf("per commit: program %.1f us, bare %.1f us (program / bare %.2f); rollback journal %.0f us "
                    "(%.0f s for 10,000); one transaction at the end %.1f us per row; peak memory %.1f MB\n",
                    g_figures.programUs, g_figures.bareUs, g_figures.bareUs > 0 ? g_figures.programUs / g_figures.bareUs : 0.0,
                    g_figures.rollbackUs, g_figures.rollbackUs * kRecipients / 1e6, g_figures.oneTransactionUs,
                    BenchArchive::PeakKiB() / 1024.0);
    });
}
