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
