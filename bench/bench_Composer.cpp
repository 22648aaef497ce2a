// Opening a stored 2 MB HTML message in the composer (design view loaded, source view filled)
// beside Qt WebEngine alone loading the same file into a bare view, in the same run. Goal: the
// composer within 3x of the bare view. Reports the process's peak memory (VmHWM).
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "contacts/store/cViewFilter.h"
#include "mail/compose/frmEmail.h"
#include "mail/compose/ComposerOpener.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QWebEngineView>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// Builds, once per process, an archive holding a message of about 2 MB of HTML, and writes the
// same HTML to a file. Two benchmarks then run on that data. One has the composer open the stored
// message and read back its source text. The other has a bare QWebEngineView load the file and
// waits for loadFinished. Each benchmark tears down its view outside the timed part and reports
// peak memory after its fixed iterations.
qint64 g_emailId = 0;
QString g_file;

// A newsletter of about 2 MB: a table of products with inline styles, comments and entities.
QString MakeMessage()
{
    QString html = QStringLiteral("<html><head><title>Listino</title></head><body style=\"font-family:Arial\">\n"
                                  "<!-- listino generato -->\n<table width=\"600\" cellpadding=\"4\">\n");
    // The size is checked before each row, so rows are added until the string first reaches 2 Mi
    // UTF-16 units, not bytes; only then are the closing tags appended.
    for (int row = 0; html.size() < 2 * 1024 * 1024; ++row)
        html += QStringLiteral("<tr><td style=\"color:#333;border-bottom:1px solid #eee\">Articolo n. %1 &mdash; "
                               "qualità superiore</td><td align=\"right\">&euro;&nbsp;%2,50</td></tr>\n")
                    .arg(row)
                    .arg(row % 500);
    html += QStringLiteral("</table>\n</body></html>");
    return html;
}

void UseArchive()
{
    // g_emailId stays zero until the insert below returns an id, so whichever benchmark runs
    // second reuses the archive and file.
    if (g_emailId)
        return;
    const QString path = BenchProgram::Folder().filePath(QStringLiteral("composer.QV"));
    ContactGenerator::CreateArchive(path.toStdString(), 10);
    Archive::Open(path);
    modQuorvanta::SetArchivePath(path);
    const QString html = MakeMessage();
    ArchiveConnection cn;
    // Folder 1 is created so that the message's eMailFolderID of 1 refers to an existing folder.
    ArchiveExec(cn, QStringLiteral("INSERT INTO tab_emailFolder (eMailFolderID, parentID, name) VALUES (1, 0, 'Listini')"));
    g_emailId = ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_email (eMailFolderID, subject, body, isHTML, attach, "
                                                 "creationDate) VALUES (1, 'Listino', ?, 1, '', '2026-01-01 08:00:00')"),
                              {html});
    g_file = BenchProgram::Folder().filePath(QStringLiteral("bare.html"));
    QFile file(g_file);
    // A failed open or write stops the run rather than letting the bare view load a missing or
    // partial file.
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0)
        throw std::runtime_error("cannot write the bare file");
}

void BM_ComposerOpensHtmlMessage(benchmark::State &state)
{
    UseArchive();
    qint64 shown = 0;
    for (auto _ : state) {
        ComposerOpener::OpenStored(1, g_emailId);
        auto *composer = qobject_cast<frmEmail *>(Forms::find(QStringLiteral("frmEmail")));
        if (!composer)
            throw std::runtime_error("no composer");
        // Only the last iteration's count survives to be reported as source_chars.
        shown = composer->GetScintillaText().size();
        state.PauseTiming();
        composer->Unload();
        // Dispatches pending deferred deletions now, so objects queued by Unload are destroyed
        // before the next opening rather than piling up across iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["source_chars"] = double(shown);
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

void BM_BareWebEngineLoad(benchmark::State &state)
{
    UseArchive();
    for (auto _ : state) {
        auto *view = new QWebEngineView;
        view->resize(1280, 800);
        view->show();
        QEventLoop loop;
        bool ok = false;
        // Both captures are by reference and the loop is the connection's context; loadFinished
        // quits the loop whether the load succeeded or not.
        QObject::connect(view, &QWebEngineView::loadFinished, &loop, [&](bool success) {
            ok = success;
            loop.quit();
        });
        view->load(QUrl::fromLocalFile(g_file));
        loop.exec();
        benchmark::DoNotOptimize(ok);
        state.PauseTiming();
        delete view;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

} // namespace

// Registered first, so under the default order the bare load runs before the composer; both use
// five fixed iterations.
BENCHMARK(BM_BareWebEngineLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ComposerOpensHtmlMessage)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_Composer", [] { benchmark::RunSpecifiedBenchmarks(); });
}
