// Pacing of a long loop on the window thread: it shows its progress and lets pending events run
// at most every 30 ms (the clock is looked at on every 16th row) and at its last row, so that
// the work and not the painting takes the time.
// Tests make it pump at every row and act at a chosen one through the hook.
#pragma once
#include <QElapsedTimer>
#include <functional>

class ProgressPump
{
public:
    static constexpr int IntervalMs = 30;

    ProgressPump() { m_clock.start(); }
    // True when the loop should show row `row` of `last` and let events run now.
    bool due(int row, int last);
    // Lets pending events run, then calls the test hook.
    void run(int row);

    // Set: every row pumps, and the hook runs after the events of each row. Empty: normal pace.
    static void SetEveryRowForTests(std::function<void(int row)> hook);

private:
    QElapsedTimer m_clock;
    qint64 m_last = -IntervalMs;
    unsigned m_calls = 0;
};
