// The program's error convention: a critical box "Error in <procedure>: <description>"; the
// caller then returns its neutral value. Handlers at a Qt boundary run their work through
// Guarded so that no exception crosses into Qt.
#pragma once
#include <QString>
#include <exception>
#include <functional>

void ReportError(const QString &procedure, const QString &description);

// Description of the exception in flight (call inside a catch block).
QString CurrentErrorDescription(std::exception_ptr error);

// Runs work; any exception is reported as an error of the named handler. Answers false then.
bool Guarded(const QString &procedure, const std::function<void()> &work);

// Keeps a timer check (or anything else) from running again while it is still running, also
// while its own message box is open.
class ReentryGuard
{
public:
    explicit ReentryGuard(bool &busyFlag) : m_flag(busyFlag), m_entered(!busyFlag) { if (m_entered) m_flag = true; }
    ~ReentryGuard() { if (m_entered) m_flag = false; }
    bool entered() const { return m_entered; }
    ReentryGuard(const ReentryGuard &) = delete;
    ReentryGuard &operator=(const ReentryGuard &) = delete;

private:
    bool &m_flag;
    bool m_entered;
};
