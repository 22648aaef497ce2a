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
#include <QXmlStreamReader>
#include <cmath>
#include <exception>
#include <optional>
#include <vector>

namespace {

// What an element of a record sets.
enum class Field { Source, Profession, Text, Privacy, Customer, Product };

struct FieldName {
    const char *name;
    Field field;
    int column;   // cContactBatch text column of a Text field
};

// Names compared exactly, with case: "LastName" is no field.
const FieldName kFields[] = {
    {"contactSource", Field::Source, -1},
    {"profession", Field::Profession, -1},
    {"lastName", Field::Text, cContactBatch::LastName},
    {"firstName", Field::Text, cContactBatch::FirstName},
    {"company", Field::Text, cContactBatch::Company},
    {"address", Field::Text, cContactBatch::Address},
    {"zipCode", Field::Text, cContactBatch::ZipCode},
    {"city", Field::Text, cContactBatch::City},
    {"province", Field::Text, cContactBatch::Province},
    {"country", Field::Text, cContactBatch::Country},
    {"phone", Field::Text, cContactBatch::Phone},
    {"fax", Field::Text, cContactBatch::Fax},
    {"mobile", Field::Text, cContactBatch::Mobile},
    {"email", Field::Text, cContactBatch::Email},
    {"note", Field::Text, cContactBatch::Note},
    {"privacy", Field::Privacy, -1},
    {"customer", Field::Customer, -1},
    {"product", Field::Product, -1},
};

const FieldName *FindField(QStringView name)
{
    for (const FieldName &f : kFields)
        if (name == QLatin1String(f.name))
            return &f;
    return nullptr;
}

// A profession's text as a whole number, as the conversion of the other fields' texts would
// refuse a text that is no number.
qint64 ToLong(const QString &text)
{
    const std::optional<double> number = NumberText::Parse(text);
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
        std::array<QByteArray, cContactBatch::TextColumnCount> texts;
        std::vector<qint64> products;
        int position = 0;
        // Every node below the root is one record, whatever its name.
        while (xml.readNext() != QXmlStreamReader::EndElement && !xml.hasError()) {
            if (!IsNode(xml))
                continue;
            row = cContactBatch::Row();
            for (QByteArray &text : texts)
                text.clear();
            products.clear();
            SetProgress(ProgressBarStep4, ++position);
            if (xml.tokenType() == QXmlStreamReader::StartElement) {
                while (xml.readNext() != QXmlStreamReader::EndElement && !xml.hasError()) {
                    if (xml.tokenType() != QXmlStreamReader::StartElement)
                        continue;
                    const FieldName *field = FindField(xml.qualifiedName());
                    // The text of the element and of any element inside it; the reader stops
                    // on its end tag.
                    const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    if (xml.hasError())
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
                        texts[size_t(field->column)] = text.toUtf8();
                        break;
                    case Field::Privacy:
                        row.Privacy = text == QLatin1String("1");
                        break;
                    case Field::Customer:
                        row.Customer = text == QLatin1String("1");
                        break;
                    case Field::Product: {
                        // Only whole numbers become product links; the file may come from anywhere.
                        bool ok = false;
                        const qint64 id = text.toLongLong(&ok);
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
        deferred->restore();
        tx->commit();
        wait.release();
        MsgBox(QStringLiteral("Importazione terminata!"), vbOKOnly);
        return true;
    } catch (...) {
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
