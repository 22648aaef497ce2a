// The main window of the window benchmarks: started on an archive as the program's start-up
// leaves it (maximised, the contact list shown), and closed with every window and the archive.
#pragma once
#include "app/frmMain.h"
#include "app/modQuorvanta.h"
#include "platform/Archive.h"
#include "platform/ui/Forms.h"
#include "support/BenchEvents.h"

#include <QCoreApplication>
#include <QScreen>
#include <memory>

namespace BenchMainWindow {

inline std::unique_ptr<frmMain> &Window()
{
    static std::unique_ptr<frmMain> main;
    return main;
}

inline void Close()
{
    Forms::unloadAll(QString());
    Window().reset();
    modQuorvanta::SetMainWindow(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Archive::Close();
}

inline void Start(const QString &archive)
{
    Archive::Open(archive);
    modQuorvanta::SetArchivePath(archive);
    Window() = std::make_unique<frmMain>();
    modQuorvanta::SetMainWindow(Window().get());
    gfrmMain->SetArchiveCaption();
    gfrmMain->MDIForm_Load();
    if (const QScreen *screen = gfrmMain->screen())
        gfrmMain->setGeometry(screen->availableGeometry());
    gfrmMain->showMaximized();
    BenchEvents::ProcessEventsFor(500);
}

} // namespace BenchMainWindow
