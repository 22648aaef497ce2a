#include "transfer/ImportRecordParser.h"

#include "common/NumberText.h"
#include "platform/QvError.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

// What an element of a record sets.
enum class Field { Source, Profession, Text, Privacy, Customer, Product };

struct FieldName {
    QStringView name;
    Field field;
    int column;   // cContactBatch text column of a Text field
};

// Names compared exactly, with case: "LastName" is no field.
const FieldName kFields[] = {
    {u"contactSource", Field::Source, -1},
    {u"profession", Field::Profession, -1},
    {u"lastName", Field::Text, cContactBatch::LastName},
    {u"firstName", Field::Text, cContactBatch::FirstName},
    {u"company", Field::Text, cContactBatch::Company},
    {u"address", Field::Text, cContactBatch::Address},
    {u"zipCode", Field::Text, cContactBatch::ZipCode},
    {u"city", Field::Text, cContactBatch::City},
    {u"province", Field::Text, cContactBatch::Province},
    {u"country", Field::Text, cContactBatch::Country},
    {u"phone", Field::Text, cContactBatch::Phone},
    {u"fax", Field::Text, cContactBatch::Fax},
    {u"mobile", Field::Text, cContactBatch::Mobile},
    {u"email", Field::Text, cContactBatch::Email},
    {u"note", Field::Text, cContactBatch::Note},
    {u"privacy", Field::Privacy, -1},
    {u"customer", Field::Customer, -1},
    {u"product", Field::Product, -1},
};

constexpr size_t kFieldCount = std::size(kFields);

// Records mostly keep the order of the table above: the search starts at the field found last.
const FieldName *FindField(QStringView name, size_t &last)
{
    for (size_t k = 0; k < kFieldCount; ++k) {
        const size_t i = (last + k) % kFieldCount;
        if (name == kFields[i].name) {
            last = i;
            return &kFields[i];
        }
    }
    return nullptr;
}

// A profession's text as a whole number, as the conversion of the other fields' texts would
// refuse a text that is no number.
qint64 ToLong(QByteArrayView utf8)
{
    // Plain digits, as the file's writer puts them, need no conversion to text first.
    if (!utf8.isEmpty() && utf8.size() <= 9
        && std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        qint64 value = 0;
        for (const char c : utf8)
            value = value * 10 + (c - '0');
        return value;
    }
    const std::optional<double> number = NumberText::Parse(QString::fromUtf8(utf8));
    if (!number)
        throw QvError(QStringLiteral("Tipo non corrispondente"), 13);
    const double rounded = std::nearbyint(*number);   // halves to even
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw QvError(QStringLiteral("Overflow"), 6);
    return qint64(rounded);
}

} // namespace

bool ImportRecordParser::IsNode(const QXmlStreamReader &xml)
{
    switch (xml.tokenType()) {
    case QXmlStreamReader::StartElement:
    case QXmlStreamReader::Comment:
    case QXmlStreamReader::ProcessingInstruction:
    case QXmlStreamReader::EntityReference:
        return true;
    case QXmlStreamReader::Characters:
        return xml.isCDATA() || !xml.isWhitespace();
    default:
        return false;
    }
}

bool ImportRecordParser::ReadToEnd(QXmlStreamReader &xml)
{
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

// The text of the element xml stands on, and of any element inside it, as UTF-8 in out; the
// reader stops on the element's end tag. Each piece goes straight from the reader into out,
// which keeps its room from record to record. False when the file turns out not well-formed.
bool ImportRecordParser::readElementUtf8(QXmlStreamReader &xml, QByteArray &out)
{
    out.resize(0);
    m_utf8.resetState();
    for (int depth = 1; depth > 0;) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: {
            const QStringView text = xml.text();
            const qsizetype at = out.size();
            out.resize(at + m_utf8.requiredSpace(text.size()));
            out.resize(m_utf8.appendToBuffer(out.data() + at, text) - out.constData());
            break;
        }
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Invalid:
            return false;
        default:   // comments and processing instructions carry no text
            break;
        }
    }
    return true;
}

bool ImportRecordParser::read(QXmlStreamReader &xml, ImportRecord &record)
{
    for (QByteArray &text : record.texts)
        text.resize(0);
    record.products.clear();
    record.profession = 0;
    record.error = nullptr;
    record.source = record.privacy = record.customer = false;
    if (xml.tokenType() != QXmlStreamReader::StartElement)
        return true;
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.hasError()) {
        if (xml.tokenType() != QXmlStreamReader::StartElement)
            continue;
        const FieldName *field = FindField(xml.qualifiedName(), m_lastField);
        QByteArray &text = field && field->field == Field::Text ? record.texts[size_t(field->column)] : m_other;
        if (!readElementUtf8(xml, text))
            return false;
        if (!field || record.error)
            continue;
        switch (field->field) {
        case Field::Source:
            record.source = true;
            break;
        case Field::Profession:
            try {
                record.profession = ToLong(text);
            } catch (...) {
                record.error = std::current_exception();
            }
            break;
        case Field::Text:
            break;
        case Field::Privacy:
            record.privacy = text == "1";
            break;
        case Field::Customer:
            record.customer = text == "1";
            break;
        case Field::Product: {
            // Only whole numbers become product links; the file may come from anywhere.
            bool ok = false;
            const qint64 id = QString::fromUtf8(text).toLongLong(&ok);
            if (ok)
                record.products.push_back(id);
            break;
        }
        }
    }
    return !xml.hasError();
}
