// The records of the archive-import file as the reader hands them over: the file cut into blocks
// parsed side by side gives the same records, the same well-formedness and the same error as a
// single reader going through it, whatever the block size and whatever stands in the file.
#include "QvTest.h"
#include "transfer/ImportRecordReader.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

// File() starts every case with these bytes, and cases that strip them with
// mid(kDeclaration.size()) rely on their exact length.
const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                "<?xml-stylesheet type=\"text/xsl\" href=\"QuorvantaImport.xsl\"?><contacts>\r\n";

// Each record has a Latin-1 byte, an escaped ampersand and a note that spans lines; profession (i
// % 3) and privacy (i % 2) vary with i, so neighbouring records differ.
QByteArray Record(int i, const QByteArray &more = QByteArray())
{
    const QByteArray n = QByteArray::number(i);
    return "<contact>\r\n<contactSource>Fiera</contactSource>\r\n<profession>" + QByteArray::number(i % 3)
        + "</profession>\r\n<lastName>Rossi " + n + "</lastName>\r\n<company>Citt\xE0 &amp; C. " + n
        + "</company>\r\n<note>riga 1\r\nriga 2</note>\r\n" + more + "<privacy>" + QByteArray::number(i % 2)
        + "</privacy>\r\n<customer>1</customer>\r\n<product>" + n + "</product>\r\n</contact>\r\n";
}

// Records 0 to count - 1, with extra put in before record at.
QByteArray File(int count, int at = -1, const QByteArray &extra = QByteArray(), const QByteArray &end = "</contacts>\r\n")
{
    // When at is outside 0..count-1 (the default -1), extra is never inserted; end lets a case
    // replace or extend the closing of the root.
    QByteArray file = kDeclaration;
    for (int i = 0; i < count; ++i) {
        if (i == at)
            file += extra;
        file += Record(i);
    }
    return file + end;
}

// error and errorLine are set only when the reading is not well-formed.
struct Reading {
    QStringList records;
    bool wellFormed = false;
    QString error;
    qint64 errorLine = 0;
};

// Flattens a record into a single '|'-joined string, so whole readings compare with ==; products
// are prefixed "p", and the last part is "error" or empty.
QString Describe(const ImportRecord &record)
{
    QStringList parts;
    for (const QByteArray &text : record.texts)
        parts << QString::fromUtf8(text);
    for (const qint64 product : record.products)
        parts << QStringLiteral("p%1").arg(product);
    parts << QString::number(record.profession) << QString::number(record.source) << QString::number(record.privacy)
          << QString::number(record.customer) << (record.error ? QStringLiteral("error") : QString());
    return parts.join(QLatin1Char('|'));
}

Reading Read(QIODevice &device, qsizetype blockSize, int stopAfter = -1)
{
    Reading reading;
    QXmlStreamReader xml(&device);
    xml.setNamespaceProcessing(false);
    // Moves to the root element; with no root, no record reader is made and the stream's own error
    // is reported.
    if (xml.readNextStartElement()) {
        ImportRecordReader reader(xml, blockSize);
        ImportRecordReader::Batch batch;
        while (reader.next(batch)) {
            for (const ImportRecord &record : batch.records())
                reading.records << Describe(record);
            // A reading stopped early returns here with wellFormed still false and no error
            // recorded.
            if (stopAfter >= 0 && reading.records.size() >= stopAfter) {
                reader.stop();
                return reading;
            }
        }
        reading.wellFormed = reader.wellFormed();
    }
    if (!reading.wellFormed) {
        // The record reader works on this stream, so its error text and line come from the same
        // place whether or not blocks were used.
        reading.error = xml.errorString();
        reading.errorLine = xml.lineNumber();
    }
    return reading;
}

// The bytes through a buffer, which a single reader goes through.
Reading ReadOnce(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // A block size of 1 serves as the single-reader reference that every other block size is
    // compared against.
    return Read(buffer, 1);
}

} // namespace

class TestImportRecordReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blocksReadAsASingleReader_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("wellFormed");
        // Each case stands past the first 4 KB of the file, the least that is read at once.
        const QByteArray recordLike = "\r\n<contact>\r\n<lastName>Finto</lastName>\r\n</contact>\r\n";
        QTest::newRow("plain") << File(60) << true;
        QTest::newRow("line feeds only") << File(30).replace("\r\n", "\n") << true;
        QTest::newRow("record tag in CDATA") << File(40, 25, "<contact><note><![CDATA[" + recordLike + "]]></note></contact>\r\n") << true;
        QTest::newRow("records in a comment") << File(40, 25, "<!--" + recordLike + "-->\r\n") << true;
        QTest::newRow("instruction below the root") << File(40, 22, "<?nota" + recordLike + "?>\r\n") << true;
        QTest::newRow("text below the root") << File(40, 20, "sparso\r\n") << true;
        QTest::newRow("comment after the root") << File(30, -1, {}, "</contacts>\r\n<!--" + recordLike + "-->\r\n") << true;
        QTest::newRow("root ends early")
            << File(40, 25, "</contacts>\r\n") << false;
        QTest::newRow("damaged record") << File(40, 25, "<contact>\r\n<city>Roma</citta>\r\n</contact>\r\n") << false;
        // Half of the bytes, so the file ends inside a record.
        QTest::newRow("cut short") << File(40).left(File(40).size() / 2) << false;
        QTest::newRow("profession no number") << File(40, 22, "<contact>\r\n<profession>medico</profession>\r\n</contact>\r\n") << true;
        QTest::newRow("undeclared entity") << File(40, 25, "<contact><company>&ditta;</company></contact>\r\n") << false;
        QTest::newRow("document type with an entity")
            << File(20, 5, "<contact><company>&ditta;</company></contact>\r\n")
                   .replace("<contacts>", "<!DOCTYPE contacts [<!ENTITY ditta \"Bianchi\">]><contacts>")
            << true;
        QTest::newRow("other record names")
            << File(20).replace("<contact>", "<persona>").replace("</contact>", "</persona>") + File(5).mid(kDeclaration.size())
            << false;
        QTest::newRow("no line ends") << File(30).replace("\r\n", "") << true;
        QTest::newRow("empty root") << kDeclaration + "</contacts>\r\n" << true;
        QTest::newRow("no encoding given")
            << "<?xml version=\"1.0\"?>\n<contacts>\n" + QString::fromLatin1(File(20).mid(kDeclaration.size())).toUtf8() << true;
        const QString utf16 = QString::fromLatin1(File(20)).replace(QStringLiteral("ISO-8859-1"), QStringLiteral("UTF-16"));
        // A little-endian byte-order mark, then the text's UTF-16 units, with the declaration
        // rewritten to name UTF-16.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2)
                                << true;
    }

    void blocksReadAsASingleReader()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, wellFormed);
        const Reading once = ReadOnce(file);
        QCOMPARE(once.wellFormed, wellFormed);
        QTemporaryDir dir;
        QFile device(dir.filePath(QStringLiteral("quorvantaImport.XML")));
        QVERIFY(device.open(QIODevice::WriteOnly));
        device.write(file);
        device.close();
        // Each size reopens the file, so every reading starts at offset 0; the largest size can
        // hold a whole case in one block.
        for (const qsizetype blockSize : {1, 97, 1000, 256 * 1024}) {
            QVERIFY(device.open(QIODevice::ReadOnly));
            const Reading blocks = Read(device, blockSize);
            device.close();
            const QByteArray at = "block size " + QByteArray::number(blockSize);
            QVERIFY2(blocks.records == once.records, at);
            QVERIFY2(blocks.wellFormed == once.wellFormed, at);
            QVERIFY2(blocks.error == once.error, QByteArray(at + ": " + blocks.error.toUtf8()).constData());
            QVERIFY2(blocks.errorLine == once.errorLine, at);
        }
    }

    void aReadingStoppedEndsItsThreads()
    {
        QTemporaryDir dir;
        QFile device(dir.filePath(QStringLiteral("quorvantaImport.XML")));
        QVERIFY(device.open(QIODevice::WriteOnly));
        device.write(File(3000, 2000, "<!-- a single reader from here -->\r\n"));
        device.close();
        for (const int stopAfter : {0, 1, 500, 2500}) {
            QVERIFY(device.open(QIODevice::ReadOnly));
            const Reading part = Read(device, 512, stopAfter);
            device.close();
            QVERIFY(part.records.size() >= stopAfter);
            // Record 0 as File() writes it: profession 0, privacy 0, product 0, the CR LF in the
            // note read as LF, and the Latin-1 company decoded.
            QCOMPARE(part.records.first(), Describe([] {
                ImportRecord first;
                first.texts[cContactBatch::LastName] = "Rossi 0";
                first.texts[cContactBatch::Company] = "Città & C. 0";
                first.texts[cContactBatch::Note] = "riga 1\nriga 2";
                first.products = {0};
                first.source = first.customer = true;
                return first;
            }()));
        }
    }
};

QV_TEST(TestImportRecordReader)
#include "tst_ImportRecordReader.moc"
