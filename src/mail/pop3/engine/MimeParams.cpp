/*
 * Parses a structured header value in one pass: the type is lower-cased and the parameters are
 * stored raw, with the RFC 2231 "*n" and trailing "*" marks split off each name. Decoding happens
 * only on lookup. raw gives the last plain parameter as sent. text prefers a single extended
 * parameter, then numbered sections joined from 0, and only then the plain value with its encoded
 * words decoded.
 */
#include "mail/pop3/engine/MimeParams.h"

#include "mail/pop3/engine/EncodedWords.h"
#include "mail/pop3/engine/HexDigit.h"
#include "mail/pop3/engine/MimeCharset.h"

#include <QMap>

namespace {

// RFC 2231 sections beyond this are ignored: no real name needs more, and the number is input.
constexpr int kMaxSection = 999;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Replaces each "%XX" with its byte. A "%" without two hex digits after it is kept as written:
// "%41" gives "A" while "50%" stays "50%".
QByteArray PercentDecoded(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexDigitValue(text[i + 1]), lo = HexDigitValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// "charset'language'value" of an extended first section; the charset is returned apart.
QByteArray SplitCharset(const QByteArray &value, QByteArray &charset)
{
    // Needs two apostrophes: "utf-8'en'caf%C3%A9" sets charset to "utf-8" and returns "caf%C3%A9".
    // With fewer than two, the whole value comes back and charset is left untouched.
    const qsizetype q1 = value.indexOf('\'');
    const qsizetype q2 = q1 < 0 ? -1 : value.indexOf('\'', q1 + 1);
    if (q2 < 0)
        return value;
    charset = value.first(q1);
    return value.sliced(q2 + 1);
}

} // namespace

MimeParams MimeParams::Parse(QByteArrayView value)
{
    MimeParams result;
    const qsizetype n = value.size();
    qsizetype i = value.indexOf(';');
    if (i < 0)
        i = n;
    // Whitespace is removed anywhere before the first ";", not only at the ends, so "text / plain"
    // becomes "text/plain".
    for (char c : value.first(i)) {
        if (!IsSpace(c))
            result.m_type += c;
    }
    result.m_type = result.m_type.toLower();

    while (i < n) {
        // Every pass starts with i on a ";": the type scan, each value branch and the skip below
        // all leave i at the next ";" or at n.
        ++i;   // past ";"
        while (i < n && IsSpace(value[i]))
            ++i;
        qsizetype nameEnd = i;
        while (nameEnd < n && value[nameEnd] != '=' && value[nameEnd] != ';')
            ++nameEnd;
        // A parameter without "=", such as "; foo;", is skipped, as is a last name with nothing
        // after it.
        if (nameEnd >= n || value[nameEnd] == ';') {
            i = nameEnd;
            continue;
        }
        QByteArray name = value.sliced(i, nameEnd - i).trimmed().toByteArray().toLower();
        i = nameEnd + 1;
        while (i < n && IsSpace(value[i]))
            ++i;
        QByteArray text;
        // A backslash takes the next byte literally. Whatever follows the closing quote up to the
        // next ";" is dropped, and an unclosed quote runs to the end of the value.
        if (i < n && value[i] == '"') {
            for (++i; i < n && value[i] != '"'; ++i) {
                if (value[i] == '\\' && i + 1 < n)
                    ++i;
                text += value[i];
            }
            i = value.indexOf(';', i);
            if (i < 0)
                i = n;
        } else {
            qsizetype end = value.indexOf(';', i);
            if (end < 0)
                end = n;
            text = value.sliced(i, end - i).trimmed().toByteArray();
            i = end;
        }

        Param param;
        // "name*" is one extended value, "name*2" a plain section and "name*2*" an extended
        // section. A section mark that is not a number from 0 to kMaxSection drops the whole
        // parameter through the continue below.
        const qsizetype star = name.indexOf('*');
        if (star >= 0) {
            QByteArray marks = name.sliced(star + 1);
            name.truncate(star);
            if (marks.endsWith('*')) {
                param.extended = true;
                marks.chop(1);
            }
            if (marks.isEmpty() && !param.extended) {
                param.extended = true;   // "name*": one extended section
            } else if (!marks.isEmpty()) {
                bool ok = false;
                const int section = marks.toInt(&ok);
                if (!ok || section < 0 || section > kMaxSection)
                    continue;
                param.section = section;
            }
        }
        param.name = name;
        param.value = text;
        result.m_params.append(std::move(param));
    }
    return result;
}

QByteArray MimeParams::raw(QByteArrayView name) const
{
    // Sections and extended forms are ignored here, so a boundary is read only from its plain
    // parameter; among duplicates the last one wins.
    for (qsizetype i = m_params.size() - 1; i >= 0; --i) {
        if (m_params[i].name == name && m_params[i].section < 0 && !m_params[i].extended)
            return m_params[i].value;
    }
    return QByteArray();
}

QString MimeParams::text(QByteArrayView name) const
{
    // RFC 2231: "name*" alone, or sections "name*0", "name*1*"... joined in order until a gap.
    QMap<int, const Param *> sections;
    const Param *single = nullptr;
    // A repeated section number keeps the later parameter in the map; among several "name*" the
    // last one wins.
    for (const Param &param : m_params) {
        if (param.name != name)
            continue;
        if (param.section >= 0)
            sections.insert(param.section, &param);
        else if (param.extended)
            single = &param;
    }
    // A single extended parameter is preferred even when numbered sections are also present.
    if (single) {
        QByteArray charset;
        const QByteArray bytes = PercentDecoded(SplitCharset(single->value, charset));
        return DecodeMailText(bytes, charset);
    }
    if (sections.contains(0)) {
        QByteArray charset;
        QByteArray bytes;
        // Joining stops at the first missing number, so sections 0, 1 and 3 give only 0 and 1.
        // Only section 0 is split for charset and language; later extended sections are just
        // percent-decoded, and plain ones are added as sent.
        for (int k = 0; sections.contains(k); ++k) {
            const Param *section = sections.value(k);
            if (!section->extended) {
                bytes += section->value;
            } else if (k == 0) {
                bytes += PercentDecoded(SplitCharset(section->value, charset));
            } else {
                bytes += PercentDecoded(section->value);
            }
        }
        // The bytes of all sections are joined before conversion, so a multi-byte character split
        // between two sections decodes whole.
        return DecodeMailText(bytes, charset);
    }
    // Only the plain form has its RFC 2047 words decoded; the RFC 2231 forms above never do.
    for (qsizetype i = m_params.size() - 1; i >= 0; --i) {
        if (m_params[i].name == name && m_params[i].section < 0 && !m_params[i].extended)
            return DecodeEncodedWords(m_params[i].value);
    }
    return QString();
}
