// Page 4 of the archive import: the records of "quorvantaImport.XML" become contacts. The file
// is read as a stream, so memory stays flat however many records it holds; since a damage can
// then show up after records were created, the import runs in one transaction that such a damage
// rolls back, and nothing is committed before the file has been read to its end.
#include "transfer/ArchiveImport.h"

#include "common/NumberText.h"
#include "contacts/store/cContactBatch.h"
#include "platform/ArchiveDeferredIndexes.h"
#include "platform/ArchiveStatement.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/MsgBox.h"
#include "platform/QvError.h"
#include "platform/UiHelpers.h"

#include <QFile>
#include <QProgressBar>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <vector>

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

// The 1-based line of what xml reads, without its line end.
QString SourceLine(QIODevice *device, qint64 line)
{
    if (!device || line < 1 || !device->seek(0))
        return QString();
    QByteArray text;
    for (qint64 i = 0; i < line; ++i) {
        if (device->atEnd())
            return QString();
        text = device->readLine();
    }
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    return QString::fromLatin1(text);
}

// The box of a file that is not well-formed: the parser's reason, the line, that line's text.
void ShowParseError(const QString &reason, qint64 line, const QString &lineText)
{
    MsgBox(reason + QStringLiteral("\r\n") + QString::number(line) + QStringLiteral("\r\n") + lineText, vbOKOnly);
}

void ShowParseError(QXmlStreamReader &xml)
{
    ShowParseError(xml.errorString(), xml.lineNumber(), SourceLine(xml.device(), xml.lineNumber()));
}

// Reads what is left of the file; false when it turns out not well-formed.
bool ReadToEnd(QXmlStreamReader &xml)
{
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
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

// The import's progress bar set to each record's position. A bar is far narrower than a
// thousand steps and repaints at every change, so positions that could not move it are passed
// over; the last one reached is always shown.
class RecordProgress
{
public:
    RecordProgress(QPointer<QProgressBar> bar, int records)
        : m_bar(std::move(bar)), m_step(std::max(records / 1000, 1)), m_last(records)
    {
    }
    void next()
    {
        if (++m_position >= m_shown + m_step || m_position >= m_last)
            show();
    }
    void show()
    {
        if (m_bar && m_position != m_shown)
            m_bar->setValue(m_position);
        m_shown = m_position;
    }

private:
    QPointer<QProgressBar> m_bar;
    int m_step;
    int m_last;
    int m_position = 0;
    int m_shown = 0;
};

} // namespace

bool ArchiveImport::OpenImportFile(QFile &file, QXmlStreamReader &xml)
{
    file.setFileName(ImportFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        ShowParseError(file.errorString(), 0, QString());
        return false;
    }
    xml.setNamespaceProcessing(false);
    xml.setDevice(&file);
    if (xml.readNextStartElement())
        return true;
    if (!xml.hasError())
        xml.raiseError(QStringLiteral("Premature end of document."));
    ShowParseError(xml);
    return false;
}

bool ArchiveImport::ParseAndCreate(QXmlStreamReader &xml, ArchiveTransaction *tx)
{
    WaitCursor wait;
    StartProgress(ProgressBarStep4, lngContactCount);
    RecordProgress progress{ProgressBarStep4, lngContactCount};
    std::optional<ArchiveConnection> cn;
    std::optional<ArchiveTransaction> own;
    std::optional<ArchiveDeferredIndexes> deferred;
    bool damaged = false;
    try {
        cn.emplace();
        if (!tx)
            tx = &own.emplace(*cn);
        // A large import beside few contacts builds the contact indexes once at its end.
        deferred.emplace(*cn, QStringLiteral("tab_contact"), lngContactCount);
        cContactBatch batch(*cn);
        cContactBatch::Row row;
        // Buffers kept from record to record: the texts of the text columns, the field in hand.
        std::array<QByteArray, cContactBatch::TextColumnCount> texts;
        QByteArray other;
        QStringEncoder utf8(QStringEncoder::Utf8);
        std::vector<qint64> products;
        size_t lastField = 0;
        // Every node below the root is one record, whatever its name.
        while (xml.readNext() != QXmlStreamReader::EndElement && !xml.hasError()) {
            if (!IsNode(xml))
                continue;
            row = cContactBatch::Row();
            for (QByteArray &text : texts)
                text.resize(0);
            products.clear();
            progress.next();
            if (xml.tokenType() == QXmlStreamReader::StartElement) {
                while (xml.readNext() != QXmlStreamReader::EndElement && !xml.hasError()) {
                    if (xml.tokenType() != QXmlStreamReader::StartElement)
                        continue;
                    const FieldName *field = FindField(xml.qualifiedName(), lastField);
                    QByteArray &text = field && field->field == Field::Text ? texts[size_t(field->column)] : other;
                    if (!ReadElementUtf8(xml, text, utf8))
                        break;
                    if (!field)
                        continue;
                    switch (field->field) {
                    case Field::Source:
                        row.ContactSourceID = lngImportContactSourceID;
                        break;
                    case Field::Profession:
                        row.ProfessionID = ToLong(text);
                        break;
                    case Field::Text:
                        break;
                    case Field::Privacy:
                        row.Privacy = text == "1";
                        break;
                    case Field::Customer:
                        row.Customer = text == "1";
                        break;
                    case Field::Product: {
                        // Only whole numbers become product links; the file may come from anywhere.
                        bool ok = false;
                        const qint64 id = QString::fromUtf8(text).toLongLong(&ok);
                        if (ok)
                            products.push_back(id);
                        break;
                    }
                    }
                }
                if (xml.hasError())
                    break;
            }
            for (size_t i = 0; i < texts.size(); ++i)
                row.text[i] = texts[i];
            row.Products = products;
            if (!batch.Create(row) && !ArchiveInTransaction(*cn)) {
                // The archive itself ended the transaction (a trigger's RAISE(ROLLBACK), a full
                // disk): the records after it would be stored one by one without the ones before.
                throw QvError(QStringLiteral("l'archivio ha annullato l'importazione: nessun contatto è stato importato."));
            }
        }
        if (!ReadToEnd(xml)) {
            damaged = true;
            throw QvError(xml.errorString());
        }
        progress.show();
        deferred->restore();
        tx->commit();
        wait.release();
        MsgBox(QStringLiteral("Importazione terminata!"), vbOKOnly);
        return true;
    } catch (...) {
        progress.show();
        QString description = CurrentErrorDescription(std::current_exception());
        // A file found damaged further on imports nothing, as one refused at once.
        if (!damaged && !xml.hasError() && !ReadToEnd(xml))
            damaged = true;
        if (damaged) {
            if (tx)
                tx->rollback();
            wait.release();
            ShowParseError(xml);
            return false;
        }
        // The contacts created before the error stay.
        if (tx && cn && ArchiveInTransaction(*cn)) {
            try {
                if (deferred)
                    deferred->restore();
                tx->commit();
            } catch (...) {
                description = CurrentErrorDescription(std::current_exception());
                tx->rollback();
            }
        }
        wait.release();
        ReportError(QStringLiteral("ParseAndCreate"), description);
        return false;
    }
}
