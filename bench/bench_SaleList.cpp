// The sales window on 100,000 contacts with 100,000 sales over ten years (gen_archive's sales):
// each period query of the list (a day, a week, a month, a year, everything) and the ten yearly
// queries of the statistics, through the program's own connection and statements, against the
// same statements in the sqlite3 shell in the same run (goal: within 1.2x; every period but
// "Tutto" answered from the saleDate index, which EXPLAIN QUERY PLAN shows and the run checks);
// and the "Tutto" fill and paint of the 100,000 rows in the window (goal: under 2 s). Reports the
// process's peak memory (VmHWM).
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"
#include "sales/SaleListQuery.h"
#include "sales/SaleStatistics.h"
#include "sales/frmSaleS.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kShellRepeats = 10;
const QDate kDay(2021, 6, 16);   // a Wednesday in the middle of the ten years

QString g_path;

void UseArchive()
{
    if (!g_path.isEmpty())
        return;
    g_path = BenchProgram::Folder().filePath(QStringLiteral("sales.QV"));
    ContactGenerator::CreateArchive(g_path.toStdString(), 100000);
    Archive::Open(g_path);
    modQuorvanta::SetArchivePath(g_path);
}

// The statement as the shell takes it: each "?" replaced by its value as an SQL literal.
QString Literal(const SaleStatement &statement)
{
    QString sql;
    int next = 0;
    for (QChar c : statement.sql) {
        if (c != u'?') {
            sql += c;
            continue;
        }
        const QVariant v = statement.values.at(next++);
        sql += v.typeId() == QMetaType::QString ? u'\'' + v.toString().replace(u'\'', QStringLiteral("''")) + u'\''
                                                : v.toString();
    }
    return sql;
}

// Seconds per run of the statements in the sqlite3 shell (its own timer, output discarded).
double ShellSeconds(const QStringList &statements)
{
    QString script = QStringLiteral(".timer on\n.output /dev/null\n");
    for (int r = 0; r < kShellRepeats; ++r) {
        for (const QString &sql : statements)
            script += sql + QStringLiteral(";\n");
    }
    QProcess shell;
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), g_path});
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    if (!shell.waitForFinished(600000))
        throw std::runtime_error("sqlite3 shell did not finish");
    double total = 0;
    const QRegularExpression timer(QStringLiteral("Run Time: real ([0-9.]+)"));
    for (auto it = timer.globalMatch(QString::fromUtf8(shell.readAll())); it.hasNext();)
        total += it.next().captured(1).toDouble();
    return total / kShellRepeats;
}

QString Plan(const SaleStatement &statement)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql, statement.values);
    QStringList lines;
    while (q.next())
        lines << q.value(3).toString();
    return lines.join(QStringLiteral(" / "));
}

// Runs the statement through the program's connection and reads every cell, as the fill does.
qint64 ReadAll(const SaleStatement &statement, int columns)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, statement.sql, statement.values);
    qint64 rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

void BM_PeriodQuery(benchmark::State &state)
{
    UseArchive();
    const auto kind = int(state.range(0));
    const SaleStatement statement = SaleListQuery::List(SalePeriod::For(kind, kDay), SaleFilter());
    const QString plan = Plan(statement);
    const bool indexed = plan.contains(QStringLiteral("ix_sale_date")) && plan.contains(QStringLiteral("saleDate>? AND saleDate<?"));
    if (kind != SalePeriod::All && !indexed)
        state.SkipWithError(qPrintable(QStringLiteral("not answered from the saleDate index: ") + plan));
    qint64 rows = 0;
    for (auto _ : state)
        rows = ReadAll(statement, 10);
    const double shell = ShellSeconds({Literal(statement)});
    state.counters["rows"] = double(rows);
    state.counters["shell_ms"] = shell * 1000.0;
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
    std::fprintf(stderr, "period %d plan: %s\n", kind, qPrintable(plan));
}

void BM_StatisticsTenYears(benchmark::State &state)
{
    UseArchive();
    const auto measure = SaleStatistics::Measure(state.range(0));
    for (auto _ : state) {
        SaleStatistics::Result result;
        SaleStatistics::Compute(10, 2026, measure, SaleFilter(), {}, result);
        benchmark::DoNotOptimize(result.grandTotal);
    }
    // The same ten statements, as the shell runs them.
    QStringList statements;
    for (int year = 2017; year <= 2026; ++year) {
        SaleStatement statement;
        const QString month = QStringLiteral("CAST(substr(tab_sale.saleDate, 6, 2) AS INTEGER)");
        statement.sql = (measure == SaleStatistics::Count ? QStringLiteral("SELECT COUNT(tab_sale.saleID), ")
                                                          : QStringLiteral("SELECT SUM(tab_sale.price), "))
            + month + QStringLiteral(" FROM tab_sale WHERE tab_sale.saleDate >= '%1-01-01 00:00:00' AND tab_sale.saleDate < "
                                     "'%2-01-01 00:00:00' GROUP BY ").arg(year).arg(year + 1) + month;
        if (year == 2026)
            std::fprintf(stderr, "statistics plan: %s\n", qPrintable(Plan(statement)));
        statements << statement.sql;
    }
    state.counters["shell_ms"] = ShellSeconds(statements) * 1000.0;
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

// "Tutto": the window's "Cerca" (columns, query, 100,000 rows) and the list painted.
void BM_AllFillAndPaint(benchmark::State &state)
{
    UseArchive();
    frmSaleS *window = Forms::get<frmSaleS>();
    window->resize(1280, 800);
    window->Show();
    window->findChild<QComboBox *>(QStringLiteral("cboDate"))->setCurrentIndex(SalePeriod::All);
    auto *search = window->findChild<QAbstractButton *>(QStringLiteral("cmdSearch"));
    auto *list = window->findChild<QTreeWidget *>(QStringLiteral("lvwItem"));
    for (auto _ : state) {
        search->click();
        list->viewport()->repaint();
        benchmark::DoNotOptimize(list->topLevelItemCount());
    }
    state.counters["rows"] = list->topLevelItemCount();
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

BENCHMARK(BM_PeriodQuery)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsTenYears)->Arg(SaleStatistics::Count)->Arg(SaleStatistics::Amount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllFillAndPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_SaleList", [] { benchmark::RunSpecifiedBenchmarks(); });
}
