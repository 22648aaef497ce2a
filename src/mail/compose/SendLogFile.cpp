#include "mail/compose/SendLogFile.h"

#include "platform/QvError.h"

SendLogFile::SendLogFile(const QString &path)
    : m_path(path), m_file(path)
{
}

void SendLogFile::Append(const QString &text)
{
    const QByteArray line = text.toUtf8() + "\r\n";
    // Append puts every write at the end, whoever else writes to the file meanwhile.
    if ((m_file.isOpen() || m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        && m_file.write(line) == line.size())
        return;
    const QString reason = m_file.errorString();
    m_file.close();
    throw QvError(QStringLiteral("Impossibile scrivere il file ") + m_path + QStringLiteral(": ") + reason);
}

void SendLogFile::Close()
{
    m_file.close();
}
