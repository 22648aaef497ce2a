/*
 * A follower owned by the window watches for its WindowBlocked events and then makes the current
 * modal window the window's transient parent, so that Qt counts it as that dialog's child and lets
 * input through. The ancestor check leaves it alone when the modal window is one of its own
 * transient descendants, such as its own boxes. BlockedByModal reads the same modal and transient
 * ties without changing them.
 */
#include "platform/ui/UsableOverModal.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

class ModalFollower : public QObject
{
public:
    explicit ModalFollower(QWidget *window) : QObject(window), m_window(window) {}

    void Follow() const
    {
        QWindow *own = m_window->windowHandle();
        QWindow *modal = QGuiApplication::modalWindow();
        if (!own || !modal || modal == own || own->isAncestorOf(modal, QWindow::IncludeTransients))
            return;
        own->setTransientParent(modal);   // Qt looks again at once and lets the window through
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowBlocked)
            Follow();
        // The event still goes on to the window.
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void KeepUsableOverModal(QWidget *window)
{
    auto *follower = new ModalFollower(window);
    window->installEventFilter(follower);
    // Already shown under a dialog that blocks every other window: its blocking came before.
    const QWindow *modal = QGuiApplication::modalWindow();
    if (window->isVisible() && modal && modal->modality() == Qt::ApplicationModal)
        follower->Follow();
}

bool BlockedByModal(const QWidget *window)
{
    QWindow *own = window->windowHandle();
    QWindow *modal = QGuiApplication::modalWindow();
    if (!own || !modal || modal == own || modal->isAncestorOf(own, QWindow::IncludeTransients))
        return false;
    return modal->modality() == Qt::ApplicationModal || own->isAncestorOf(modal, QWindow::IncludeTransients);
}
