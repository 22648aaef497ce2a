// sources: src/mail/pop3/engine/EncodedWords.cpp src/mail/pop3/engine/MimeParams.cpp src/mail/pop3/engine/MimeCharset.cpp src/mail/pop3/engine/QuotedPrintable.cpp src/mail/pop3/engine/AttachmentBase64.cpp src/mail/pop3/engine/AttachmentFileName.cpp src/mail/transport/cBase64.cpp
// options: -max_len=16384
// The decoders of received mail on any bytes: Base64 attachments (whitespace of any kind
// dropped), quoted-printable, RFC 2047 words and RFC 2231 parameters. Each is checked for no
// crash and against an encoding of the input made here, which must decode back to it; the
// file-name rule holds for any name.
#include "FuzzCheck.h"
#include "mail/pop3/engine/AttachmentBase64.h"
#include "mail/pop3/engine/AttachmentFileName.h"
#include "mail/pop3/engine/EncodedWords.h"
#include "mail/pop3/engine/MimeParams.h"
#include "mail/pop3/engine/QuotedPrintable.h"
#include "mail/transport/cBase64.h"
#include "platform/ErrorReport.h"

#include <QStringDecoder>

void ReportError(const QString &, const QString &) {}

namespace {

QByteArray Base64Attachment(const QByteArray &text)
{
    QByteArray out;
    DecodeAttachmentBase64(text, [&out](QByteArrayView slice) {
        out.append(slice);
        return true;
    });
    return out;
}

// Lines of 76 characters whose breaks (CR LF, LF, blanks) come from the input itself.
QByteArray Spanned(const QByteArray &encoded, const QByteArray &input)
{
    static const char *breaks[] = {"\r\n", "\n", " ", "\t", "\r\n "};
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += 76) {
        out += encoded.mid(i, 76);
        out += breaks[static_cast<unsigned char>(input.isEmpty() ? 0 : input[i % input.size()]) % 5];
    }
    return out;
}

// Every octet as "=XX" except plain printable ones, with soft breaks every 60 characters.
QByteArray QuotedPrintable(const QByteArray &bytes)
{
    QByteArray out;
    int column = 0;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 33 && u <= 126 && u != '=')
            out += c;
        else
            out += '=' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        column = static_cast<int>(out.size() - out.lastIndexOf('\n'));
        if (column > 60)
            out += "=\r\n";
    }
    return out;
}

QByteArray Percent(const QByteArray &bytes)
{
    return bytes.toPercentEncoding();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    // Base64: the input's own encoding, broken into lines, decodes back; any text decodes
    // like cBase64 on the text without its whitespace.
    Check(Base64Attachment(Spanned(input.toBase64(), input)) == input);
    QByteArray stripped = input;
    stripped.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; });
    QByteArray whole;
    cBase64().DecodeBytes(stripped, whole);
    Check(Base64Attachment(input) == whole);

    // Quoted-printable.
    Check(DecodeQuotedPrintable(QuotedPrintable(input)) == input);
    Check(DecodeQuotedPrintable(input).size() <= input.size());

    // RFC 2047 and RFC 2231 on the input as a header value, then on its own encodings.
    (void)DecodeEncodedWords(input);
    const MimeParams any = MimeParams::Parse(input);
    (void)any.text("filename");
    (void)any.raw("boundary");
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(input);
    if (!utf8.hasError()) {
        Check(DecodeEncodedWords("=?UTF-8?B?" + input.toBase64() + "?=") == text);
        const QByteArray percent = Percent(input);
        Check(MimeParams::Parse("attachment; filename*=UTF-8''" + percent).text("filename") == text);
        // Two sections, cut between two escapes.
        qsizetype cut = 0;
        while (cut < percent.size() / 2)
            cut += percent[cut] == '%' ? 3 : 1;
        Check(MimeParams::Parse("attachment; filename*0*=utf-8'it'" + percent.first(cut) + "; filename*1*="
                                + percent.sliced(cut))
                  .text("filename")
              == text);
    }

    // The file-name rule, for any name and clash number.
    for (int number : {0, 1, 2147483647})
        Check(AttachmentFileName::IsSafe(AttachmentFileName::Numbered(text, number)));
    return 0;
}
