// The benchmarks' SMTP sink on 127.0.0.1 (port chosen by the system): it answers at once and
// throws the message data away, so a benchmark measures the client and not a server.
#pragma once
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A minimal SMTP peer on its own thread: 250 to every command, 354 to DATA, 250 after the
// data's final ".", 221 to QUIT. One connection at a time.
class SmtpBenchSink
{
public:
    SmtpBenchSink()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(m_listen, 4) != 0
            || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
            std::fprintf(stderr, "sink: cannot listen\n");
            std::abort();
        }
        port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~SmtpBenchSink()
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

