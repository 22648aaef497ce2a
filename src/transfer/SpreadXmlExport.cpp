#include "transfer/SpreadXmlExport.h"

#include "platform/QvError.h"
#include "platform/TextDecoding.h"
#include "transfer/ContactListRawRows.h"
#include "transfer/ContactListRowSource.h"
#include "transfer/SpreadFileWrite.h"

#include <QIODevice>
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

// The rows one after another: nextRow() moves to the next row and answers false after the last,
// cell(c) gives a cell of the row in hand (column from 1). A write that fails ends the rows early:
// the file's commit gives its reason.
template <typename NextRow, typename Cell>
void WriteXml(QIODevice &file, int columns, const QString &rootName, const QString &recordName,
              const QStringList &elementNames, NextRow nextRow, Cell cell)
{
    QStringList names;
    for (int c = 1; c <= columns; ++c) {
        const QString name = elementNames.value(c - 1);
        names << (ValidName(name) ? name : QStringLiteral("campo") + QString::number(c));
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(rootName);
    while (!xml.hasError() && nextRow()) {
        xml.writeStartElement(recordName);
        for (int c = 1; c <= columns; ++c) {
            xml.writeStartElement(names.at(c - 1));
            WriteText(xml, XmlCharacters(cell(c)));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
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

SpreadExportResult SpreadExportXml(const SpreadRowSource &source, const QString &fileName, const QString &rootName,
                                   const QString &recordName, const QStringList &elementNames)
{
    return SpreadWriteFile(fileName, [&](QIODevice &file) {
        const int rows = source.spreadRowCount();
        int row = 0;
        WriteXml(
            file, source.spreadColumnCount(), rootName, recordName, elementNames, [&] { return ++row <= rows; },
            [&](int c) { return source.spreadCell(row, c); });
        if (!source.spreadError().isEmpty())
            throw QvError(source.spreadError());
    });
}

SpreadExportResult SpreadExportXml(const ContactListRowSource &list, const QString &fileName, const QString &rootName,
                                   const QString &recordName, const QStringList &elementNames)
{
    // A read that fails throws (ContactListRawRows).
    return SpreadWriteFile(fileName, [&](QIODevice &file) {
        ContactListRawRows rows(list);
        WriteXml(
            file, rows.columnCount(), rootName, recordName, elementNames, [&] { return rows.next(); },
            [&](int c) { return TextDecoding::FromUtf8Text(rows.cell(c)); });
    });
}
