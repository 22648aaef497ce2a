// The windows of the program that the X server hands the focus to, read from the events it sends:
// also those that hold the focus for a moment only, before Qt passes it on to a modal dialog.
#pragma once
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QList>
#include <QWidget>
#include <xcb/xcb.h>

class FocusedWindows : public QAbstractNativeEventFilter
{
public:
    FocusedWindows() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~FocusedWindows() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    FocusedWindows(const FocusedWindows &) = delete;
    FocusedWindows &operator=(const FocusedWindows &) = delete;

    // Whether window got the focus since construction.
    bool got(QWidget *window) const { return m_windows.contains(window->winId()); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN)
            return false;
        // As Qt does, a focus that only follows the pointer does not count.
        const auto *focusIn = static_cast<const xcb_focus_in_event_t *>(message);
        if (focusIn->detail != XCB_NOTIFY_DETAIL_POINTER)
            m_windows << focusIn->event;
        return false;
    }

private:
    QList<WId> m_windows;
};
