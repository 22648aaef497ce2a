#include "transfer/ImportRecordReader.h"

#include "common/NumberText.h"
#include "platform/QvError.h"

#include <QStringEncoder>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

// Records handed over at once, and batches that may wait in the queue: enough for the thread
// to run ahead of the inserts, little enough to keep memory flat.
constexpr size_t kBatchSize = 256;
constexpr size_t kQueued = 4;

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

// The text of the element xml stands on, and of any element inside it, as UTF-8 in out; the
// reader stops on the element's end tag. Each piece goes straight from the reader into out,
// which keeps its room from record to record. False when the file turns out not well-formed.
bool ReadElementUtf8(QXmlStreamReader &xml, QByteArray &out, QStringEncoder &utf8)
{
    out.resize(0);
    utf8.resetState();
    for (int depth = 1; depth > 0;) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: {
            const QStringView text = xml.text();
            const qsizetype at = out.size();
            out.resize(at + utf8.requiredSpace(text.size()));
            out.resize(utf8.appendToBuffer(out.data() + at, text) - out.constData());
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

// Whether a token directly below the root, or directly below a record, is a node of the
// document: the line ends between elements are none.
bool IsNode(const QXmlStreamReader &xml)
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

// What the reading keeps from record to record.
struct Parsing {
    QStringEncoder utf8{QStringEncoder::Utf8};
    QByteArray other;   // the text of an element that is no text column
    size_t lastField = 0;
};

// The record xml stands on into record, whose buffers keep their room; the reader stops on its
// end. False when the file turns out not well-formed.
bool ReadRecord(QXmlStreamReader &xml, ImportRecord &record, Parsing &parsing)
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
        const FieldName *field = FindField(xml.qualifiedName(), parsing.lastField);
        QByteArray &text = field && field->field == Field::Text ? record.texts[size_t(field->column)] : parsing.other;
        if (!ReadElementUtf8(xml, text, parsing.utf8))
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

} // namespace

ImportRecordReader::ImportRecordReader(QXmlStreamReader &xml)
    : m_xml(xml), m_thread(&ImportRecordReader::run, this)
{
}

ImportRecordReader::~ImportRecordReader()
{
    stop();
}

bool ImportRecordReader::ReadToEnd(QXmlStreamReader &xml)
{
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

void ImportRecordReader::run()
{
    try {
        Parsing parsing;
        Batch batch = takeFree();
        // Every node below the root is one record, whatever its name.
        while (m_xml.readNext() != QXmlStreamReader::EndElement && !m_xml.hasError()) {
            if (!IsNode(m_xml))
                continue;
            if (batch.m_size == batch.m_records.size())
                batch.m_records.emplace_back();
            if (!ReadRecord(m_xml, batch.m_records[batch.m_size], parsing))
                break;
            if (++batch.m_size == kBatchSize) {
                if (!push(std::move(batch)))
                    return;
                batch = takeFree();
            }
        }
        const bool wellFormed = !m_xml.hasError() && ReadToEnd(m_xml);
        if (batch.m_size > 0 && !push(std::move(batch)))
            return;
        std::lock_guard lock(m_mutex);
        m_wellFormed = wellFormed;
        m_done = true;
    } catch (...) {
        std::lock_guard lock(m_mutex);
        m_failure = std::current_exception();
        m_done = true;
    }
    m_changed.notify_all();
}

bool ImportRecordReader::push(Batch &&batch)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stop || m_full.size() < kQueued; });
    if (m_stop)
        return false;
    m_full.push_back(std::move(batch));
    lock.unlock();
    m_changed.notify_all();
    return true;
}

ImportRecordReader::Batch ImportRecordReader::takeFree()
{
    std::lock_guard lock(m_mutex);
    if (m_free.empty())
        return Batch();
    Batch batch = std::move(m_free.back());
    m_free.pop_back();
    return batch;
}

bool ImportRecordReader::next(Batch &batch)
{
    {
        std::unique_lock lock(m_mutex);
        if (!batch.m_records.empty()) {
            batch.m_size = 0;
            m_free.push_back(std::move(batch));
        }
        batch = Batch();
        m_changed.wait(lock, [this] { return !m_full.empty() || m_done; });
        if (!m_full.empty()) {
            batch = std::move(m_full.front());
            m_full.pop_front();
            lock.unlock();
            m_changed.notify_all();
            return true;
        }
    }
    stop();
    return false;
}

void ImportRecordReader::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool ImportRecordReader::wellFormed()
{
    stop();
    if (m_failure)
        std::rethrow_exception(m_failure);
    return m_wellFormed;
}
