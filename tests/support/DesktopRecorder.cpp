/*
 * Installs a desktop hook that appends each request to m_requests and returns the answer fixed at
 * construction; the destructor removes the hook again.
 */
#include "DesktopRecorder.h"

DesktopRecorder::DesktopRecorder(bool answer)
{
    SetDesktopHook([this, answer](const DesktopRequest &request) {
        m_requests.append(request);
        return answer;
    });
}

DesktopRecorder::~DesktopRecorder()
{
    SetDesktopHook({});
}

QStringList DesktopRecorder::urls() const
{
    QStringList all;
    for (const DesktopRequest &request : m_requests)
        all.append(request.url.toString());
    return all;
}
