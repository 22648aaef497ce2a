/*
 * Sends one ICMP echo request through an unprivileged datagram ICMP socket, then polls until the
 * deadline for the reply carrying this call's sequence number, filling the reply with sender,
 * round-trip time and payload. The sequence counter is static, so calls share it.
 */
#include "platform/IcmpEcho.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Closes the socket on every way out.
struct SocketFd
{
    int fd;
    ~SocketFd() { if (fd >= 0) ::close(fd); }
};

} // namespace

bool IcmpEcho(quint32 destination, const QByteArray &data, int timeoutMs, IcmpEchoReply &reply)
{
    reply = IcmpEchoReply();
    // Failing to open this socket is the only way the function returns false.
    SocketFd sock{::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP)};
    if (sock.fd < 0)
        return false;

    // The kernel fills in the identifier (the socket's own) and the checksum.
    static quint16 sequence = 0;
    // The counter wraps: after 65535 the next request carries 0.
    const quint16 seq = ++sequence;
    QByteArray packet(int(sizeof(icmphdr)), '\0');
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.sequence = htons(seq);
    std::memcpy(packet.data(), &header, sizeof header);
    packet += data;

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(destination);
    QElapsedTimer clock;
    // Timing starts just before the send, so the round trip includes it.
    clock.start();
    if (::sendto(sock.fd, packet.constData(), size_t(packet.size()), 0,
                 reinterpret_cast<const sockaddr *>(&to), sizeof to) != packet.size())
        return true; // no route, for one: nothing can answer

    QDeadlineTimer deadline(timeoutMs);
    char buffer[1024];
    for (;;) {
        pollfd pfd{sock.fd, POLLIN, 0};
        // A negative timeoutMs makes the deadline endless; remainingTime() then gives -1 and poll
        // waits without limit.
        const int ready = ::poll(&pfd, 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return true; // nothing answered in time
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t got = ::recvfrom(sock.fd, buffer, sizeof buffer, 0,
                                       reinterpret_cast<sockaddr *>(&from), &fromLength);
        if (got < 0 && errno != EINTR && errno != EAGAIN)
            return true;
        // Failed reads (EINTR, EAGAIN) and datagrams shorter than a header are skipped, and the
        // loop waits again for what time remains.
        if (got < ssize_t(sizeof(icmphdr)))
            continue;
        icmphdr answer{};
        std::memcpy(&answer, buffer, sizeof answer);
        // Another echo of ours (an earlier, late request) is not this one's reply.
        if (answer.type != ICMP_ECHOREPLY || ntohs(answer.un.echo.sequence) != seq)
            continue;
        reply.answered = true;
        reply.address = ntohl(from.sin_addr.s_addr);
        reply.roundTripMs = quint32(clock.elapsed());
        // The payload is what follows the header, cut to the 1024-byte buffer.
        reply.data = QByteArray(buffer + sizeof(icmphdr), int(got - ssize_t(sizeof(icmphdr))));
        return true;
    }
}
