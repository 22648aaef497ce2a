#include "platform/ui/UiHelpers.h"

#include <QApplication>
#include <QWindow>
#include <QtMath>

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    release();
}

void WaitCursor::release()
{
    if (!m_active)
        return;
    m_active = false;
    QApplication::restoreOverrideCursor();
}

void SetWindowTopMost(QWidget *window, bool on)
{
    if (!window || !window->isWindow())
        return;
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    // Changing a window flag hides the window and can forget where the user put it. A window
    // never placed keeps letting the system choose its place.
    const bool wasVisible = window->isVisible();
    const bool placed = wasVisible || window->testAttribute(Qt::WA_Moved);
    const QRect geometry = window->geometry();
    const bool quiet = window->testAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (placed)
        window->setGeometry(geometry);
    if (wasVisible) {
        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        window->show();
        window->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    }
}

namespace {
// Kept on the widget itself, so that they go with it.
constexpr const char *kLockDepth = "qvDrawingLockDepth";
constexpr const char *kLockFoundOff = "qvDrawingLockFoundOff";
} // namespace

DrawingLock::DrawingLock(QWidget *widget)
    : m_widget(widget)
{
    if (!m_widget)
        return;
    const int depth = m_widget->property(kLockDepth).toInt();
    // Only the widget's own setting counts: a child inside a locked window does not paint either,
    // but it must paint again once that window's lock goes.
    if (depth == 0)
        m_widget->setProperty(kLockFoundOff, m_widget->testAttribute(Qt::WA_ForceUpdatesDisabled));
    m_widget->setProperty(kLockDepth, depth + 1);
    m_widget->setUpdatesEnabled(false);
}

DrawingLock::~DrawingLock()
{
    release();
}

void DrawingLock::release()
{
    if (!m_widget)
        return;
    const int depth = m_widget->property(kLockDepth).toInt() - 1;
    if (depth > 0) {
        m_widget->setProperty(kLockDepth, depth);
    } else {
        const bool foundOff = m_widget->property(kLockFoundOff).toBool();
        m_widget->setProperty(kLockDepth, QVariant());
        m_widget->setProperty(kLockFoundOff, QVariant());
        m_widget->setUpdatesEnabled(!foundOff);
    }
    m_widget.clear();
}

QRect WindowFrame(const QWidget *widget)
{
    const QWidget *window = widget->window();
    // A window in its show event is not yet on the window system: its handle knows no size.
    if (const QWindow *handle = window->windowHandle(); handle && handle->isVisible())
        return handle->frameGeometry();
    return window->frameGeometry();
}

int TwipsToPixels(int twips)
{
    return qRound(double(twips) / kTwipsPerPixel);
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}
