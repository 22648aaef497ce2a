#include "mail/compose/web/DesignViewProfile.h"

#include "mail/compose/web/LocalWebProfile.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

QWebEngineProfile *DesignViewProfile::Profile()
{
    static QWebEngineProfile *profile = [] {
        QWebEngineProfile *p = LocalWebProfile::New();
        QWebEngineSettings *settings = p->settings();
        // The document's scripts stay off; that governs the document's own world only, and our
        // editing scripts run in a world of their own.
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
        // The exchange file is written in UTF-8; a file without a byte-order mark or a charset
        // of its own is read the same way.
        settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
        return p;
    }();
    return profile;
}
