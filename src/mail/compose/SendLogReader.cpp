/*
 * Reads the send log in slices of at most SliceBytes, each cut after its last line feed. Slices
 * are decoded as UTF-8 until one fails to decode; the reader then starts again from the file's
 * start in Windows-1252, or Latin-1, and flags the restart for TakeRestart. Open resets the
 * decoder and both flags.
 */
#include "mail/compose/SendLogReader.h"

#include "mail/compose/SendLog.h"
#include "platform/QvError.h"

#include <QFileInfo>

QString SendLogReader::Path()
{
    return SendLog::DefaultPath();
}

bool SendLogReader::Open(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        throw QvError(m_file.errorString());
    m_decoder = QStringDecoder(QStringConverter::Utf8);
    m_utf8 = true;
    m_restarted = false;
    return true;
}

bool SendLogReader::AtEnd() const
{
    return !m_file.isOpen() || m_file.atEnd();
}

QByteArray SendLogReader::ReadSlice()
{
    const qint64 start = m_file.pos();
    QByteArray bytes = m_file.read(SliceBytes);
    if (m_file.error() != QFileDevice::NoError)
        throw QvError(m_file.errorString());
    if (m_file.atEnd())
        return bytes;
    qsizetype cut = bytes.lastIndexOf('\n') + 1;
    if (cut == 0) {
        // One very long line: never split a character of several bytes, nor a CR from its LF.
        cut = bytes.size();
        // Backs up over at most three continuation bytes (10xxxxxx) and then the lead byte
        // (11xxxxxx). A slice ending in E2 82 loses both bytes.
        while (cut > bytes.size() - 4 && cut > 1 && (uchar(bytes.at(cut - 1)) & 0xC0) == 0x80)
            --cut;
        if (cut > 1 && (uchar(bytes.at(cut - 1)) & 0xC0) == 0xC0)
            --cut;
        // A trailing CR is held back for the next slice, so it arrives with its LF.
        if (cut > 1 && bytes.at(cut - 1) == '\r')
            --cut;
    }
    bytes.truncate(cut);
    // The next read starts right after the cut.
    m_file.seek(start + cut);
    return bytes;
}

QString SendLogReader::Next()
{
    const QByteArray bytes = ReadSlice();
    if (!m_utf8) {
        static const bool cp1252Known = QStringDecoder("windows-1252").isValid();
        // Without ICU Qt knows no Windows-1252; Latin-1 then differs in 0x80-0x9F only.
        return cp1252Known ? QString(QStringDecoder("windows-1252")(bytes)) : QString::fromLatin1(bytes);
    }
    QString text = m_decoder(bytes);
    if (!m_decoder.hasError())
        return text;
    // m_utf8 stays false from now on, so the next call reads the file again from byte 0 in the
    // Western code page.
    m_utf8 = false;
    m_restarted = true;
    m_file.seek(0);
    return Next();
}

bool SendLogReader::TakeRestart()
{
    return std::exchange(m_restarted, false);
}
