/*
 * Works out the encoding of bytes written by other programs and turns them into text or UTF-8.
 * Decode and ToUtf8 make the same choice and report it through the optional Source pointer: a
 * UTF-16 mark means UTF-16; otherwise a leading UTF-8 mark is dropped, and IsValidUtf8 decides
 * between UTF-8 and Windows-1252. FromUtf8Text is for text already known to be UTF-8, and it keeps
 * its leading marks.
 */
#include "platform/TextDecoding.h"

#include <QStringDecoder>

namespace TextDecoding {

namespace {

constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

bool HasUtf16Bom(QByteArrayView bytes)
{
    // Either byte order of the mark counts; FromUtf16 then reads which order it was.
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

QString FromUtf16(QByteArrayView bytes)
{
    // The mark tells the byte order and is not part of the text.
    QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    return utf16(bytes.sliced(2));
}

QString FromWindows1252(QByteArrayView bytes)
{
    QStringDecoder cp1252("windows-1252");
    // Without ICU Qt knows no Windows-1252; Latin-1 then differs in 0x80-0x9F only and loses nothing.
    return cp1252.isValid() ? QString(cp1252(bytes)) : QString::fromLatin1(bytes);
}

} // namespace

QString FromUtf8Text(QByteArrayView utf8)
{
    if (!utf8.startsWith(Utf8Bom))
        return QString::fromUtf8(utf8);
    QString text;
    // Each leading mark becomes one U+FEFF, so two marks before "a" give two U+FEFF and then "a";
    // the rest then starts with no mark for fromUtf8 to drop.
    for (; utf8.startsWith(Utf8Bom); utf8 = utf8.sliced(Utf8Bom.size()))
        text += QChar(0xFEFF);
    return text + QString::fromUtf8(utf8);
}

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        // Plain ASCII goes eight bytes at a time.
        while (end - p >= 8) {
            quint64 word;
            memcpy(&word, p, 8);
            // Any byte with its high bit set ends the fast path, and the byte-by-byte steps below
            // take over from this word.
            if (word & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more;
        quint32 min, code;
        // The lead byte gives the count of continuation bytes and the least code point that count
        // may encode; any other lead byte, a stray continuation byte included, fails.
        if ((c & 0xE0) == 0xC0) { more = 1; min = 0x80; code = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { more = 2; min = 0x800; code = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { more = 3; min = 0x10000; code = c & 0x07; }
        else return false;
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            // For C3 A9, code starts as 3 and becomes (3 << 6) | 0x29 = 0xE9, which is valid; for
            // C0 80 it becomes 0, below min 0x80, and is refused as over-long.
            code = (code << 6) | (p[i] & 0x3F);
        }
        // Over-long forms, surrogates and code points past Unicode are not UTF-8.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return true;
}

QString Decode(QByteArrayView bytes, Source *source)
{
    if (HasUtf16Bom(bytes)) {
        if (source)
            *source = Source::Utf16;
        return FromUtf16(bytes);
    }
    // The mark is dropped before the check, so a marked file whose bytes are not valid UTF-8 falls
    // back to Windows-1252 without it.
    if (bytes.startsWith(Utf8Bom))
        bytes = bytes.sliced(Utf8Bom.size());
    const bool utf8 = IsValidUtf8(bytes);
    if (source)
        *source = utf8 ? Source::Utf8 : Source::Windows1252;
    return utf8 ? QString::fromUtf8(bytes) : FromWindows1252(bytes);
}

QByteArray ToUtf8(const QByteArray &bytes, Source *source)
{
    if (HasUtf16Bom(bytes)) {
        if (source)
            *source = Source::Utf16;
        return FromUtf16(bytes).toUtf8();
    }
    const QByteArray body = bytes.startsWith(Utf8Bom) ? bytes.sliced(Utf8Bom.size()) : bytes;
    const bool utf8 = IsValidUtf8(body);
    if (source)
        *source = utf8 ? Source::Utf8 : Source::Windows1252;
    return utf8 ? body : FromWindows1252(body).toUtf8();
}

} // namespace TextDecoding
