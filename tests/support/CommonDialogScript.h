// Stands in for every common dialog while it lives: records each request and answers it from a
// queue. A dialog with no queued answer is recorded as unexpected and answered as Cancel, so no
// test ever blocks on a dialog.
#pragma once
#include "platform/ui/CommonDialog.h"

#include <QList>
#include <QQueue>
#include <QStringList>

class CommonDialogScript
{
public:
    CommonDialogScript();
    ~CommonDialogScript();
    CommonDialogScript(const CommonDialogScript &) = delete;
    CommonDialogScript &operator=(const CommonDialogScript &) = delete;

    // The next dialog chooses this file or folder.
    void answerPath(const QString &path);
    void answerColor(const QColor &color);
    // The next printer dialog is confirmed with OK.
    void answerOk();
    void answerCancel();

    const QList<CommonDialogRequest> &requests() const { return m_requests; }
    // Titles of the dialogs that came without a queued answer.
    QStringList unexpected() const { return m_unexpected; }
    void clear();

private:
    QQueue<CommonDialogAnswer> m_answers;
    QList<CommonDialogRequest> m_requests;
    QStringList m_unexpected;
};
