/*
 * Installs hooks for message boxes and input boxes, each recording the call and answering from its
 * own queue. An empty queue records the box as unexpected; a message box then gets
 * MsgBoxEscapeResult for its buttons, and an input box gets an empty string.
 */
#include "MsgBoxScript.h"

MsgBoxScript::MsgBoxScript()
{
    SetMsgBoxHook([this](const MsgBoxCall &call) {
        m_boxes.append(call);
        // The observer runs before an answer is taken, so it also sees unexpected boxes.
        if (m_onShown)
            m_onShown(call);
        if (m_answers.isEmpty()) {
            m_unexpected.append(call.text);
            return MsgBoxEscapeResult(call.buttons);
        }
        return m_answers.dequeue();
    });
    SetInputBoxHook([this](const InputBoxCall &call) {
        m_inputs.append(call);
        if (m_inputAnswers.isEmpty()) {
            m_unexpected.append(QStringLiteral("InputBox: ") + call.prompt);
            return QString();
        }
        return m_inputAnswers.dequeue();
    });
}

MsgBoxScript::~MsgBoxScript()
{
    SetMsgBoxHook({});
    SetInputBoxHook({});
}

QStringList MsgBoxScript::texts() const
{
    QStringList all;
    for (const MsgBoxCall &call : m_boxes)
        all.append(call.text);
    return all;
}

void MsgBoxScript::clear()
{
    m_answers.clear();
    m_inputAnswers.clear();
    m_boxes.clear();
    m_inputs.clear();
    m_unexpected.clear();
    m_onShown = nullptr;
}
