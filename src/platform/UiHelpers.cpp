/*
 * Small window helpers: scoped guards that set the wait cursor or stop a widget's painting and
 * undo it once, on release() or at destruction; a switch that makes a window stay on top while
 * keeping its place; and twip-to-pixel conversion.
 */
#include "platform/UiHelpers.h"

#include <QApplication>
#include <QCoreApplication>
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
    // Override cursors stack, so each constructor must be matched by exactly one restore; the flag
    // lets the destructor follow an explicit release() without undoing a cursor set by someone
    // else.
    if (!m_active)
        return;
    m_active = false;
    QApplication::restoreOverrideCursor();
}

void DoEvents()
{
    QCoreApplication::processEvents();
}

void SetWindowTopMost(QWidget *window, bool on)
{
    if (!window || !window->isWindow())
        return;
    // When nothing changes, the window is not hidden and shown again.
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
        // The window comes back without taking the focus, and then the caller's own setting of the
        // attribute is put back.
        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        window->show();
        window->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    }
}

DrawingLock::DrawingLock(QWidget *widget)
    : m_widget(widget)
{
    if (m_widget) {
        m_wasEnabled = m_widget->updatesEnabled();
        m_widget->setUpdatesEnabled(false);
    }
}

DrawingLock::~DrawingLock()
{
    release();
}

void DrawingLock::release()
{
    if (m_widget)
        m_widget->setUpdatesEnabled(m_wasEnabled);
    // Cleared so that the destructor after an explicit release() leaves updates as they are by
    // then.
    m_widget.clear();
}

int TwipsToPixels(int twips)
{
    return qRound(double(twips) / kTwipsPerPixel);
}

QRect TwipsRect(int left, int top, int width, int height)
{
    // Each value is rounded on its own, so the right edge can be one pixel off from rounding left
    // plus width together.
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}
