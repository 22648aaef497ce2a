#include "shell/DialogPlacement.h"

#include "platform/ui/UiHelpers.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QWidget *MainWindow()
{
    ShellWindow *shell = MainShell();
    return shell ? shell->MainWidget() : nullptr;
}

// The window manager's frame round a window: what it has given it, or nothing yet.
QMargins FrameOf(const QWidget *window)
{
    const QRect frame = WindowFrame(window);
    const QRect inside = window->geometry();
    return QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                    frame.bottom() - inside.bottom());
}

// The frame dialog will get: its own once framed, else that of a framed window of the program.
QMargins ExpectedFrame(const QWidget *dialog, const QWidget *owner)
{
    const QMargins own = FrameOf(dialog);
    if (!own.isNull())
        return own;
    for (const QWidget *framed : {owner, static_cast<const QWidget *>(MainWindow())}) {
        if (framed && framed->isVisible() && !FrameOf(framed).isNull())
            return FrameOf(framed);
    }
    return QMargins();
}

QScreen *ScreenFor(const QWidget *dialog, const QWidget *owner)
{
    if (owner && owner->isVisible() && owner->screen())
        return owner->screen();
    if (dialog->screen())
        return dialog->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

namespace DialogPlacement {

void CentreOn(QWidget *dialog, QWidget *owner)
{
    const QScreen *screen = ScreenFor(dialog, owner);
    const QRect free = screen ? screen->availableGeometry() : QRect();
    const QRect area = owner && owner->isVisible() ? WindowFrame(owner) : free;
    if (area.isEmpty())
        return;
    const QMargins frame = ExpectedFrame(dialog, owner);
    QRect place(QPoint(), dialog->size().grownBy(frame));
    place.moveCenter(area.center());
    if (!free.isEmpty()) {
        place.moveLeft(qMax(free.left(), qMin(place.left(), free.right() - place.width() + 1)));
        place.moveTop(qMax(free.top(), qMin(place.top(), free.bottom() - place.height() + 1)));
    }
    // Qt places the frame of a window that has no native window yet, or that the window manager
    // has framed; the inside of one that has a native window still unframed.
    const bool placesFrame = !dialog->testAttribute(Qt::WA_WState_Created) || !FrameOf(dialog).isNull();
    dialog->move(placesFrame ? place.topLeft() : place.topLeft() + QPoint(frame.left(), frame.top()));
}

void CentreOnMainWindow(QWidget *dialog)
{
    CentreOn(dialog, MainWindow());
}

void TieTo(QWidget *dialog, QWidget *owner)
{
    if (!owner || owner->window() == dialog)
        return;
    QWindow *own = dialog->windowHandle();
    QWindow *ownerHandle = owner->window()->windowHandle();
    if (own && ownerHandle && own->transientParent() != ownerHandle)
        own->setTransientParent(ownerHandle);
}

void TieToMainWindow(QWidget *dialog)
{
    TieTo(dialog, MainWindow());
}

} // namespace DialogPlacement
