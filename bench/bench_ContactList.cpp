// The contact list on a large archive: the queries behind opening the list, counting the
// contacts, and the common filters (a last-name prefix, two provinces), each returning the first
// 1000 rows in the list's order, newest contact first. Every row is read column by column, as
// the grid does, through the Qt SQL driver the program uses.
#include "support/ContactGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr int ArchiveContacts = 100000;

const QString ListSelect = QStringLiteral(
    "SELECT tab_contact.*, tab_contactSource.name as contactSource "
    " FROM tab_contactSource INNER JOIN tab_contact ON tab_contactSource.contactSourceID = tab_contact.contactSourceID "
    " WHERE ( tab_contact.contactID <> 0 ) ");
const QString ListOrder = QStringLiteral(" ORDER BY tab_contact.contactID DESC LIMIT 1000");

// One archive for the whole run, made on first use in a temporary folder that goes at exit.
QSqlDatabase archive()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quorvanta-bench-XXXXXX"));
    static const QString connection = [] {
        const QString path = folder.filePath(QStringLiteral("contacts.QV"));
        ContactGenerator::CreateArchive(path.toStdString(), ArchiveContacts);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(path);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        return db.connectionName();
    }();
    return QSqlDatabase::database(connection);
}

QSqlQuery prepare(const QString &sql)
{
    QSqlQuery query(archive());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw std::runtime_error(query.lastError().text().toStdString());
    return query;
}

// Runs the query and reads every value of every row; returns the number of rows.
int readAll(QSqlQuery &query)
{
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
    int rows = 0;
    const int columns = query.record().count();
    while (query.next()) {
        for (int column = 0; column < columns; ++column)
            benchmark::DoNotOptimize(query.value(column));
        ++rows;
    }
    return rows;
}

void BM_ContactList(benchmark::State &state)
{
    QSqlQuery query = prepare(ListSelect + ListOrder);
    for (auto _ : state)
        state.counters["rows"] = readAll(query);
}
BENCHMARK(BM_ContactList)->Unit(benchmark::kMillisecond);

void BM_CountContacts(benchmark::State &state)
{
    QSqlQuery query = prepare(QStringLiteral("SELECT COUNT(*) FROM tab_contact"));
    for (auto _ : state) {
        if (!query.exec() || !query.next())
            throw std::runtime_error(query.lastError().text().toStdString());
        benchmark::DoNotOptimize(query.value(0));
    }
}
BENCHMARK(BM_CountContacts)->Unit(benchmark::kMillisecond);

// A last name typed in part, in any letter case: a range on the case-blind index.
void BM_LastNamePrefix(benchmark::State &state)
{
    static const char *const prefixes[] = {"ros", "Zan"}; // the most common surname; a rare start
    const QString prefix = QString::fromLatin1(prefixes[state.range(0)]);
    QString after = prefix;
    after.back() = QChar(after.back().unicode() + 1);
    QSqlQuery query = prepare(ListSelect + QStringLiteral(" AND tab_contact.lastName >= ? AND tab_contact.lastName < ? ")
                              + ListOrder);
    query.addBindValue(prefix);
    query.addBindValue(after);
    state.SetLabel(prefix.toStdString());
    for (auto _ : state)
        state.counters["rows"] = readAll(query);
}
BENCHMARK(BM_LastNamePrefix)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ProvinceIn(benchmark::State &state)
{
    static const char *const pairs[][2] = {{"MI", "RM"}, {"AO", "IS"}}; // the biggest; two of the smallest
    QSqlQuery query = prepare(ListSelect + QStringLiteral(" AND tab_contact.province IN (?, ?) ") + ListOrder);
    query.addBindValue(QString::fromLatin1(pairs[state.range(0)][0]));
    query.addBindValue(QString::fromLatin1(pairs[state.range(0)][1]));
    state.SetLabel(std::string(pairs[state.range(0)][0]) + "," + pairs[state.range(0)][1]);
    for (auto _ : state)
        state.counters["rows"] = readAll(query);
}
BENCHMARK(BM_ProvinceIn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the SQL driver is a plugin
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_ContactList: %s\n", e.what());
        return 1;
    }
    QSqlDatabase::database(QStringLiteral("bench"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    benchmark::Shutdown();
    return 0;
}
