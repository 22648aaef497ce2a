// Host helpers of the SMTP client: address of a name, the computer's own name, and an ICMP
// echo. They block the calling thread until answered (the echo at most 255 ms).
#pragma once
#include <QString>

// The first IPv4 address of the name as a dotted text, empty when it does not resolve. An empty
// name stands for this computer; the argument comes back trimmed (or as the computer's name).
QString GetIPAddress(QString &sHostName);
QString GetIPHost();
// One echo request of 32 random bytes with a 255 ms time-out, through an unprivileged ICMP
// datagram socket; false where the system allows none. Outputs are filled as far as they got.
bool Ping(QString &Address, QString *RoundTripTime = nullptr, QString *DataSize = nullptr,
          bool *DataMatch = nullptr);
