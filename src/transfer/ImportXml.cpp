#include "transfer/ImportXml.h"

namespace {

// A character that goes into the file as its own byte.
bool IsPlain(char16_t c)
{
    return c <= 0xFF && (c >= 0x20 || c == '\t' || c == '\n' || c == '\r');
}

} // namespace

namespace ImportXml {

QString XmlEscape(const QVariant &value)
{
    QString text = value.toString();
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    // A reader turns a CR LF, or a lone CR, into LF; a reference comes back as the CR it names.
    text.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return text;
}

QString XmlElement(const QString &tag, const QVariant &value)
{
    const QString text = value.isValid() ? XmlEscape(value) : QString();
    return QLatin1Char('<') + tag + QLatin1Char('>') + text + QLatin1String("</") + tag + QLatin1String(">\r\n");
}

QByteArray ToFileBytes(QStringView text, QString *dropped)
{
    const auto drop = [dropped](QStringView what) {
        if (dropped)
            *dropped += what;
    };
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
        if (c < 0x20) {
            drop(text.sliced(i, 1));
            continue;
        }
        char32_t code = c;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode())) {
                drop(text.sliced(i, 1));
                continue;
            }
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        } else if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            drop(text.sliced(i, 1));
            continue;
        }
        bytes.append("&#").append(QByteArray::number(uint(code))).append(';');
    }
    return bytes;
}

} // namespace ImportXml
