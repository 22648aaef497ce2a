// The POP3 session against Dovecot on 127.0.0.1, beside Python's poplib (/usr/bin/python3) on
// the same server in the same run: listing the headers of 5,000 messages (TOP n 1 each, then
// LIST), and downloading one 50 MB message (RETR, parsed, its attachment written to a file).
// Goals: each within 1.5× poplib's time; peak memory of the download under 4× its size.
// The mailbox runs in a Dovecot of its own (tests/support/core/DovecotServer).
#include "DovecotServer.h"
#include "Pop3BareView.h"
#include "mail/pop3/engine/AttachmentFiles.h"
#include "mail/pop3/engine/CMessage.h"
#include "mail/pop3/engine/Pop3Session.h"
#include "mail/pop3/engine/Pop3SessionView.h"
#include "platform/BoxSink.h"
#include "support/BenchArchive.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {


const char *kPoplib = R"(
import poplib, sys, time
port, mode = int(sys.argv[1]), sys.argv[2]
t = time.monotonic()
p = poplib.POP3('127.0.0.1', port)
p.user('anna'); p.pass_('pop-pass')
count = p.stat()[0]
if mode == 'list':
    for n in range(1, count + 1):
        p.top(n, 1)
    p.list()
else:
    p.retr(1)
print(time.monotonic() - t)
p.quit()
)";

double Poplib(quint16 port, const char *mode)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(kPoplib), QString::number(port), QString::fromLatin1(mode)});
    python.waitForFinished(600000);
    return python.readAllStandardOutput().trimmed().toDouble();
}

// One session up to the listing, or up to the download of message 1 with its attachments
// written into `folder`; answers seconds.
double Session(quint16 port, bool download, const QString &folder = QString())
{
    Pop3BareView view;
    AttachmentFolderSink attachments([folder] { return folder; });
    Pop3Session session(&view, &attachments);
    qputenv("QUORVANTA_POP3_PORT", QByteArray::number(port));
    QElapsedTimer clock;
    clock.start();
    if (download) {
        // Straight to the download: the question answered No would end the session, so list.
        session.Connect(QStringLiteral("127.0.0.1"), DovecotServer::user(), DovecotServer::password());
        while (!view.listed)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        clock.restart();
        session.RemoteDownloadSelected();
        while (!view.downloaded)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
        session.Connect(QStringLiteral("127.0.0.1"), DovecotServer::user(), DovecotServer::password());
        while (!view.listed)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    session.Disconnect();
    return seconds;
}

void Report(benchmark::State &state, double ours, double poplib)
{
    state.counters["poplib_s"] = poplib;
    state.counters["ours_s"] = ours;
    state.counters["ratio"] = poplib > 0 ? ours / poplib : 0;
}

void BM_List5000Headers(benchmark::State &state)
{
    DovecotServer server;
    QString error;
    if (!server.start(&error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    for (int n = 1; n <= 5000; ++n)
        server.deliver("From: Mittente " + QByteArray::number(n) + " <m@example.org>\r\nTo: anna@example.org\r\n"
                       "Subject: Offerta numero " + QByteArray::number(n) + "\r\nDate: Tue, 1 Dec 2026 10:00:00 +0100\r\n"
                       "Message-ID: <" + QByteArray::number(n) + "@example.org>\r\n\r\nRiga uno\r\nRiga due\r\n");
    Poplib(server.port(), "list");   // Dovecot indexes the mailbox once
    double ours = 0, poplib = 0;
    for (auto _ : state) {
        ours = Session(server.port(), false);
        poplib = Poplib(server.port(), "list");
        state.SetIterationTime(ours);
    }
    Report(state, ours, poplib);
}

void BM_Download50MB(benchmark::State &state)
{
    QTemporaryDir attachments;
    DovecotServer server;
    QString error;
    if (!server.start(&error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    // Written in pieces, so that the process's peak stays low before the download.
    const QString source = attachments.filePath(QStringLiteral("message.eml"));
    qint64 size = 0;
    {
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        size += file.write("From: a@example.org\r\nSubject: grande\r\nMessage-ID: <big@example.org>\r\nMIME-Version: 1.0\r\n"
                           "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\n"
                           "testo\r\n--b\r\nContent-Type: application/octet-stream; name=\"dati.bin\"\r\n"
                           "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"dati.bin\"\r\n\r\n");
        QByteArray binary(57 * 1024, '\0');   // 57 bytes make one line of 76 characters
        for (int piece = 0; piece < 650; ++piece) {
            for (qsizetype i = 0; i < binary.size(); ++i)
                binary[i] = char((piece * 131 + i * 7 + i / 57) & 0xff);
            const QByteArray base64 = binary.toBase64();
            QByteArray lines;
            for (qsizetype at = 0; at < base64.size(); at += 76)
                lines += base64.mid(at, 76) + "\r\n";
            size += file.write(lines);
        }
        size += file.write("--b--\r\n");
    }
    const double megabytes = size / 1e6;
    server.deliverFile(source);
    QFile::remove(source);
    Poplib(server.port(), "retr");
    const long before = BenchArchive::PeakKiB();
    double ours = 0, poplib = 0;
    for (auto _ : state) {
        ours = Session(server.port(), true, attachments.path());
        poplib = Poplib(server.port(), "retr");
        state.SetIterationTime(ours);
    }
    Report(state, ours, poplib);
    state.counters["message_MB"] = megabytes;
    state.counters["peak_MB"] = BenchArchive::PeakKiB() / 1024.0;
    state.counters["peak_before_MB"] = before / 1024.0;
    state.counters["peak_over_size"] = (BenchArchive::PeakKiB() - before) * 1024.0 / 1e6 / megabytes;
}

} // namespace

BENCHMARK(BM_Download50MB)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_List5000Headers)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A box of the parser (a failed attachment) must not stop the run: answered as the view's are.
    SetBoxSink([](const QString &, int, const QString &) { return int(vbYes); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
