// Stands in for the box sink (ShowBox) while it lives: records each box and answers it from a
// queue, as MsgBoxScript does for the windowed boxes. A box with no queued answer is recorded
// as unexpected and answered as Esc would, so no test ever blocks on a box.
#pragma once
#include "platform/BoxSink.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// One box as the code asked for it.
struct BoxCall {
    QString text;     // raw text as passed, line ends untouched
    QString title;    // "Quorvanta" when none was given, as the box shows it
    int buttons = 0;  // style & 7
    int icon = 0;     // style & 0x70
    int defaultButton = 1;   // 1, 2 or 3
};

class BoxScript
{
public:
    BoxScript();
    ~BoxScript();
    BoxScript(const BoxScript &) = delete;
    BoxScript &operator=(const BoxScript &) = delete;

    void answer(int result) { m_answers.enqueue(result); }

    const QList<BoxCall> &boxes() const { return m_boxes; }
    QStringList unexpected() const { return m_unexpected; }
    // The texts of all boxes shown so far, for compact assertions.
    QStringList texts() const;

private:
    QQueue<int> m_answers;
    QList<BoxCall> m_boxes;
    QStringList m_unexpected;
    BoxSinkFunction m_before;
};
