// Small window helpers the program's windows call on the platform: the hourglass, letting
// pending events run, top-most windows, drawing locks and design sizes in twips.
#pragma once
#include "platform/DoEvents.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

// Shows the hourglass while it lives. release() restores the pointer early (a box that follows
// should not show the hourglass); the destructor then does nothing.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    void release();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_active = true;
};

// Lets pending window events run and returns: nothing more. Loops that call it test their own
// stop flag and IsApplicationEnding() afterwards, and their window through a QPointer.
void DoEvents();

// Puts a window into the top-most band or takes it out, keeping its position, size and
// visibility. A widget that is not a window (a section view inside the main window) is left alone.
void SetWindowTopMost(QWidget *window, bool on);

// The frame the window system gives a widget's window, title bar and borders included. A shown
// window's own handle is asked: QWidget::frameGeometry() keeps the borders it read first, which
// under load can be those of a window manager's frame not yet sized (a 1x1 frame).
QRect WindowFrame(const QWidget *widget);

// Stops a widget from repainting while it lives, so that several changes show in one repaint.
// Locks nest: on one widget they are counted, and the last to go restores the state the first
// found; a child locked inside its window's lock paints again when the window's lock goes. A
// widget deleted meanwhile is no fault.
class DrawingLock
{
public:
    explicit DrawingLock(QWidget *widget);
    ~DrawingLock();
    void release();
    DrawingLock(const DrawingLock &) = delete;
    DrawingLock &operator=(const DrawingLock &) = delete;

private:
    QPointer<QWidget> m_widget;
};

// Window designs give sizes in twips; the screen has 15 twips to a pixel.
constexpr int kTwipsPerPixel = 15;
int TwipsToPixels(int twips);
// A design rectangle given as left, top, width and height in twips.
QRect TwipsRect(int left, int top, int width, int height);
