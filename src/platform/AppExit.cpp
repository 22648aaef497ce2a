/*
 * Keeps the exit notices, each tied to an owning QObject, and the ending flag main checks after
 * Main. ApplicationExit runs the notices whose owner still exists, sets the flag and asks the
 * event loop to end.
 */
#include "platform/AppExit.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <utility>

namespace {

bool g_ending = false;

struct ExitNotice
{
    QPointer<QObject> owner;
    std::function<void()> notice;
};
QList<ExitNotice> g_notices;

} // namespace

void ApplicationExit(int code)
{
    // Taken first: a notice may let events run, and its owner may go meanwhile.
    const QList<ExitNotice> notices = std::exchange(g_notices, {});
    for (const ExitNotice &entry : notices) {
        if (entry.owner)
            entry.notice();
    }
    g_ending = true;
    QCoreApplication::exit(code);
}

bool IsApplicationEnding() { return g_ending; }

void ResetApplicationEnding()
{
    g_ending = false;
    g_notices.clear();
}

void AddExitNotice(QObject *owner, std::function<void()> notice)
{
    // Notices of destroyed owners are dropped on each add, so the list does not grow without
    // bound.
    g_notices.removeIf([](const ExitNotice &entry) { return entry.owner.isNull(); });
    g_notices.append({owner, std::move(notice)});
}
