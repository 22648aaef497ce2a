#include "mail/outbox/MessagePreview.h"

#include <QCoreApplication>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {

// Lets a page load only what lies on this computer; everything else is blocked before it leaves.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("file") && scheme != QLatin1String("data"))
            info.block(true);
    }
};

// Off the record, scripts off, local requests only. It lives as long as the application, so it
// outlasts every page made with it.
QWebEngineProfile *Profile()
{
    static QWebEngineProfile *profile = [] {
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
    }();
    return profile;
}

} // namespace

class MessagePreview::Private
{
public:
    QWebEngineView *view = nullptr;
    QWebEnginePage *page = nullptr;
};

MessagePreview::MessagePreview(QWidget *parent)
    : QWidget(parent), d(new Private)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->view = new QWebEngineView(this);
    d->page = new QWebEnginePage(Profile(), d->view);
    d->view->setPage(d->page);
    d->view->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(d->view);
    connect(d->view, &QWebEngineView::loadFinished, this, &MessagePreview::loadFinished);
}

MessagePreview::~MessagePreview()
{
    delete d;
}

void MessagePreview::ShowFile(const QString &path)
{
    d->view->setUrl(QUrl::fromLocalFile(path));
}

QString MessagePreview::PageTitle() const
{
    return d->page->title();
}
