// One ICMP echo request through an unprivileged ICMP datagram socket (Linux "ping socket"), in
// place of the platform's ICMP echo service. Needs no privilege, but the system must allow it:
// the caller's group has to lie in net.ipv4.ping_group_range; where it does not, no socket opens
// and the echo answers false. Blocks the calling thread until the reply or the time-out.
#pragma once
#include <QByteArray>
#include <QtGlobal>

struct IcmpEchoReply
{
    bool answered = false;      // an echo reply came back before the time-out
    quint32 address = 0;        // the replying address, first number in the top byte
    quint32 roundTripMs = 0;
    QByteArray data;            // the data the reply carried
};

// Sends `data` to `destination` (first number in the top byte) and waits at most `timeoutMs`
// for the echo reply. False when no ICMP socket could be opened; true otherwise, with `reply`
// empty when nothing answered in time (or the request could not even be sent).
bool IcmpEcho(quint32 destination, const QByteArray &data, int timeoutMs, IcmpEchoReply &reply);
