/*
 * Builds browser profiles that load only local content: each new profile is parented to the
 * application object and gets an interceptor, owned by the profile, that blocks every request
 * whose scheme is neither file nor data. The profile's cache lives in memory, no cookies persist,
 * and scripts, remote access from local content, plugins, page icons and DNS prefetch are off.
 */
#include "mail/compose/web/LocalWebProfile.h"

#include <QCoreApplication>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace {

class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QString scheme = info.requestUrl().scheme();
        // The scheme alone decides: a file: request passes wherever on disk it points, while http,
        // https and every other scheme are blocked.
        if (scheme != QLatin1String("file") && scheme != QLatin1String("data"))
            info.block(true);
    }
};

} // namespace

QWebEngineProfile *LocalWebProfile::New()
{
    auto *p = new QWebEngineProfile(QCoreApplication::instance());
    p->setUrlRequestInterceptor(new LocalOnlyInterceptor(p));
    p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QWebEngineSettings *settings = p->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    return p;
}
