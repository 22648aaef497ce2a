// Counts the paints of a widget: a test waits for the first one to know that what the widget
// shows has been laid out and drawn.
#pragma once
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>

class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) : QObject(widget), m_widget(widget) { widget->installEventFilter(this); }
    int paints = 0;

    // Asks the widget to paint and waits until it has, at least once since this counter was made.
    bool updateAndWait(int timeoutMs = 60000)
    {
        m_widget->update();
        return QTest::qWaitFor([this] { return paints > 0; }, timeoutMs);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget *m_widget;
};
