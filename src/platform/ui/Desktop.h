// Opens a document, a folder or an address with the program the desktop chooses for it. The
// one way the program hands something to the desktop; tests record the requests instead.
#pragma once
#include <QString>
#include <QUrl>
#include <functional>

struct DesktopRequest {
    QString target;       // as the caller passed it
    QString workingDir;   // where a relative file name is looked for
    QUrl url;             // what the desktop is asked to open
};

// An address with a scheme ("https://...", "mailto:...") opens as it stands; anything else is a
// file, relative to workingDir (or the current folder). The desktop's opener (xdg-open) runs on
// its own, so the window never waits for it: when it ends reporting that no program could open
// the target, onFailure runs then, from the event loop. False, with onFailure already run, when
// the request could not be handed to the desktop at all (nothing to open, no opener).
bool DesktopOpen(const QString &target, const QString &workingDir = QString(),
                 const std::function<void()> &onFailure = {});

// The URL DesktopOpen would hand to the desktop.
QUrl DesktopUrl(const QString &target, const QString &workingDir = QString());

// The warning for a request the desktop could not hand to any program (no opener installed,
// none for that kind of file): "Impossibile aprire <what>." and the file or address.
void WarnNothingOpens(const QString &what, const QUrl &url);

// Tests answer every request through this; an empty function restores the desktop.
void SetDesktopHook(std::function<bool(const DesktopRequest &)> hook);
