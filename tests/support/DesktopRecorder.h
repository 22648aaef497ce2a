// Records every request to open something with the desktop while it lives, and opens nothing.
#pragma once
#include "platform/ui/Desktop.h"

#include <QList>
#include <QStringList>

class DesktopRecorder
{
public:
    // answer: what the desktop reports back (false plays a desktop that cannot open anything).
    explicit DesktopRecorder(bool answer = true);
    ~DesktopRecorder();
    DesktopRecorder(const DesktopRecorder &) = delete;
    DesktopRecorder &operator=(const DesktopRecorder &) = delete;

    const QList<DesktopRequest> &requests() const { return m_requests; }
    // The URLs asked for, as text, for compact assertions.
    QStringList urls() const;
    void clear() { m_requests.clear(); }

private:
    QList<DesktopRequest> m_requests;
};
