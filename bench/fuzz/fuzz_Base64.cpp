// sources: src/mail/transport/SmtpBase64.cpp src/mail/transport/cBase64.cpp
// The Base64 decoders of server challenges and received attachments, on any bytes: no read
// outside the input, sizes as the rules give them, and the same bytes as Qt's decoder
// wherever the text is well-formed Base64. The encoders are checked against Qt on the way.
#include "FuzzCheck.h"
#include "mail/transport/SmtpBase64.h"
#include "mail/transport/cBase64.h"
#include "platform/ErrorReport.h"


// cBase64 shows its failures through this; the fuzzer counts them instead of showing a box.
static int g_reported = 0;
void ReportError(const QString &, const QString &)
{
    ++g_reported;
}

namespace {

bool WellFormed(const QByteArray &text)
{
    if (text.size() % 4 != 0)
        return false;
    const auto result = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    return result.decodingStatus == QByteArray::Base64DecodingStatus::Ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype n = input.size();
    const cBase64 codec;

    const QByteArray smtp = DecodeBase64(input);
    Check(smtp.size() <= (n + 3) / 4 * 3);

    QByteArray joined, decoded;
    codec.UnSpan(input, joined);
    Check(joined.size() <= n);
    g_reported = 0;
    codec.Decode(joined, decoded);
    Check(decoded.size() <= joined.size() / 4 * 3 + 3);
    const bool failed = g_reported != 0;

    if (WellFormed(input)) {
        const QByteArray expected = QByteArray::fromBase64(input);
        Check(smtp == expected);
        if (!input.contains('\r')) {
            Check(!failed);
            Check(decoded == expected);
        }
    }

    // The encoders against Qt's, with the decoders back again.
    Check(EncodeBase64Lines(input).replace("\r\n", "") == input.toBase64());
    QByteArray encoded, back;
    codec.Encode(input, encoded);
    Check(encoded == input.toBase64());
    Check(codec.DecodeBytes(encoded, back).isEmpty() && back == input);
    Check(DecodeBase64(encoded) == input);
    return 0;
}
