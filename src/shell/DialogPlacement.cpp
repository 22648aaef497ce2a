#include "shell/DialogPlacement.h"

#include "platform/ui/UiHelpers.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace DialogPlacement {

void CentreOn(QWidget *dialog, QWidget *owner)
{
    QRect area;
    if (owner && owner->isVisible())
        area = WindowFrame(owner);
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    QRect frame = WindowFrame(dialog);
    frame.moveCenter(area.center());
    dialog->move(frame.topLeft());
}

void CentreOnMainWindow(QWidget *dialog)
{
    ShellWindow *shell = MainShell();
    CentreOn(dialog, shell ? shell->MainWidget() : nullptr);
}

void TieToMainWindow(QWidget *dialog)
{
    ShellWindow *shell = MainShell();
    if (!shell || shell->MainWidget() == dialog)
        return;
    QWindow *own = dialog->windowHandle();
    QWindow *main = shell->MainWidget()->windowHandle();
    if (own && main && own->transientParent() != main)
        own->setTransientParent(main);
}

} // namespace DialogPlacement
