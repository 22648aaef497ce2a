#include "mail/outbox/MessagePreview.h"

#include "mail/compose/web/LocalWebProfile.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// Off the record, scripts off, local requests only. It lives as long as the application, so it
// outlasts every page made with it.
QWebEngineProfile *Profile()
{
    static QWebEngineProfile *profile = LocalWebProfile::New();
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
