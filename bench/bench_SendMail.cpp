// The SMTP client's send path against a sink on 127.0.0.1 that answers every command at once
// and throws the message data away: a message with a 10 MB attachment (time and peak memory
// beyond what the process held before), and a bulk run of small messages over one connection.
#include "mail/transport/clsSendMail.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

// A minimal SMTP peer on its own thread: 250 to every command, 354 to DATA, 250 after the
// data's final ".", 221 to QUIT. One connection at a time.
class Sink
{
public:
    Sink()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(m_listen, 4) != 0
            || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            qFatal("sink: cannot listen");
        port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~Sink()
    {
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        m_thread.join();
        ::close(m_listen);
    }
    int port = 0;

private:
    void run()
    {
        while (!m_stop) {
            const int peer = ::accept(m_listen, nullptr, nullptr);
            if (peer < 0)
                return;
            const int one = 1;
            ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            serve(peer);
            ::close(peer);
        }
    }
    static void reply(int peer, const char *text) { (void)!::write(peer, text, strlen(text)); }
    static void serve(int peer)
    {
        reply(peer, "220 sink ready\r\n");
        std::string line;
        bool data = false;
        std::string tail;   // the last bytes of the data so far, for an end cut between reads
        std::vector<char> buffer(1 << 20);
        ssize_t n;
        while ((n = ::read(peer, buffer.data(), buffer.size())) > 0) {
            const char *at = buffer.data();
            const char *end = at + n;
            while (at < end) {
                if (data) {
                    // The data end with CRLF "." CRLF, maybe cut between two reads: the last
                    // four bytes of the previous read are looked at together with this one.
                    const ptrdiff_t length = end - at;
                    std::string junction = tail;
                    junction.append(at, std::min<ptrdiff_t>(length, 4));
                    const char *stop = nullptr;
                    if (const size_t j = junction.find("\r\n.\r\n"); j != std::string::npos)
                        stop = at + (j + 5 - tail.size());
                    else if (const void *found = memmem(at, length, "\r\n.\r\n", 5))
                        stop = static_cast<const char *>(found) + 5;
                    if (!stop) {
                        tail.append(length >= 4 ? end - 4 : at, end);
                        tail.erase(0, tail.size() > 4 ? tail.size() - 4 : 0);
                        at = end;
                        continue;
                    }
                    at = stop;
                    data = false;
                    reply(peer, "250 ok\r\n");
                    continue;
                }
                line.push_back(*at++);
                if (line.back() != '\n')
                    continue;
                if (line.rfind("DATA", 0) == 0) {
                    data = true;
                    tail = "\r\n";
                    reply(peer, "354 go on\r\n");
                } else if (line.rfind("QUIT", 0) == 0) {
                    reply(peer, "221 bye\r\n");
                    return;
                } else {
                    reply(peer, "250 ok\r\n");
                }
                line.clear();
            }
        }
    }

    int m_listen = -1;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
