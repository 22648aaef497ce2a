/*
 * Writes the elements of the archive-import file into a caller's QByteArray used as a growing
 * buffer. room() enlarges it ahead of the write position, m_used counts the bytes really written,
 * and finish(), which the destructor also runs, cuts off the spare room. The first element()
 * overload reserves room for the whole element, writes the tag, the encoded value and the closing
 * tag through a raw pointer, and takes ImportXml's general way when encode meets invalid UTF-8.
 */
#include "transfer/ArchiveImportWriter.h"

#include "platform/TextDecoding.h"
#include "transfer/ImportXml.h"

#include <algorithm>
#include <cstring>

namespace {

// The longest bytes one input byte can become: "&" as "&amp;", CR as "&#13;".
constexpr qsizetype kMostPerByte = 5;

char *Put(char *out, QLatin1String text)
{
    std::memcpy(out, text.data(), size_t(text.size()));
    return out + text.size();
}

char *PutDecimal(char *out, quint64 value)
{
    // Twenty places hold the largest quint64, 18446744073709551615.
    char digits[20];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

// "&#" + the code in decimal + ";".
char *PutReference(char *out, char32_t code)
{
    *out++ = '&';
    *out++ = '#';
    out = PutDecimal(out, code);
    *out++ = ';';
    return out;
}

} // namespace

ArchiveImportWriter::ArchiveImportWriter(QByteArray &file)
    : m_file(file), m_used(file.size())
{
}

char *ArchiveImportWriter::room(qsizetype n)
{
    if (m_used + n > m_file.size())
        m_file.resize(std::max({m_file.size() * 2, m_used + n, qsizetype(64 * 1024)}));
    return m_file.data() + m_used;
}

void ArchiveImportWriter::finish()
{
    // Needed because room() grows the buffer beyond what was written.
    m_file.truncate(m_used);
}

void ArchiveImportWriter::clear()
{
    m_file.truncate(0);
    m_used = 0;
}

void ArchiveImportWriter::raw(QByteArrayView bytes)
{
    std::memcpy(room(bytes.size()), bytes.data(), size_t(bytes.size()));
    m_used += bytes.size();
}

char *ArchiveImportWriter::encode(char *out, QByteArrayView utf8, QString &dropped)
{
    const auto *p = reinterpret_cast<const uchar *>(utf8.data());
    const uchar *const end = p + utf8.size();
    while (p < end) {
        const uchar c = *p;
        if (c < 0x80) {
            ++p;
            if (c >= 0x20) {
                if (c == '&')
                    out = Put(out, QLatin1String("&amp;"));
                else if (c == '<')
                    out = Put(out, QLatin1String("&lt;"));
                else if (c == '>')
                    out = Put(out, QLatin1String("&gt;"));
                else
                    *out++ = char(c);
            } else if (c == '\t' || c == '\n') {
                *out++ = char(c);
            } else if (c == '\r') {
                out = Put(out, QLatin1String("&#13;"));
            } else {
                // Other control characters cannot stand in an XML 1.0 file at all.
                dropped += QChar(c);
            }
            continue;
        }
        int length;
        char32_t code;
        // 0xC0 and 0xC1 could only start overlong forms, so they fall to the invalid branch. For
        // example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return nullptr;
        }
        // end - p still includes the lead byte, so this asks for the whole sequence.
        if (end - p < length)
            return nullptr;
        for (int k = 1; k < length; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return nullptr;
            code = (code << 6) | (p[k] & 0x3F);
        }
        // Overlong forms, surrogates and codes beyond Unicode are damage, not text.
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
            || (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
            return nullptr;
        p += length;
        // Codes up to 0xFF are single ISO-8859-1 bytes, so 0xE9 becomes one byte. U+20AC becomes
        // "&#8364;". U+FFFE and U+FFFF are no XML characters and are left out.
        if (code <= 0xFF)
            *out++ = char(code);
        else if (code != 0xFFFE && code != 0xFFFF)
            out = PutReference(out, code);
        else
            dropped += QChar(char16_t(code));
    }
    return out;
}

void ArchiveImportWriter::element(QLatin1String tag, QByteArrayView utf8)
{
    m_dropped.clear();
    m_notUtf8 = false;
    char *const start = room(2 * tag.size() + 6 + kMostPerByte * utf8.size());
    char *out = start;
    *out++ = '<';
    out = Put(out, tag);
    *out++ = '>';
    out = encode(out, utf8, m_dropped);
    // m_used has not moved, so raw() writes over whatever the failed pass left.
    if (!out) {
        // A leading byte-order mark stays a character of the value here too.
        m_dropped.clear();
        m_notUtf8 = true;
        raw(ImportXml::ToFileBytes(ImportXml::XmlElement(tag, TextDecoding::FromUtf8Text(utf8)), &m_dropped));
        return;
    }
    out = Put(out, QLatin1String("</"));
    out = Put(out, tag);
    out = Put(out, QLatin1String(">\r\n"));
    m_used += out - start;
}

void ArchiveImportWriter::element(QLatin1String tag, const QString &value)
{
    // An ASCII-only value has Latin-1 bytes equal to its UTF-8 bytes, so it can take the
    // single-pass way.
    const bool ascii = std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        element(tag, QByteArrayView(value.toLatin1()));
    } else {
        m_dropped.clear();
        m_notUtf8 = false;
        raw(ImportXml::ToFileBytes(ImportXml::XmlElement(tag, value), &m_dropped));
    }
}

void ArchiveImportWriter::element(QLatin1String tag, qint64 value)
{
    char text[21];
    char *end = text;
    if (value < 0)
        *end++ = '-';
    // Negating in unsigned arithmetic turns the smallest qint64 into 9223372036854775808 without
    // signed overflow. The sign and up to 20 digits fit in the 21 bytes.
    end = PutDecimal(end, value < 0 ? 0 - quint64(value) : quint64(value));
    element(tag, QByteArrayView(text, end - text));
}
