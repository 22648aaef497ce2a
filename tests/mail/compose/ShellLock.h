// Another program holding the archive's write lock: the sqlite3 shell in a process of its own,
// inside a write transaction until released.
#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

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

// The lock held for `ms` from take() on, and the longest time the event loop went without a tick
// meanwhile: how long a window would have stopped answering. Its timers end with it, so none
// outlives the lock it releases.
class TimedShellLock : public QObject
{
public:
    TimedShellLock()
    {
        m_ticker.setInterval(50);
        connect(&m_ticker, &QTimer::timeout, this, [this] { m_longestGap = qMax(m_longestGap, m_sinceTick.restart()); });
    }
    bool take(const QString &archive, int ms)
    {
        if (!m_lock.take(archive))
            return false;
        m_sinceTick.start();
        m_ticker.start();
        QTimer::singleShot(ms, this, [this] {
            m_ticker.stop();
            m_longestGap = qMax(m_longestGap, m_sinceTick.elapsed());
            m_lock.release();
            m_released = true;
        });
        return true;
    }
    bool released() const { return m_released; }
    qint64 longestGap() const { return m_longestGap; }

private:
    ShellLock m_lock;
    QTimer m_ticker;
    QElapsedTimer m_sinceTick;
    qint64 m_longestGap = 0;
    bool m_released = false;
};
