// The contact filter on a large archive: the filter's statements (the pattern function with its
// prefix ranges, bound values, id lists as one array) against the same selections written with
// SQLite's own operators (LIKE, =, IN, BETWEEN), which the sqlite3 shell runs in the same run.
//
// Each case is timed in two forms: the count of the contacts it selects, which is the cost of
// the condition itself, and the first 1000 rows in the contact list's order, which is what the
// list shows under a row limit of 1000. Both forms are counted by an outer COUNT(*), so that
// the times are the engine's work and not the cost of handing 30 columns to the caller, which
// differs between the shell and Qt. After the benchmarks, a summary times each case three ways
// back to back (the filter's statement and the built-in one in this process, the built-in one
// in the shell), prints the query plans of the list form and the peak memory of the process
// (VmHWM). The archive's connection is the program's own, with its settings (no extra cache).
//
//     bench_ContactFilter [--benchmark_filter=...]       archive: $QV_BENCH_ARCHIVE, or
//                                                        /tmp/quorvanta-bench-1M.QV (made when absent)
#include "support/BenchArchive.h"

#include "contacts/store/ContactFilterBuilder.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "settings/modQuorvantaSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int ShellRuns = 7;
constexpr int SummaryRuns = 7;
constexpr int ListRows = 1000;

struct Case
{
    const char *name;
    FilterCriteria criteria;
    const char *builtIn;   // the same condition with SQLite's operators, after the base condition
};

FilterCriteria Criteria(void (*set)(FilterCriteria &))
{
    FilterCriteria c;
    set(c);
    return c;
}

const std::vector<Case> &Cases()
{
    static const std::vector<Case> cases{
        {"last name starts", Criteria([](FilterCriteria &c) { c.lastName = "ros"; }),
         " AND tab_contact.lastName LIKE 'ros%'"},
        {"province list", Criteria([](FilterCriteria &c) { c.province = "mi , to"; }),
         " AND tab_contact.province IN ('mi','to')"},
        {"source", Criteria([](FilterCriteria &c) { c.contactSourceText = "Fiera"; c.contactSourceId = 2; }),
         " AND tab_contact.contactSourceID = 2"},
        {"date range", Criteria([](FilterCriteria &c) {
             c.dateFrom = true; c.dateFromDate = QDate(2024, 1, 1); c.dateFromTime = QTime(0, 0);
             c.dateTo = true; c.dateToDate = QDate(2024, 3, 31); c.dateToTime = QTime(23, 59, 59);
         }),
         " AND tab_contact.lastModified BETWEEN '2024-01-01 00:00:00' AND '2024-03-31 23:59:59'"},
        {"product interest", Criteria([](FilterCriteria &c) { c.products = {7}; }),
         " AND tab_contact.contactID IN (SELECT contactID FROM tab_contactProducts WHERE productID IN (7))"},
        {"note contains", Criteria([](FilterCriteria &c) { c.note = "preventivo"; }),
         " AND tab_contact.note LIKE '%preventivo%'"},
        {"four together", Criteria([](FilterCriteria &c) {
             c.lastName = "ros"; c.province = "rm, mi"; c.contactSourceText = "Fiera"; c.contactSourceId = 2;
             c.dateFrom = true; c.dateFromDate = QDate(2024, 1, 1); c.dateFromTime = QTime(0, 0);
         }),
         " AND tab_contact.contactSourceID = 2 AND tab_contact.lastName LIKE 'ros%' "
         "AND tab_contact.province IN ('rm','mi') AND tab_contact.lastModified >= '2024-01-01 00:00:00'"},
    };
    return cases;
}

enum Form { Count, List };
const char *const FormNames[] = {"count", "list"};

// The filter's statement for a case, as the program builds it.
SqlCondition Ours(const Case &c, Form form)
{
    cViewFilter filter;
    ContactFilterBuilder::ApplyFilter(c.criteria, filter);
    gblnMaxContactResultsOn = form == List;
    glngMaxContactResults = ListRows;
    return ContactQuery::CurrentFilter(filter);
}

SqlCondition Counted(SqlCondition statement)
{
    statement.text = QStringLiteral("SELECT COUNT(*) FROM (") + statement.text + QLatin1Char(')');
    return statement;
}

// The same selection with SQLite's own operators and literal values, as the shell runs it.
QString BuiltIn(const Case &c, Form form)
{
    const QString select = cViewFilter().SQLcontactString() + cViewFilter::BaseCondition + QString::fromUtf8(c.builtIn);
    if (form == Count)
        return select;
    return select + ContactQuery::ListOrder + QStringLiteral(" LIMIT ") + QString::number(ListRows);
}

