// The bulk send run against the transport benchmark's sink on 127.0.0.1, pause 0, with the real
// send-progress window shown (run it through tests/support/onscreen: Xvfb with a window manager):
// the program's run (list expansion, one contact read and one merge per message, the log line per
// message, the window's texts, list and bar, the history rows) against the client's bare send loop
// over the same connection kind in the same process. The times of the first and of the last
// 1,000 messages show whether a message costs more the later it comes; peak memory (VmHWM) of a
// run of 1,000 and of one of 10,000 recipients, each in a process of its own ("--peak N"), shows
// whether the run holds more per recipient than the list itself. The bare loop and the run take
// turns three times, and the medians are compared: on shared processors one pair alone varies by
// half its ratio.
#include "support/BenchArchive.h"
#include "support/BenchEvents.h"
#include "support/BenchProgram.h"
#include "support/SmtpBenchSink.h"

#include "mail/compose/RecipientExpansion.h"
#include "mail/compose/SendHost.h"
#include "mail/compose/SendRun.h"
#include "mail/compose/frmEmailSendProgress.h"
#include "mail/transport/clsSendMail.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"
#include "settings/modQuorvantaSettings.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRecipients = 10000;
constexpr int kSlice = 1000;
constexpr int kRounds = 3;

const QString kBody = QStringLiteral(
    "Gentile %NOME% %COGNOME%,\r\nle inviamo le offerte del mese riservate a %RAGIONESOCIALE%.\r\n"
    "Questo messaggio è stato inviato a %EMAIL%.\r\n");

class BenchHost : public SendHost
{
public:
    QString FromAddress() const override { return QStringLiteral("vendite@example.com"); }
    QString FromName() const override { return QStringLiteral("Ufficio Vendite"); }
    QString ToText() const override { return to; }
    QString Subject() const override { return QStringLiteral("Offerte del mese"); }
    bool IsHtml() const override { return false; }
    QString Body() override { return kBody; }
    QStringList Attachments() const override { return {}; }
    bool Authenticate() const override { return false; }
    bool Receipt() const override { return false; }
    int PauseSeconds() const override { return 0; }
    bool QuickSend() const override { return false; }
    QString BccName() const override { return {}; }
    QString BccEmail() const override { return {}; }
    qint64 EmailID() const override { return 1; }
    QString LogFile() const override { return BenchProgram::Folder().filePath(QStringLiteral("QVmailLog.txt")); }
    bool AbortedByUser() const override { return false; }
    void SetAbortedByUser(bool) override {}
    void SetSendInProgress(bool) override {}
    void SetSendResult(bool) override {}
    QStringList &Recipients() override { return recipients; }
    QStringList &Sent() override { return sent; }
    void SetSendEnabled(bool) override {}
    // The window as the composer's send command shows it, up on the screen before the run.
    void OpenProgress() override
    {
        auto *window = Forms::get<frmEmailSendProgress>();
        window->StartState();
        window->Show();
        BenchEvents::WaitExposed(window, 5000);
    }
    SendProgressView *Progress() override
    {
        return qobject_cast<frmEmailSendProgress *>(Forms::find(QStringLiteral("frmEmailSendProgress")));
    }
    void AfterRun() override {}
    void EnableWindows() override {}

    QString to;
    QStringList recipients, sent;
};

struct Figures
{
    std::vector<double> bareMs, runMs, sliceRatios;
};
Figures g_figures;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void PrepareClient(clsSendMail &mail, int port)
{
    mail.setSMTPHostValidation(0);
    mail.setSMTPHost(QStringLiteral("127.0.0.1"));
    mail.setSMTPPort(port);
}

void MakeArchive()
{
    const QString path = BenchProgram::Folder().filePath(QStringLiteral("bulk.QV"));
    ContactGenerator::CreateArchive(path.toStdString(), kRecipients);
    Archive::Open(path);
    ArchiveConnection cn;
    // Every contact reachable: the synthetic archive leaves some without a valid address.
    ArchiveExec(cn, QStringLiteral("UPDATE tab_contact SET email = 'cliente' || contactID || '@example.com'"));
    ArchiveExec(cn, QStringLiteral("INSERT INTO tab_mailingList (mailingListID, name) VALUES (1, 'Tutti'), (2, 'Primi mille')"));
    ArchiveExec(cn, QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID) SELECT 1, contactID FROM tab_contact"));
    ArchiveExec(cn, QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID) "
                                   "SELECT 2, contactID FROM tab_contact ORDER BY contactID LIMIT 1000"));
}

void BM_BareSendLoop(benchmark::State &state)
{
    SmtpBenchSink sink;
    clsSendMail mail;
    PrepareClient(mail, sink.port);
    mail.setFrom(QStringLiteral("vendite@example.com"));
    mail.setSubject(QStringLiteral("Offerte del mese"));
    int sent = 0;
    QObject::connect(&mail, &clsSendMail::SendSuccesful, [&sent] { ++sent; });
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        mail.Connect();
        for (int i = 0; i < kRecipients; ++i) {
            mail.setRecipient(QStringLiteral("cliente%1@example.com").arg(i + 1));
            mail.setMessage(kBody);
            mail.send();
        }
        mail.Disconnect();
        g_figures.bareMs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["messages/s"] = kRecipients * 1000.0 / g_figures.bareMs.back();
    state.counters["delivered"] = sent;
}

