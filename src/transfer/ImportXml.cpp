#include "transfer/ImportXml.h"

namespace {

// A character that goes into the file as its own byte.
bool IsPlain(char16_t c)
{
    return c <= 0xFF && (c >= 0x20 || c == '\t' || c == '\n' || c == '\r');
}

// An ASCII byte that goes into the file as it is: no markup character, no control character.
bool IsPlainAscii(uchar c)
{
    return (c >= 0x20 && c < 0x80 && c != '&' && c != '<' && c != '>') || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

namespace ImportXml {

QString XmlEscape(const QVariant &value)
{
    QString text = value.toString();
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return text;
}

QString XmlElement(const QString &tag, const QVariant &value)
{
    const QString text = value.isValid() ? XmlEscape(value) : QString();
    return QLatin1Char('<') + tag + QLatin1Char('>') + text + QLatin1String("</") + tag + QLatin1String(">\r\n");
}

void AppendElement(QByteArray &file, QLatin1String tag, QByteArrayView utf8)
{
    const qsizetype start = file.size();
    file += '<';
    file += tag;
    file += '>';
    // Latin-1 comes in UTF-8 as one byte or as C2/C3 and one more; anything else (other
    // scripts, control characters, a damaged sequence) takes the general way below.
    for (qsizetype i = 0; i < utf8.size();) {
        qsizetype end = i;
        while (end < utf8.size() && IsPlainAscii(uchar(utf8[end])))
            ++end;
        file.append(utf8.data() + i, end - i);
        if (end == utf8.size())
            break;
        i = end;
        const uchar c = uchar(utf8[i]);
        if (c == '&') {
            file += "&amp;";
        } else if (c == '<') {
            file += "&lt;";
        } else if (c == '>') {
            file += "&gt;";
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() && (uchar(utf8[i + 1]) & 0xC0) == 0x80) {
            file += char(((c & 0x03) << 6) | (uchar(utf8[++i]) & 0x3F));
        } else {
            file.truncate(start);
            file += ToFileBytes(XmlElement(tag, QString::fromUtf8(utf8)));
            return;
        }
        ++i;
    }
    file += "</";
    file += tag;
    file += ">\r\n";
}

void AppendElement(QByteArray &file, QLatin1String tag, const QString &value)
{
    for (const QChar c : value) {
        if (c.unicode() >= 0x80) {
            file += ToFileBytes(XmlElement(tag, value));
            return;
        }
    }
    AppendElement(file, tag, QByteArrayView(value.toLatin1()));
}

QByteArray ToFileBytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A run of characters written as they are, copied at once.
        qsizetype end = i;
        while (end < text.size() && IsPlain(text[end].unicode()))
            ++end;
        if (end > i) {
            const qsizetype at = bytes.size();
            bytes.resize(at + (end - i));
            char *out = bytes.data() + at;
            for (qsizetype k = i; k < end; ++k)
                *out++ = char(text[k].unicode());
            i = end;
            if (i == text.size())
                break;
        }
        const char16_t c = text[i].unicode();
        if (c < 0x20)
            continue;
        char32_t code = c;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                continue;
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        } else if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            continue;
        }
        bytes.append("&#").append(QByteArray::number(uint(code))).append(';');
    }
    return bytes;
}

} // namespace ImportXml
