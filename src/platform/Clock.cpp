/*
 * Gives the local time to the whole second, or the instant fixed while g_fixed is valid.
 */
#include "platform/Clock.h"

namespace {
QDateTime g_fixed;
} // namespace

QDateTime Clock::Now()
{
    if (g_fixed.isValid())
        return g_fixed;
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

void Clock::SetNow(const QDateTime &moment)
{
    g_fixed = moment;
}
