#include "mail/compose/RunningSend.h"

#include "mail/compose/SendHost.h"
#include "platform/ui/MsgBox.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace {

struct Waiting
{
    QPointer<QObject> context;
    std::function<void()> then;
};

SendHost *g_host = nullptr;
bool g_toClose = false;
QList<Waiting> g_waiting;

// Whether the running send has been asked to stop (Stop, or a window closing).
bool IsStopping() { return g_host && g_host->AbortedByUser(); }

} // namespace

namespace RunningSend {

bool IsRunning() { return g_host != nullptr; }

// Set only while a send runs: StopThen does nothing without one, and the run's end clears it.
bool StopsToClose() { return g_toClose; }

bool AskStopToClose(QWidget *owner, const QString &title)
{
    return IsStopping()
           || MsgBox(QStringLiteral("È in corso l'invio di una campagna. Interromperla e chiudere?"), vbYesNo | vbQuestion,
                     title, owner)
                  == vbYes;
}

void StopThen(QObject *context, std::function<void()> then)
{
    if (!g_host)
        return;
    g_toClose = true;
    g_waiting.append({context, std::move(then)});
    g_host->SetAbortedByUser(true);
    // What Stop shows: the window's writes at once, Stop done with, Close offered.
    if (SendProgressView *view = g_host->Progress())
        view->Finished();
}

Scope::Scope(SendHost &host)
{
    g_host = &host;
    g_toClose = false;
}

Scope::~Scope()
{
    g_host = nullptr;
    g_toClose = false;
    // From the event loop: the command's own code has returned by then.
    for (const Waiting &waiting : std::exchange(g_waiting, {}))
        if (waiting.context)
            QTimer::singleShot(0, waiting.context, waiting.then);
}

} // namespace RunningSend
