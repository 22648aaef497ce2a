#include "transfer/ImportXml.h"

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

QByteArray ToFileBytes(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20) {
            if (c == '\t' || c == '\n' || c == '\r')
                bytes.append(char(c));
            continue;
        }
        if (c <= 0xFF) {
            bytes.append(char(c));
            continue;
        }
        char32_t code = c;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                continue;
            code = QChar::surrogateToUcs4(c, text.at(++i).unicode());
        } else if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            continue;
        }
        bytes.append("&#").append(QByteArray::number(uint(code))).append(';');
    }
    return bytes;
}

} // namespace ImportXml
