/*
 * Installs a hook that records every common dialog request and answers it from the queue in
 * enqueue order. With the queue empty, it records the title as unexpected and gives a
 * default-constructed answer, the same one answerCancel enqueues.
 */
#include "CommonDialogScript.h"

CommonDialogScript::CommonDialogScript()
{
    CommonDialog::setHook([this](const CommonDialogRequest &request) {
        m_requests.append(request);
        if (m_answers.isEmpty()) {
            m_unexpected.append(request.title);
            return CommonDialogAnswer();
        }
        return m_answers.dequeue();
    });
}

CommonDialogScript::~CommonDialogScript()
{
    // Removes the hook, whose lambda captures this, so no dialog reaches a destroyed object.
    CommonDialog::setHook({});
}

void CommonDialogScript::answerPath(const QString &path)
{
    m_answers.enqueue({false, path, QColor()});
}

void CommonDialogScript::answerColor(const QColor &color)
{
    m_answers.enqueue({false, QString(), color});
}

void CommonDialogScript::answerOk()
{
    m_answers.enqueue({false, QString(), QColor()});
}

void CommonDialogScript::answerCancel()
{
    m_answers.enqueue(CommonDialogAnswer());
}

void CommonDialogScript::clear()
{
    m_answers.clear();
    m_requests.clear();
    m_unexpected.clear();
}
