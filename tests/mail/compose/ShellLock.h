// Another program holding the archive's write lock: the sqlite3 shell in a process of its own,
// inside a write transaction until released.
#pragma once
#include <QProcess>
#include <QString>

class ShellLock
{
public:
    bool take(const QString &archive)
    {
        m_shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"), archive});
        if (!m_shell.waitForStarted())
            return false;
        m_shell.write("BEGIN IMMEDIATE;\nSELECT 'bloccato';\n");
        while (!m_shell.canReadLine())
            if (!m_shell.waitForReadyRead(10000))
                return false;
        return m_shell.readLine().trimmed() == "bloccato";
    }
    void release()
    {
        if (m_shell.state() != QProcess::Running)
            return;
        m_shell.write("COMMIT;\n.quit\n");
        m_shell.closeWriteChannel();
        m_shell.waitForFinished();
    }
    ~ShellLock() { release(); }

private:
    QProcess m_shell;
};
