// Stands in for every message and input box while it lives: records each box and answers it
// from a queue. A box with no queued answer is recorded as unexpected and answered as Esc
// would; the fixture fails the test on it, so no test ever blocks on a box.
#pragma once
#include "platform/ui/MsgBox.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

class MsgBoxScript
{
public:
    MsgBoxScript();
    ~MsgBoxScript();
    MsgBoxScript(const MsgBoxScript &) = delete;
    MsgBoxScript &operator=(const MsgBoxScript &) = delete;

    void answer(int result) { m_answers.enqueue(result); }
    // Called with each box as it is shown, before it is answered: what stands behind it then.
    void onShown(std::function<void(const MsgBoxCall &)> observer) { m_onShown = std::move(observer); }
    void answerInput(const QString &text) { m_inputAnswers.enqueue(text); }

    const QList<MsgBoxCall> &boxes() const { return m_boxes; }
    const QList<InputBoxCall> &inputs() const { return m_inputs; }
    QStringList unexpected() const { return m_unexpected; }
    // The texts of all boxes shown so far, for compact assertions.
    QStringList texts() const;
    void clear();

private:
    QQueue<int> m_answers;
    QQueue<QString> m_inputAnswers;
    QList<MsgBoxCall> m_boxes;
    QList<InputBoxCall> m_inputs;
    QStringList m_unexpected;
    std::function<void(const MsgBoxCall &)> m_onShown;
};
