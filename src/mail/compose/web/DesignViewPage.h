// The design view's page: only the program navigates it. A link or form of the message, clicked
// while previewing, would replace the message being edited with another page, which the next
// save would then store.
#pragma once
#include <QWebEnginePage>

class DesignViewPage : public QWebEnginePage
{
    Q_OBJECT

public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        Q_UNUSED(url);
        return !isMainFrame || type == NavigationTypeTyped || type == NavigationTypeReload;
    }
};
