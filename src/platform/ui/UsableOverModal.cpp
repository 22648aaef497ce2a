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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowBlocked)
            Follow();
        return false;
    }

private:
    void Follow() const
    {
        QWindow *own = m_window->windowHandle();
        QWindow *modal = QGuiApplication::modalWindow();
        if (!own || !modal || modal == own || own->isAncestorOf(modal, QWindow::IncludeTransients))
            return;
        own->setTransientParent(modal);   // Qt looks again at once and lets the window through
    }

    QWidget *m_window;
};

} // namespace

void KeepUsableOverModal(QWidget *window)
{
    window->installEventFilter(new ModalFollower(window));
}
