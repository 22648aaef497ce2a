// The work of the archive-import wizard without its window: reading another archive into the
// file "quorvantaImport.XML" in the program's directory (page 3) and creating contacts from
// that file (page 4). The wizard keeps one of these and shares its state with it; tests drive
// it directly.
//
//     ArchiveImport imp;
//     imp.strImportConnectionString = otherArchivePath;
//     imp.GetProductList();
//     imp.astrMissingProducts = {QString(), QString()};
//     imp.lngContactCount = imp.XMLExport();        // writes the file when a contact was read
//     QFile file;  QXmlStreamReader xml;
//     if (ArchiveImport::OpenImportFile(file, xml)) ... ParseAndCreate(xml, &tx)
//
// Every procedure reports its own failure ("Error in XMLExport: ..." and so on).
#pragma once
#include "platform/ArchiveStatement.h"
#include "platform/FileWrite.h"
#include "transfer/ImportDroppedCharacters.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class ArchiveImportWriter;
class ArchiveTransaction;
class OtherArchive;
class QFile;

class QProgressBar;
class QXmlStreamReader;

class ArchiveImport
{
public:
    // The path of the other archive; empty when the chosen file is no archive of the program.
    QString strImportConnectionString;
    // The bytes of the document that the reading has built and not yet handed to the file
    // (what ImportXml::ToFileBytes makes of its text).
    QByteArray strXML;
    // Records produced by the last reading; the maximum of the import's progress bar.
    qint32 lngContactCount = 0;
    // The contact source every imported contact receives.
    qint64 lngImportContactSourceID = 0;
    // The working archive's products: name "|" productID, in the order the archive gives them.
    QStringList astrProductList;
    // Interest names of the other archive that the working archive lacks, from index 2 on; the
    // wizard starts it with two empty entries.
    QStringList astrMissingProducts;
    // Whether the last reading wrote the file (a reading that found nothing, failed, or could
    // not write leaves an earlier file in place, which must not be imported as this one).
    bool blnFileWritten = false;
    // Why the last reading's file could not be written; empty when it was, or had not to be.
    QString strFileError;
    // What the last reading had to leave out of the file, by contact and field.
    ImportDroppedCharacters droppedCharacters;
    // Set when the wizard goes while a reading lets window events run: the reading stops.
    bool blnStop = false;

    QPointer<QProgressBar> ProgressBarStep3;
    QPointer<QProgressBar> ProgressBarStep4;

    // The program's directory followed by "/quorvantaImport.XML".
    static QString ImportFilePath();

    bool GetProductList();
    qint32 XMLExport();
    // Writes text, the rest of the document after what the reading wrote already, and the last
    // CR LF, and puts the file in place; a failure shows "Error in PersistXML: " and leaves the
    // earlier file whole.
    bool PersistXML(const QByteArray &text);
    // Opens the file and reads it up to its root element; a file that is missing, or not
    // well-formed so far, shows the parser's reason, the line number and that line's text, and
    // answers false.
    static bool OpenImportFile(QFile &file, QXmlStreamReader &xml);
    // Creates one contact per record of the root element that xml stands on, reading the file to
    // its end. The import is one transaction (tx, or one of its own), committed where the run
    // ends: after the last record, or at an error (the contacts created before it stay). A file
    // found not well-formed on the way shows the parse box and imports nothing. True when every
    // record was read.
    bool ParseAndCreate(QXmlStreamReader &xml, ArchiveTransaction *tx = nullptr);
    // Stores a new contact source with that name; its id, 0 after an error.
    qint64 AddContactSource(const QString &name);

private:
    // The other archive's interest rows, read once in contact order.
    struct ProductLinks {
        ArchiveStatement statement;
        bool has = false;
        qint64 contactID = 0;
        void advance();
    };
    QByteArray GetContactProductsXML(ProductLinks &links, qint64 contactID);
    // The "product" line of an interest name of the other archive, empty when it matches no
    // product here; a missing name is listed the first time it comes.
    const QByteArray &ProductLine(QByteArrayView utf8Name);
    // The working archive's profession of the description in that column, 0 when none.
    qint64 WorkingProfessionID(const ArchiveStatement &q, int column);
    // The record's "lastModified" element from that column.
    void AppendModified(ArchiveImportWriter &out, const ArchiveStatement &q, int column);
    void LoadWorkingProfessions();
    // Hands strXML's bytes to the file, opened at the first bytes, and empties it.
    void WriteXML();
    // Drops what the reading wrote: the earlier file stays as it was.
    void DiscardXML();
    static void StartProgress(const QPointer<QProgressBar> &bar, int max);
    static void SetProgress(const QPointer<QProgressBar> &bar, int value);

    // Upper-cased names of astrProductList, first entry of a name wins.
    QHash<QString, QString> m_productIds;
    QSet<QString> m_missing;
    // Upper-cased profession descriptions of the working archive and their ids.
    QHash<QString, qint64> m_professionIds;
    // What one reading found already, by the other archive's UTF-8 bytes: interest names and
    // their lines, profession descriptions and their ids, stored days and their text with the
    // blank before the time.
    QHash<QByteArray, QByteArray> m_productLines;
    QHash<QByteArray, qint64> m_professionByName;
    QHash<int, QByteArray> m_modifiedDays;
    QByteArray m_modifiedText;
    // The file a reading writes as it goes, beside the earlier one until PersistXML puts it in
    // place, and what went wrong with it.
    std::unique_ptr<FileWrite> m_file;
    bool m_fileFailed = false;
    QString m_fileError;
};
