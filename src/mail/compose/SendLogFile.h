// The send log held open through one run: each line reaches the file with one write of its own
// (no buffer of ours), so the file is complete after every line even when the program is killed
// during the run, as with a file opened for each line, without opening and closing it for each
// of ten thousand messages.
#pragma once
#include <QFile>
#include <QString>

class SendLogFile
{
public:
    explicit SendLogFile(const QString &path);

    // Appends the text and CR LF, opening the file (created when missing) at the first line;
    // throws QvError when the file cannot be written, and opens it again for the next line.
    void Append(const QString &text);
    // Closes the file, so that it can be deleted and started again.
    void Close();

private:
    QString m_path;
    QFile m_file;
};
