#include "transfer/ProgressPump.h"

#include <QCoreApplication>

namespace {
std::function<void(int)> &Hook()
{
    static std::function<void(int)> hook;
    return hook;
}
} // namespace

void ProgressPump::SetEveryRowForTests(std::function<void(int)> hook)
{
    Hook() = std::move(hook);
}

bool ProgressPump::due(int row, int last)
{
    if (Hook() || row >= last)
        return true;
    // The clock is read every 16th row only: on a light loop reading it costs as much as a row.
    if (m_calls++ % 16 != 0)
        return false;
    const qint64 now = m_clock.elapsed();
    if (now - m_last < IntervalMs)
        return false;
    m_last = now;
    return true;
}

void ProgressPump::run(int row)
{
    QCoreApplication::processEvents();
    if (Hook())
        Hook()(row);
}
