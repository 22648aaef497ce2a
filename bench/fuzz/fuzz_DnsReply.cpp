// sources: src/mail/transport/modMXQueryReply.cpp
// options: -max_len=2048
// Feeds any bytes to the MX reply reader as a received datagram (at most 2,048 bytes, as the
// look-up reads); the answer count comes from the header as the look-up takes it.
#include "mail/transport/modMXQueryReply.h"
#include "platform/QvError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 2048)
        size = 2048;
    const QByteArray reply(reinterpret_cast<const char *>(data), qsizetype(size));
    const int answers = size >= 8 ? (data[6] << 8) | data[7] : 0;
    try {
        modMXQuery::ParseMXAnswers(reply, answers);
    } catch (const QvError &) {
    }
    try {
        int position = 0;
        modMXQuery::ReadDomainName(reply, position);
    } catch (const QvError &) {
    }
    return 0;
}
