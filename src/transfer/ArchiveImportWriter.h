// The bytes of the archive-import file "quorvantaImport.XML" written straight into one buffer,
// for the reading of a large archive: each value goes from the archive's UTF-8 to escaped
// ISO-8859-1 in one pass, with no text object per element. The bytes are those of
// ImportXml::XmlElement and ImportXml::ToFileBytes; a value that is no valid UTF-8 takes their
// way, so that a damaged text is written as the general way writes it (U+FFFD for each broken
// sequence). What an element had to leave out (characters an XML 1.0 file cannot hold), and
// whether its value was no UTF-8, is kept until the next element, for the caller to report.
//
//     ArchiveImportWriter out(file);            // appends to file
//     out.raw("<contact>\r\n");
//     out.element(QLatin1String("city"), utf8);
//     out.finish();                             // file holds exactly the bytes written
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1String>
#include <QString>

class ArchiveImportWriter
{
public:
    explicit ArchiveImportWriter(QByteArray &file);
    ~ArchiveImportWriter() { finish(); }
    ArchiveImportWriter(const ArchiveImportWriter &) = delete;
    ArchiveImportWriter &operator=(const ArchiveImportWriter &) = delete;

    void raw(QByteArrayView bytes);
    // "<tag>" + the value escaped and encoded + "</tag>" + CR LF.
    void element(QLatin1String tag, QByteArrayView utf8);
    void element(QLatin1String tag, const QString &value);
    // A whole number in decimal.
    void element(QLatin1String tag, qint64 value);
    // The characters the last element left out, in their order; empty when it kept them all.
    const QString &dropped() const { return m_dropped; }
    // Whether the last element's value was no valid UTF-8.
    bool notUtf8() const { return m_notUtf8; }
    // Bytes written into the buffer so far.
    qsizetype size() const { return m_used; }
    // Cuts the buffer to the bytes written; writing may go on afterwards.
    void finish();
    // Empties the buffer (its bytes were put elsewhere), keeping its memory for what follows.
    void clear();

private:
    // Room for n more bytes at the write position.
    char *room(qsizetype n);
    // The escaped and encoded value, or nullptr when it is no valid UTF-8 (out is then spoilt);
    // the characters left out go to dropped.
    static char *encode(char *out, QByteArrayView utf8, QString &dropped);

    QByteArray &m_file;
    qsizetype m_used = 0;
    QString m_dropped;
    bool m_notUtf8 = false;
};
