// Reads the send log "QVmailLog.txt" of the program's directory a slice at a time, so that a
// viewer can show a large log while the window stays usable. The text is UTF-8 or, when it is
// not valid UTF-8, the Western code page (Windows-1252): the reader finds out as it goes and then
// starts over in that code page.
#pragma once
#include <QFile>
#include <QString>
#include <QStringDecoder>

class SendLogReader
{
public:
    static QString Path();

    // Bytes read per slice.
    static constexpr qint64 SliceBytes = 256 * 1024;

    // False when there is no file. Throws QvError when it cannot be read.
    bool Open(const QString &path = Path());
    bool AtEnd() const;
    // The next slice of the text. A slice ends after a line end where there is one, so no line
    // end and no character is ever split. Throws QvError when reading fails.
    QString Next();
    // True once after a slice that was not UTF-8: the reader went back to the start of the file
    // in the Western code page, and the text given so far is void.
    bool TakeRestart();

private:
    QByteArray ReadSlice();

    QFile m_file;
    QStringDecoder m_decoder;
    bool m_utf8 = true;
    bool m_restarted = false;
};
