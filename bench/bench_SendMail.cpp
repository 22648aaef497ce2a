// The SMTP client's send path against a sink on 127.0.0.1 that answers every command at once
// and throws the message data away: a message with a 10 MB attachment (time and peak memory
// beyond what the process held before), and a bulk run of small messages over one connection.
#include "mail/transport/clsSendMail.h"
#include "support/SmtpBenchSink.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using Sink = SmtpBenchSink;

long PeakRssKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void Prepare(clsSendMail &mail, int port)
{
    mail.setSMTPHostValidation(0);
    mail.setSMTPHost(QStringLiteral("127.0.0.1"));
    mail.setSMTPPort(port);
    mail.setFrom(QStringLiteral("vendite@example.com"));
    mail.setRecipient(QStringLiteral("cliente@example.org"));
    mail.setSubject(QStringLiteral("Listino prezzi"));
}

void BM_SendMessageWith10MBAttachment(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listino.bin"));
    {
        // Written in small pieces so that the process's peak stays low before the sends.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray piece(64 * 1024, '\0');
        for (int i = 0; i < 160; ++i) {
            for (int j = 0; j < piece.size(); ++j)
                piece[j] = char((i * 131 + j * 7) & 0xff);
            file.write(piece);
        }
    }
    Sink sink;
    clsSendMail mail;
    Prepare(mail, sink.port);
    mail.setMessage(QStringLiteral("In allegato il listino aggiornato.\r\n"));
    mail.setAttachment(path);
    int sent = 0;
    const long before = PeakRssKb();
    mail.Connect();
    QObject::connect(&mail, &clsSendMail::SendSuccesful, [&sent] { ++sent; });
    for (auto _ : state)
        mail.send();
    mail.Disconnect();
    state.counters["peakExtraMB"] = double(PeakRssKb() - before) / 1024.0;
    state.counters["delivered"] = sent;
    state.SetBytesProcessed(state.iterations() * 10 * 1024 * 1024);
}
BENCHMARK(BM_SendMessageWith10MBAttachment)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Send2000SmallMessagesOverOneConnection(benchmark::State &state)
{
    Sink sink;
    clsSendMail mail;
    Prepare(mail, sink.port);
    QString body;
    while (body.size() < 2048)
        body += QStringLiteral("Gentile cliente, le inviamo le nostre offerte del mese.\r\n");
    mail.setMessage(body.left(2048));
    int sent = 0;
    QObject::connect(&mail, &clsSendMail::SendSuccesful, [&sent] { ++sent; });
    for (auto _ : state) {
        mail.Connect();
        for (int i = 0; i < 2000; ++i)
            mail.send();
        mail.Disconnect();
    }
    state.counters["messages/s"] = benchmark::Counter(2000.0 * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["delivered"] = sent;
}
BENCHMARK(BM_Send2000SmallMessagesOverOneConnection)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