// One whole run over a mailing list with the window shown; `stamps` gets the moment (ns from the
// start) at which each message was accepted.
bool RunList(const QString &list, BenchHost &host, std::vector<qint64> &stamps, double &ms)
{
    SmtpBenchSink sink;
    clsSendMail mail;
    PrepareClient(mail, sink.port);
    gstrSmtpServer = QStringLiteral("127.0.0.1");
    host.to = list;
    host.OpenProgress();
    QElapsedTimer clock;
    QObject::connect(&mail, &clsSendMail::SendSuccesful, [&] { stamps.push_back(clock.nsecsElapsed()); });
    clock.start();
    RecipientExpansion::Expand(host.to, host.recipients);
    stamps.reserve(size_t(host.recipients.size()));
    bool ok = false;
    {
        SendRun run(mail, host);
        ok = run.SendEmail();
    }
    ms = double(clock.nsecsElapsed()) / 1e6;
    return ok;
}

void BM_BulkRun10000(benchmark::State &state)
{
    for (auto _ : state) {
        {
            // Every round into the same archive: no history from an earlier one.
            ArchiveConnection cn;
            ArchiveExec(cn, QStringLiteral("DELETE FROM tab_eMailContact"));
        }
        BenchHost host;
        std::vector<qint64> stamps;
        double ms = 0;
        const bool ok = RunList(QStringLiteral("Tutti"), host, stamps, ms);
        g_figures.runMs.push_back(ms);
        if (stamps.size() == size_t(kRecipients)) {
            // From the first accepted message to the 1,001st, and from the 9,000th to the last:
            // a thousand messages each.
            const double first = double(stamps[kSlice] - stamps[0]);
            const double last = double(stamps[kRecipients - 1] - stamps[kRecipients - 1 - kSlice]);
            g_figures.sliceRatios.push_back(last / first);
            state.counters["first1000ms"] = first / 1e6;
            state.counters["last1000ms"] = last / 1e6;
        }
        state.counters["messages/s"] = host.recipients.size() * 1000.0 / ms;
        state.counters["delivered"] = double(host.sent.size());
        state.counters["ok"] = ok;
    }
}

// A process of its own: one run over the first `count` contacts, then its peak memory.
void PeakRun(int count)
{
    MakeArchive();
    BenchHost host;
    std::vector<qint64> stamps;
    double ms = 0;
    const bool ok = RunList(count == 1000 ? QStringLiteral("Primi mille") : QStringLiteral("Tutti"), host, stamps, ms);
    std::printf("peak after %d recipients: VmHWM %.1f MiB (%lld sent in %.0f ms%s)\n", count,
                BenchArchive::PeakKiB() / 1024.0, static_cast<long long>(host.sent.size()), ms, ok ? "" : ", NOT ALL SENT");
}

bool OnScreen()
{
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        return true;
    std::fprintf(stderr, "bench_BulkSend measures the window on a real X server: run it through tests/support/onscreen\n");
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) {
        const int count = std::atoi(argv[2]);
        int childArgc = 1;
        return BenchProgram::Main(childArgc, argv, "bench_BulkSend", [count] {
            if (OnScreen())
                PeakRun(count);
        });
    }
    bool onScreen = false;
    const int status = BenchProgram::Main(argc, argv, "bench_BulkSend", [&onScreen] {
        onScreen = OnScreen();
        if (!onScreen)
            return;
        MakeArchive();
        for (int round = 1; round <= kRounds; ++round) {
            const std::string suffix = "/round" + std::to_string(round);
            benchmark::RegisterBenchmark(("BareSendLoop10000" + suffix).c_str(), BM_BareSendLoop)
                ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
            benchmark::RegisterBenchmark(("BulkRun10000" + suffix).c_str(), BM_BulkRun10000)
                ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
        }
        benchmark::RunSpecifiedBenchmarks();
        const double bare = Median(g_figures.bareMs), run = Median(g_figures.runMs);
        if (bare > 0 && run > 0)
            std::printf("whole run %.0f ms, bare loop %.0f ms (medians of %zu and %zu): %.2fx (goal <= 1.50)\n", run, bare,
                        g_figures.runMs.size(), g_figures.bareMs.size(), run / bare);
        if (!g_figures.sliceRatios.empty())
            std::printf("last 1,000 messages against the first 1,000: %.2fx, median of %zu (goal <= 1.20)\n",
                        Median(g_figures.sliceRatios), g_figures.sliceRatios.size());
    });
    if (status != 0 || !onScreen)
        return 1;
    // Peak memory of a run of 1,000 and of 10,000 recipients, each in a fresh process.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const char *count : {"1000", "10000"}) {
        const std::string command = "\"" + self + "\" --peak " + count;
        std::fflush(stdout);
        if (std::system(command.c_str()) != 0)
            std::printf("peak after %s recipients: the child process failed\n", count);
    }
    std::printf("goal: the two peaks within 10 MB of each other\n");
    return 0;
}
