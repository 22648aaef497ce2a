// The checks that timers run again and again (the reminder checks), and what their failures show.
// A check never runs again while it, or the box of its failure, is still running. A failure is
// shown as "Error in <procedure>: <description>" only when no check of the group is failing
// already; the group then stays quiet until every check that failed has worked again. A lasting
// fault (another program holding the archive, a table gone) so shows one box, not one per tick
// and per check.
#pragma once
#include <QSet>
#include <QString>
#include <functional>

class TimerChecks
{
public:
    // Runs the check named `check` (its timer's name); an exception that leaves it is its failure,
    // reported under `procedure` as above. Answers whether it ran and worked.
    bool Run(const QString &check, const QString &procedure, const std::function<void()> &work);

private:
    QSet<QString> m_running;
    QSet<QString> m_failing;
};
