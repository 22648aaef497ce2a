// The computer's local time as the reminder checks read it. Tests fix it on a given instant.
#pragma once
#include <QDateTime>

namespace Clock {
// Now to the second; the fixed instant while one is set.
QDateTime Now();
// Fixes the clock (tests); an invalid moment lets it go back to the computer's time.
void SetNow(const QDateTime &moment);
} // namespace Clock
