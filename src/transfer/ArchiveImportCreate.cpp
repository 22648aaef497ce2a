// Page 4 of the archive import: the records of "quorvantaImport.XML" become contacts. The file
// is read as a stream, so memory stays flat however many records it holds; since a damage can
// then show up after records were created, the import runs in one transaction that such a damage
// rolls back, and nothing is committed before the file has been read to its end.
#include "transfer/ArchiveImport.h"

#include "contacts/store/cContactBatch.h"
#include "platform/ArchiveDeferredIndexes.h"
#include "platform/ArchiveStatement.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/QvError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "transfer/ImportRecordReader.h"

#include <QFile>
#include <QProgressBar>
#include <QXmlStreamReader>
#include <algorithm>
#include <exception>
#include <optional>

namespace {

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
        // The file is parsed in a thread of its own while the records read before are stored.
        ImportRecordReader reader(xml);
        ImportRecordReader::Batch records;
        while (reader.next(records)) {
            for (const ImportRecord &record : records.records()) {
                progress.next();
                if (record.error)
                    std::rethrow_exception(record.error);
                row = cContactBatch::Row();
                if (record.source)
                    row.ContactSourceID = lngImportContactSourceID;
                row.ProfessionID = record.profession;
                row.Privacy = record.privacy;
                row.Customer = record.customer;
                for (size_t i = 0; i < record.texts.size(); ++i)
                    row.text[i] = record.texts[i];
                row.Products = record.products;
                if (!batch.Create(row) && !ArchiveInTransaction(*cn)) {
                    // The archive itself ended the transaction (a trigger's RAISE(ROLLBACK), a full
                    // disk): the records after it would be stored one by one without the ones before.
                    throw QvError(QStringLiteral("l'archivio ha annullato l'importazione: nessun contatto è stato importato."));
                }
            }
        }
        if (!reader.wellFormed()) {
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
        // A file found damaged, by the reading thread or further on, imports nothing, as one
        // refused at once.
        if (!damaged && !ImportRecordReader::ReadToEnd(xml))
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
