/*
 * Swaps the box sink for a lambda that records and answers each box, and puts the old sink back on
 * destruction.
 */
#include "BoxScript.h"

#include <QtGlobal>

BoxScript::BoxScript()
{
    m_before = SetBoxSink([this](const QString &text, int style, const QString &title) {
        BoxCall call;
        call.text = text;
        call.title = title.isEmpty() ? QStringLiteral("Quorvanta") : title;
        call.buttons = style & 7;
        call.icon = style & 0x70;
        // The default button comes from bits 8–9 plus one and is clamped between 1 and the number
        // of buttons MsgBoxButtons gives for the style.
        call.defaultButton = qBound(1, ((style >> 8) & 3) + 1, int(MsgBoxButtons(style).size()));
        m_boxes.append(call);
        if (m_answers.isEmpty()) {
            m_unexpected.append(text);
            return MsgBoxEscapeResult(style);
        }
        return m_answers.dequeue();
    });
}

BoxScript::~BoxScript()
{
    SetBoxSink(std::move(m_before));
}

QStringList BoxScript::texts() const
{
    QStringList all;
    for (const BoxCall &call : m_boxes)
        all.append(call.text);
    return all;
}
