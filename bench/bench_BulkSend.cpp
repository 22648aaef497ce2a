// The bulk send run against the transport benchmark's sink on 127.0.0.1, pause 0: the program's
// run (list expansion, one contact read and one merge per message, the log line per message,
// the progress writes, the history rows) against the client's bare send loop over the same
// connection kind in the same process. Peak memory (VmHWM) after 1,000 and after 10,000
// recipients shows whether the run holds more per recipient than the list itself.
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"
#include "support/SmtpBenchSink.h"

#include "app/modQuorvanta.h"
#include "mail/compose/RecipientExpansion.h"
#include "mail/compose/SendHost.h"
#include "mail/compose/SendRun.h"
#include "mail/transport/clsSendMail.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int kRecipients = 10000;

const QString kBody = QStringLiteral(
    "Gentile %NOME% %COGNOME%,\r\nle inviamo le offerte del mese riservate a %RAGIONESOCIALE%.\r\n"
    "Questo messaggio è stato inviato a %EMAIL%.\r\n");

class BenchView : public SendProgressView
{
public:
    void StartState() override {}
    void ClearStatus() override { status = 0; }
    void AddStatus(const QString &) override { ++status; }
    void SetTime(const QString &text) override { time = text; }
    void SetErrors(const QString &) override {}
    void SetTimer(const QString &) override {}
    void SetProgress(const QString &text) override { progress = text; }
    void SetBar(int maximum, int value) override { barMaximum = maximum; barValue = value; }
    int BarMaximum() const override { return barMaximum; }
    void SetCaption(const QString &text) override { caption = text; }
    void ShowTimeLeft(bool) override {}
    void SetTimeLeft(const QString &text) override { timeLeft = text; }
    void Finished() override {}

    int status = 0, barMaximum = 0, barValue = 0;
    QString time, progress, caption, timeLeft;
};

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
    void OpenProgress() override {}
    SendProgressView *Progress() override { return &view; }
    void AfterRun() override {}
    void EnableWindows() override {}

    QString to;
    QStringList recipients, sent;
    BenchView view;
};

struct Figures
{
    double bareRate = 0, runRate = 0;
    long peakAfter1000 = 0, peakAfter10000 = 0;
};
Figures g_figures;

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
        g_figures.bareRate = kRecipients * 1000.0 / double(clock.elapsed());
    }
    state.counters["messages/s"] = g_figures.bareRate;
    state.counters["delivered"] = sent;
}

void RunList(benchmark::State &state, const QString &list, long &peak)
{
    SmtpBenchSink sink;
    clsSendMail mail;
    PrepareClient(mail, sink.port);
    gstrSmtpServer = QStringLiteral("127.0.0.1");
    for (auto _ : state) {
        BenchHost host;
        host.to = list;
        QElapsedTimer clock;
        clock.start();
        RecipientExpansion::Expand(host.to, host.recipients);
        SendRun run(mail, host);
        const bool ok = run.SendEmail();
        const double rate = host.recipients.size() * 1000.0 / double(clock.elapsed());
        state.counters["messages/s"] = rate;
        state.counters["delivered"] = double(host.sent.size());
        state.counters["ok"] = ok;
        if (host.recipients.size() == kRecipients)
            g_figures.runRate = rate;
    }
    peak = BenchArchive::PeakKiB();
    state.counters["peakMB"] = peak / 1024.0;
}

void BM_BulkRun1000(benchmark::State &state) { RunList(state, QStringLiteral("primi mille"), g_figures.peakAfter1000); }
void BM_BulkRun10000(benchmark::State &state) { RunList(state, QStringLiteral("Tutti"), g_figures.peakAfter10000); }

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_BulkSend", [] {
        MakeArchive();
        benchmark::RegisterBenchmark("BareSendLoop10000", BM_BareSendLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
        benchmark::RegisterBenchmark("BulkRun1000", BM_BulkRun1000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
        benchmark::RegisterBenchmark("BulkRun10000", BM_BulkRun10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
        benchmark::RunSpecifiedBenchmarks();
        if (g_figures.bareRate > 0 && g_figures.runRate > 0)
            std::printf("bare loop / run: %.2f (goal <= 1.50); peak after 1,000: %.1f MB, after 10,000: %.1f MB "
                        "(goal: within 10 MB)\n",
                        g_figures.bareRate / g_figures.runRate, g_figures.peakAfter1000 / 1024.0,
                        g_figures.peakAfter10000 / 1024.0);
    });
}
