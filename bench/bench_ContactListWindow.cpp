// The contact list window on large archives (100,000 and 1,000,000 contacts): the time from
// SetFilter to the first rows painted, a header sort, a select-all read back as ids, and the
// memory the process holds, each beside the same statements run by the sqlite3 shell in the same
// run (count, then the first page). Arguments: the number of contacts.
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/ContactListModel.h"
#include "contacts/ui/frmContactList.h"
#include "platform/Archive.h"
#include "platform/Forms.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

QTemporaryDir &Folder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quorvanta-bench-XXXXXX"));
    return folder;
}

// The archive of n contacts, made on first use, opened as the working archive with the list open.
QString UseArchive(qint64 contacts)
{
    static QMap<qint64, QString> made;
    if (!made.contains(contacts)) {
        const QString path = Folder().filePath(QStringLiteral("contacts-%1.QV").arg(contacts));
        ContactGenerator::CreateArchive(path.toStdString(), contacts);
        made.insert(contacts, path);
    }
    const QString path = made.value(contacts);
    if (Archive::Path() != path) {
        Forms::unloadAll(QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Archive::Open(path);
        modQuorvanta::SetArchivePath(path);
    }
    return path;
}

frmContactList *OpenList()
{
    frmContactList *list = Forms::get<frmContactList>();
    list->resize(1280, 800);
    list->Show();
    return list;
}

// Paints the grid now: the rows in sight are read then.
void Paint(frmContactList *list)
{
    list->Grid()->viewport()->repaint();
}

long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void BM_SetFilterToFirstRows(benchmark::State &state)
{
    UseArchive(state.range(0));
    frmContactList *list = OpenList();
    for (auto _ : state) {
        list->SetFilter();
        Paint(list);
    }
    state.counters["rows"] = list->RowCount();
    state.counters["RSS_MiB"] = double(ResidentKiB()) / 1024.0;
}

// The same statements as SetFilter and the first page, in the sqlite3 shell.
void BM_ShellCountAndFirstPage(benchmark::State &state)
{
    const QString path = UseArchive(state.range(0));
    const QString list = ContactQuery::ContactList(*gobjViewFilter).text;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM (") + list + QStringLiteral(");\nSELECT * FROM (") + list
                        + QStringLiteral(") LIMIT 200;\n");
    for (auto _ : state) {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {path});
        shell.write(sql.toUtf8());
        shell.closeWriteChannel();
        if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
            throw std::runtime_error("sqlite3 failed");
        benchmark::DoNotOptimize(shell.readAllStandardOutput());
    }
}

void BM_HeaderSort(benchmark::State &state)
{
    UseArchive(state.range(0));
    frmContactList *list = OpenList();
    auto *model = static_cast<ContactListModel *>(list->Grid()->model());
    bool ascending = true;
    for (auto _ : state) {
        model->SortBy(0, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        Paint(list);
        ascending = !ascending;
    }
    state.counters["RSS_MiB"] = double(ResidentKiB()) / 1024.0;
}

void BM_ShellSort(benchmark::State &state)
{
    const QString path = UseArchive(state.range(0));
    const QString list = ContactQuery::ContactList(*gobjViewFilter).text;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM (SELECT q.contactID FROM (") + list
                        + QStringLiteral(") AS q ORDER BY ifnull(q.lastName, '') COLLATE NOCASE, q.contactID DESC);\n");
    for (auto _ : state) {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {path});
        shell.write(sql.toUtf8());
        shell.closeWriteChannel();
        if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
            throw std::runtime_error("sqlite3 failed");
    }
}

void BM_SelectAll(benchmark::State &state)
{
    UseArchive(state.range(0));
    frmContactList *list = OpenList();
    list->SetFilter();
    for (auto _ : state) {
        list->Grid()->selectAll();
        benchmark::DoNotOptimize(list->SelectedContactIDs());
        list->Grid()->clearSelection();
    }
    state.counters["RSS_MiB"] = double(ResidentKiB()) / 1024.0;
}

BENCHMARK(BM_SetFilterToFirstRows)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShellCountAndFirstPage)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderSort)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShellSort)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAll)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // A program folder of its own with the settings file as it ships.
    const QString ini = Folder().filePath(QStringLiteral("Quorvanta.ini"));
    QFile::copy(ContactGenerator::SourceDataDir().string().c_str() + QStringLiteral("/Quorvanta.ini"), ini);
    QFile(ini).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    qputenv("QUORVANTA_HOME", QFile::encodeName(Folder().path()));
    gstrIniFile = ini;
    modQuorvanta::CreateGlobalObjects();
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_ContactListWindow: %s\n", e.what());
        return 1;
    }
    Forms::unloadAll(QString());
    Archive::Close();
    benchmark::Shutdown();
    return 0;
}
