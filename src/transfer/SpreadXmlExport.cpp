#include "transfer/SpreadXmlExport.h"

#include "transfer/SpreadFileWrite.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace {

// A UTF-16 unit XML 1.0 carries on its own (surrogates are judged in pairs).
bool PlainXmlUnit(char16_t u)
{
    if (u < 0x20)
        return u == 0x9 || u == 0xA || u == 0xD;
    return (u < 0xD800 || u > 0xDFFF) && u != 0xFFFE && u != 0xFFFF;
}

// An element name without a prefix: a letter or "_", then letters, digits, ".", "-" and "_".
bool ValidName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9._-]*$"));
    return pattern.match(name).hasMatch() && !name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

// A reader turns a CR written as it is into LF: CR goes as a character reference, so that a note
// comes back with the line ends it had.
void WriteText(QXmlStreamWriter &xml, const QString &text)
{
    qsizetype from = 0;
    for (qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0; cr = text.indexOf(QLatin1Char('\r'), from)) {
        xml.writeCharacters(text.mid(from, cr - from));
        xml.writeEntityReference(QStringLiteral("#13"));
        from = cr + 1;
    }
    xml.writeCharacters(from == 0 ? text : text.mid(from));
}

bool WriteXml(const SpreadRowSource &source, QFile &file, const QString &rootName, const QString &recordName,
              const QStringList &elementNames)
{
    const int columns = source.spreadColumnCount();
    QStringList names;
    for (int c = 1; c <= columns; ++c) {
        const QString name = elementNames.value(c - 1);
        names << (ValidName(name) ? name : QStringLiteral("campo") + QString::number(c));
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(rootName);
    const int rows = source.spreadRowCount();
    for (int r = 1; r <= rows && !xml.hasError(); ++r) {
        xml.writeStartElement(recordName);
        for (int c = 1; c <= columns; ++c) {
            xml.writeStartElement(names.at(c - 1));
            WriteText(xml, XmlCharacters(source.spreadCell(r, c)));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError() && source.spreadError().isEmpty() && file.flush();
}

} // namespace

QString XmlCharacters(const QString &text)
{
    const qsizetype n = text.size();
    const QChar *d = text.constData();
    qsizetype i = 0;
    while (i < n && PlainXmlUnit(d[i].unicode()))
        ++i;
    if (i == n)
        return text;
    QString out = text.left(i);
    for (; i < n; ++i) {
        if (d[i].isHighSurrogate() && i + 1 < n && d[i + 1].isLowSurrogate()) {
            out += d[i];
            out += d[++i];
        } else if (PlainXmlUnit(d[i].unicode())) {
            out += d[i];
        }
    }
    return out;
}

bool SpreadExportXml(const SpreadRowSource &source, const QString &fileName, const QString &rootName,
                     const QString &recordName, const QStringList &elementNames)
{
    return SpreadWriteFile(fileName, "xml", [&](QFile &file) { return WriteXml(source, file, rootName, recordName, elementNames); });
}
