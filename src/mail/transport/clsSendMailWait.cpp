// The waits of clsSendMail: a local event loop that the socket's handlers wake, with its
// deadline on the monotonic clock.
#include "mail/transport/clsSendMail.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <limits>

bool clsSendMail::WaitForReply(bool &flag, int seconds, bool reportTimeout)
{
    if (seconds < 1)
        return false;
    const QDeadlineTimer deadline(std::chrono::seconds(seconds), Qt::PreciseTimer);
    if (flag)
        return true;
    // A failure reported meanwhile ends the wait as failed, even when the QUIT that closed the
    // connection got its 221 and so set the reply flag.
    const int failuresBefore = m_failures;
    for (;;) {
        if (deadline.hasExpired()) {
            if (reportTimeout)
                TimeoutError();
            return false;
        }
        if (pbExitImmediately)
            return false;
        RunWait(deadline, flag);
        if (m_failures != failuresBefore)
            return false;
        if (flag)
            return true;
    }
}

// The wait for the server's answer to the end of the data. The message is out by then and only
// that answer tells whether it was delivered, so a stop asked for meanwhile does not cut the wait
// short; the stop flag is up again afterwards. A time-out is reported.
bool clsSendMail::WaitForVerdict(bool &flag, int seconds)
{
    if (seconds < 1)
        return false;
    const QDeadlineTimer deadline(std::chrono::seconds(seconds), Qt::PreciseTimer);
    const int failuresBefore = m_failures;
    bool stopAsked = false;
    while (!flag) {
        if (m_failures != failuresBefore)
            return false;
        if (deadline.hasExpired()) {
            TimeoutError();
            return false;
        }
        if (pbExitImmediately) {
            stopAsked = true;
            pbExitImmediately = false;
        }
        RunWait(deadline, flag);
    }
    if (m_failures != failuresBefore)
        return false;
    pbExitImmediately = pbExitImmediately || stopAsked;
    return true;
}

void clsSendMail::RunWait(const QDeadlineTimer &deadline, const bool &done)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max())));
    // A handler that ran inside the wait (a Stop button, a Status slot) may have set the stop
    // flag without any socket event: look again each time the thread is about to sleep.
    const QMetaObject::Connection look = connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
        [&] {
            if (done || pbExitImmediately)
                loop.quit();
        });
    m_waits.append(&loop);
    m_wait = &loop;
    if (!done && !pbExitImmediately)
        loop.exec();
    m_waits.removeOne(&loop);
    m_wait = m_waits.isEmpty() ? nullptr : m_waits.last();
    disconnect(look);
}

void clsSendMail::WakeWait()
{
    // Every running wait looks at its own flag again; an outer one returns to its check as soon
    // as the inner ones are done.
    for (QEventLoop *loop : std::as_const(m_waits))
        loop->quit();
}