qint64 Run(const SqlCondition &statement)
{
    ArchiveConnection cn;
    ArchiveQuery query(cn, statement.text, statement.values);
    qint64 rows = 0;
    while (query.next()) {
        benchmark::DoNotOptimize(query.value(0));
        ++rows;
    }
    return rows;
}

QString Plan(const SqlCondition &statement)
{
    ArchiveConnection cn;
    ArchiveQuery query(cn, QStringLiteral("EXPLAIN QUERY PLAN ") + statement.text, statement.values);
    QStringList steps;
    while (query.next())
        steps << QStringLiteral("      ") + query.value(3).toString();
    return steps.join(QLatin1Char('\n'));
}

// The shell's fastest of ShellRuns runs of a statement, in milliseconds.
double ShellMs(const QString &archive, const QString &sql)
{
    // A first run warms the file system's cache, as the in-process side does; the page cache
    // stays at SQLite's default on both sides, as the program runs it.
    QString script = sql + QStringLiteral(";\n.timer on\n.output /dev/null\n");
    for (int i = 0; i < ShellRuns; ++i)
        script += sql + QStringLiteral(";\n");
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), archive});
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
        throw std::runtime_error("sqlite3: " + shell.readAllStandardError().toStdString());
    static const QRegularExpression timer(QStringLiteral("Run Time: real ([0-9.]+)"));
    double best = -1;
    for (auto it = timer.globalMatch(QString::fromUtf8(shell.readAllStandardOutput())); it.hasNext();) {
        const double ms = it.next().captured(1).toDouble() * 1000;
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

std::string BenchName(const char *side, Form form, const Case &c)
{
    return std::string(side) + "/" + FormNames[form] + "/" + c.name;
}

void Register()
{
    for (const Case &c : Cases()) {
        for (const Form form : {Count, List}) {
            benchmark::RegisterBenchmark(BenchName("filter", form, c).c_str(), [&c, form](benchmark::State &state) {
                const SqlCondition statement = Counted(Ours(c, form));
                for (auto _ : state)
                    state.counters["rows"] = double(Run(statement));
            })->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(BenchName("builtin", form, c).c_str(), [&c, form](benchmark::State &state) {
                const SqlCondition statement = Counted({BuiltIn(c, form), {}});
                for (auto _ : state)
                    state.counters["rows"] = double(Run(statement));
            })->Unit(benchmark::kMillisecond);
        }
    }
}

// The fastest of SummaryRuns runs in this process, in milliseconds.
double InProcessMs(const SqlCondition &statement)
{
    double best = -1;
    for (int i = 0; i < SummaryRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        Run(statement);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

// The three timings of each case taken one right after the other, so that a machine whose
// speed drifts during the run affects them alike.
void Summary(const QString &archive)
{
    std::printf("\n%-18s %-6s %10s %10s %10s %14s %12s\n", "case", "form", "filter ms", "builtin ms", "shell ms",
                "filter/builtin", "filter/shell");
    for (const Case &c : Cases()) {
        for (const Form form : {Count, List}) {
            const SqlCondition ours = Counted(Ours(c, form));
            const SqlCondition builtIn = Counted({BuiltIn(c, form), {}});
            Run(ours);   // warms the caches
            const double oursMs = InProcessMs(ours);
            const double builtInMs = InProcessMs(builtIn);
            const double shellMs = ShellMs(archive, builtIn.text);
            // The shell's timer counts whole milliseconds.
            const QString shellRatio = shellMs >= 1 ? QString::number(oursMs / shellMs, 'f', 2) : QStringLiteral("-");
            std::printf("%-18s %-6s %10.2f %10.2f %10.0f %14.2f %12s\n", c.name, FormNames[form], oursMs, builtInMs, shellMs,
                        oursMs / builtInMs, qPrintable(shellRatio));
        }
    }
    std::printf("\npeak memory (VmHWM): %.1f MiB\n", double(BenchArchive::PeakKiB()) / 1024.0);
    std::printf("\nQuery plans of the list form (filter, then built-in):\n");
    for (const Case &c : Cases()) {
        std::printf("  %s\n    filter:\n%s\n    built-in:\n%s\n", c.name, qPrintable(Plan(Ours(c, List))),
                    qPrintable(Plan({BuiltIn(c, List), {}})));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);   // the SQL driver is a plugin
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        const QString archive = QString::fromStdString(BenchArchive::Path().string());
        Archive::Open(archive);
        Register();
        benchmark::RunSpecifiedBenchmarks();
        Summary(archive);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_ContactFilter: %s\n", e.what());
        return 1;
    }
    Archive::Close();
    benchmark::Shutdown();
    return 0;
}
