// The longest time the event loop went without a tick of a 50 ms timer, from its making on: how
// long the program stopped answering.
#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class Stalls : public QObject
{
public:
    Stalls()
    {
        m_ticker.setInterval(50);
        connect(&m_ticker, &QTimer::timeout, this, [this] { m_longest = qMax(m_longest, m_sinceTick.restart()); });
        m_sinceTick.start();
        m_ticker.start();
    }
    qint64 longest() const { return qMax(m_longest, m_sinceTick.elapsed()); }

private:
    QTimer m_ticker;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};
