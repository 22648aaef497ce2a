#include "platform/TimerChecks.h"

#include "platform/ErrorReport.h"

#include <QScopeGuard>

bool TimerChecks::Run(const QString &check, const QString &procedure, const std::function<void()> &work)
{
    if (m_running.contains(check))
        return false;
    m_running.insert(check);
    const auto done = qScopeGuard([this, check] { m_running.remove(check); });
    try {
        work();
    } catch (...) {
        const bool quiet = !m_failing.isEmpty();
        // Marked before the box: a tick of another check while the box is open stays quiet.
        m_failing.insert(check);
        if (!quiet)
            ReportError(procedure, CurrentErrorDescription(std::current_exception()));
        return false;
    }
    m_failing.remove(check);
    return true;
}
