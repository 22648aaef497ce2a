// The number of characters a message will put on the wire, estimated from its parts; the
// progress percentage rests on it, so only its order of magnitude matters.
#include "mail/transport/SmtpMessageText.h"

#include <cmath>

namespace {

// Each address is counted perAddressFactor times plus 15, and every address after the first adds 6
// more; two 10-character addresses with factor 2 give (20 + 15) + (20 + 15 + 6) = 76.
qint64 AddressTerms(const QStringList &addresses, int perAddressFactor)
{
    qint64 sum = 0;
    for (qsizetype i = 0; i < addresses.size(); ++i)
        sum += perAddressFactor * addresses[i].size() + 15 + (i > 0 ? 6 : 0);
    return sum;
}

qint64 NameTerms(const QStringList &names)
{
    qint64 sum = 0;
    for (const QString &name : names)
        sum += name.size() + 11;
    return sum;
}

} // namespace

// Sums a fixed base, per-field lengths and per-address terms; the user name and password add 4/3
// of their length, so a 9-character user name adds 12.
qint64 EstimateMessageSize(const SmtpSizeInput &in)
{
    qint64 size = in.from.size() + 93;
    if (in.useAuthentication) {
        size += in.from.size() + 25;
        if (!in.username.isEmpty())
            size += (4 * qint64(in.username.size())) / 3;
        if (!in.password.isEmpty())
            size += (4 * qint64(in.password.size())) / 3;
    }
    size += AddressTerms(in.to, 2) + NameTerms(in.toNames);
    size += AddressTerms(in.cc, 2) + NameTerms(in.ccNames);
    size += AddressTerms(in.bcc, 1);
    if (!in.fromDisplayName.isEmpty())
        size += in.fromDisplayName.size() + 3;
    size += in.from.size() + in.subject.size() + in.message.size();
    if (!in.replyTo.isEmpty())
        size += in.replyTo.size() + 14;
    if (in.mimeLayout) {
        size += 64;
        if (!in.contentBase.isEmpty() && in.asHtml)
            size += in.contentBase.size() + 18;
        if (in.receipt)
            size += in.fromDisplayName.size() + in.from.size() + 36;
    }
    // With MIME the attachment bytes grow by 4/3 plus 2 for each 57-byte line; without it, by 4/3
    // plus 3 for each 45-byte line.
    if (in.attachmentCount > 0) {
        const qint64 t = in.attachmentBytes, n = in.attachmentNameChars;
        if (in.mimeLayout)
            size += (4 * t) / 3 + 2 * (t / 57) + 2 * n + 182 * qint64(in.attachmentCount) + 332;
        else
            size += (4 * t) / 3 + 3 * (t / 45) + n + 20 * qint64(in.attachmentCount);
    }
    return size;
}

int SendProgressPercent(qint64 bytesSent, qint64 sizeEstimate)
{
    // A non-positive estimate would divide by zero or give a negative ratio, so it reads as 0%.
    if (sizeEstimate <= 0)
        return 0;
    const float ratio = float(bytesSent) / float(sizeEstimate);
    const float percent = std::nearbyint(ratio * 100.0f);   // the default rounding: halves to even
    // Capped at 100 because the estimate can fall short of what is sent; 1 byte of 8 gives 12.5,
    // which rounds to 12.
    return percent > 100.0f ? 100 : int(percent);
}
