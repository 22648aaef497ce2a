// The send command running now, as the windows that may close during it see it. Closing the main
// window or the composer must not take the archive, the composer or its send object from under a
// run: the window stops the run as Stop does and closes only once the command has ended, when the
// message in flight has ended, its history row is written and the server has had its QUIT. (The
// send window, closed during a run, stops it and only hides.)
#pragma once
#include <functional>

class QObject;
class QString;
class QWidget;
class SendHost;

namespace RunningSend {

// Whether a send command is running a send (from the user's Yes to the end of its outcome).
bool IsRunning();
// The question a window asks before it stops the running send to close: true on Yes, and at
// once when the send is stopping already.
bool AskStopToClose(QWidget *owner, const QString &title);
// Stops the running send as Stop does, without the boxes that tell of a stop (the send log still
// says it), and runs then from the event loop once the command has ended, unless context is gone
// by then. Nothing happens when no send is running.
void StopThen(QObject *context, std::function<void()> then);
// The running send was stopped for a window that closes: its stop is told only in the log.
bool StopsToClose();

// The send command holds one for the length of its run.
class Scope
{
public:
    explicit Scope(SendHost &host);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;
};

} // namespace RunningSend
