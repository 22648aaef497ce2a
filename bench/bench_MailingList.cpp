// A mailing list of 100,000 members filled from the current filter in the editor and saved with
// OK, beside the bare work in the same process and run: one INSERT ... SELECT of the same rows
// on the same archive. Reports the peak memory of the process (VmHWM) after each.
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "contacts/store/cViewFilter.h"
#include "mail/outbox/MailingListStore.h"
#include "mail/outbox/frmMailingList.h"
#include "mail/outbox/frmMailingListMembers.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr qint64 kContacts = 100000;

void UseArchive()
{
    if (Archive::IsOpen())
        return;
    const QString path = BenchProgram::Folder().filePath(QStringLiteral("mailing.QV"));
    ContactGenerator::CreateArchive(path.toStdString(), kContacts);
    Archive::Open(path);
    modQuorvanta::SetArchivePath(path);
    // Every contact its own address, so that the list holds exactly one member per contact.
    ArchiveConnection cn;
    ArchiveExec(cn, QStringLiteral("UPDATE tab_contact SET email = 'c' || contactID || '@example.it'"));
}

void ClearLists()
{
    ArchiveConnection cn;
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactMailingList"));
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_mailingList"));
}

qint64 StoredMembers()
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM tab_contactMailingList"));
    return q.next() ? q.value(0).toLongLong() : -1;
}

// The bare work: the filter's contacts with an address, written as members by one statement.
void BM_InsertSelect(benchmark::State &state)
{
    UseArchive();
    const SqlCondition contacts = MailingListStore::FilterContacts();
    for (auto _ : state) {
        state.PauseTiming();
        ClearLists();
        state.ResumeTiming();
        ArchiveConnection cn;
        QVariantList values{qint64(1), QStringLiteral("2024-01-01 00:00:00")};
        values += contacts.values;
        ArchiveExec(cn,
                    QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID, dateIn) "
                                   "SELECT ?, contactID, ? FROM (")
                        + contacts.text + QStringLiteral(") WHERE email <> ''"),
                    values);
    }
    state.counters["members"] = double(StoredMembers());
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

// The editor as the user drives it: New, "Filtro corrente", a name, OK.
void BM_EditorFillFromFilterAndSave(benchmark::State &state)
{
    UseArchive();
    frmMailingList *lists = Forms::get<frmMailingList>();
    for (auto _ : state) {
        state.PauseTiming();
        ClearLists();
        lists->MakeLvwContents();
        state.ResumeTiming();
        lists->NewMailingList();
        Form *editor = Forms::find(QStringLiteral("frmMailingListMembers"));
        editor->findChild<QAbstractButton *>(QStringLiteral("cmdFilterIn"))->click();
        editor->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("Tutti"));
        editor->findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
        if (Forms::find(QStringLiteral("frmMailingListMembers")))
            throw std::runtime_error("the editor did not save");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["members"] = double(StoredMembers());
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

BENCHMARK(BM_InsertSelect)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorFillFromFilterAndSave)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_MailingList", [] {
        // Every box (the added count) answered at once.
        SetMsgBoxHook([](const MsgBoxCall &) { return int(vbOK); });
        benchmark::RunSpecifiedBenchmarks();
    });
}
