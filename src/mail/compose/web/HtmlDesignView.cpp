#include "mail/compose/web/HtmlDesignView.h"

#include "mail/compose/web/DesignDocumentText.h"
#include "mail/compose/web/DesignViewBridge.h"
#include "mail/compose/web/DesignViewPage.h"
#include "mail/compose/web/DesignViewProfile.h"
#include "platform/FileWrite.h"
#include "platform/QvError.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <functional>
#include <memory>

namespace {

constexpr int kWorld = QWebEngineScript::ApplicationWorld;
constexpr int kLoadTimeoutMs = 60000;
constexpr int kScriptTimeoutMs = 20000;
const QString kNoAnswer = QStringLiteral("L'editor HTML non risponde: riprovare tra qualche istante.");
const QString kOuterHtml = QStringLiteral("document.documentElement ? document.documentElement.outerHTML : ''");

// The exchange file's text: a UTF-8 byte-order mark and the one closing CR LF are not part of
// it (`closingLineEnd` tells whether the file had one). A file that is not UTF-8 came from a
// Western Windows editor.
QString DecodeExchangeFile(const QByteArray &bytes, bool &closingLineEnd)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    closingLineEnd = data.endsWith("\r\n");
    if (closingLineEnd)
        data.chop(2);
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1252("windows-1252");
    if (cp1252.isValid())
        return cp1252.decode(data);
    return QString::fromLatin1(data);
}

// The engine reads the file's closing CR LF as the document's last text: after </html> it goes to
// the end of the body. Kept there, every edit session would store one more line end. The parser
// put it in the last text node, which loses its final line feed again (and goes when empty).
const char *const kDropClosingLineEnd =
    "(function () {"
    "  var node = document.documentElement;"
    "  while (node && node.lastChild) node = node.lastChild;"
    "  if (!node || node.nodeType !== Node.TEXT_NODE || !node.data.endsWith('\\n')) return false;"
    "  node.data = node.data.slice(0, -1);"
    "  if (node.data === '') node.remove();"
    "  return true;"
    "})()";

// Starts a load of the page and waits for its end, or the time-out; true when it loaded.
bool LoadAndWait(QWebEnginePage *page, const std::function<void()> &start)
{
    QEventLoop loop;
    bool ok = false;
    QObject::connect(page, &QWebEnginePage::loadFinished, &loop, [&](bool success) {
        ok = success;
        loop.quit();
    });
    QTimer::singleShot(kLoadTimeoutMs, &loop, &QEventLoop::quit);
    start();
    loop.exec();
    return ok;
}

// A JavaScript literal for a text, safe whatever the text holds.
QString JsString(const QString &text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// Reports typing and every other change of the document back to the view. It runs in our own
// world, before the document's end, on the main frame only.
QString BridgeScript()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString source;
    if (file.open(QIODevice::ReadOnly))
        source = QString::fromUtf8(file.readAll());
    source += QStringLiteral(
        "\n(function () {"
        "  if (typeof qt === 'undefined' || !qt.webChannelTransport) return;"
        "  new QWebChannel(qt.webChannelTransport, function (channel) {"
        "    var bridge = channel.objects.bridge;"
        "    document.addEventListener('input', function () { if (document.designMode === 'on') bridge.edited(); }, true);"
        "  });"
        "})();");
    return source;
}

} // namespace

class HtmlDesignView::Private
{
public:
    QWebEngineView *view = nullptr;
    QWebEnginePage *page = nullptr;
    DesignViewBridge *bridge = nullptr;
    QString filePath;
    QString loadedText;     // the file's text as it was loaded
    QString loadedDom;      // the engine's serialisation of it, right after the load
    QString loadingText;    // the text of the file on its way
    QUrl loadingUrl;        // and the address it is loaded from
    bool closingLineEnd = false;
    bool loading = false;
    int generation = 0;     // of the load on its way
    bool hasDocument = false;
    bool designMode = false;
};

HtmlDesignView::HtmlDesignView(QWidget *parent)
    : QWidget(parent), d(new Private)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->view = new QWebEngineView(this);
    d->page = new DesignViewPage(DesignViewProfile::Profile(), d->view);
    d->view->setPage(d->page);
    d->view->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(d->view);

    d->bridge = new DesignViewBridge(this);
    auto *channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("bridge"), d->bridge);
    d->page->setWebChannel(channel, kWorld);
    QWebEngineScript script;
    script.setName(QStringLiteral("quorvantaEditBridge"));
    script.setWorldId(kWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(BridgeScript());
    d->page->scripts().insert(script);
    connect(d->bridge, &DesignViewBridge::documentEdited, this, &HtmlDesignView::Edited);
    connect(d->page, &QWebEnginePage::loadingChanged, this, &HtmlDesignView::LoadingChanged);
}

HtmlDesignView::~HtmlDesignView()
{
    delete d;
}

bool HtmlDesignView::NavigateTo(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool closingLineEnd = false;
    const QString text = DecodeExchangeFile(file.readAll(), closingLineEnd);
    file.close();

    // A document still on its way is dropped, not waited for: this one replaces it, and laying
    // out megabytes of it would hold this one up for as long again. The engine cancels it.
    d->hasDocument = false;
    d->designMode = false;
    d->filePath = filePath;
    d->loadingText = text;
    d->closingLineEnd = closingLineEnd;
    d->loading = true;
    ++d->generation;
    // Each load has an address of its own, so that the end of a dropped one, the same file, is
    // never taken for this one's. The query changes neither the file read nor relative links.
    d->loadingUrl = QUrl::fromLocalFile(filePath);
    d->loadingUrl.setQuery(QStringLiteral("load=%1").arg(d->generation));
    d->page->load(d->loadingUrl);
    return true;
}

void HtmlDesignView::LoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus || info.url() != d->loadingUrl)
        return;
    FinishLoad(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
}

void HtmlDesignView::FinishLoad(bool ok)
{
    if (!d->loading)
        return;
    if (!ok) {
        d->loading = false;
        d->loadingText.clear();
        Q_EMIT LoadEnded();
        return;
    }
    // Answers come back by callback: a loop waiting here, inside the engine's own work, would get
    // none. The page runs its scripts in order, and a later load bumps the generation.
    QPointer<HtmlDesignView> self(this);
    const int generation = d->generation;
    const auto current = [self, generation] { return self && self->d->loading && self->d->generation == generation; };
    d->page->runJavaScript(d->closingLineEnd ? QLatin1String(kDropClosingLineEnd) : QStringLiteral("0"), kWorld,
                           [self, current](const QVariant &) {
        if (!current())
            return;
        self->d->page->runJavaScript(kOuterHtml, kWorld, [self, current](const QVariant &dom) {
            if (!current())
                return;
            Private *d = self->d;
            d->loadedText = std::exchange(d->loadingText, QString());
            d->loadedDom = dom.toString();
            // Editing asked for while the document was on its way.
            if (d->designMode)
                d->page->runJavaScript(QStringLiteral("document.designMode = 'on'"), kWorld);
            d->hasDocument = true;
            d->loading = false;
            Q_EMIT self->LoadEnded();
        });
    });
}

bool HtmlDesignView::WaitForLoad()
{
    if (!d->loading)
        return true;
    QEventLoop loop;
    connect(this, &HtmlDesignView::LoadEnded, &loop, &QEventLoop::quit);
    QTimer::singleShot(kLoadTimeoutMs, &loop, &QEventLoop::quit);
    QPointer<HtmlDesignView> self(this);
    loop.exec();
    // The window may have closed meanwhile.
    if (!self)
        return false;
    if (d->loading) {
        // Given up: no document, and no late end taken for the next load's.
        ++d->generation;
        d->loading = false;
        d->loadingText.clear();
        d->page->triggerAction(QWebEnginePage::Stop);
    }
    return true;
}

bool HtmlDesignView::HasDocument() const
{
    return d->hasDocument || d->loading;
}

void HtmlDesignView::Clear()
{
    // A document on its way is dropped; whoever waits for it learns there is none.
    const bool dropped = d->loading;
    ++d->generation;
    d->loading = false;
    d->loadingText.clear();
    d->hasDocument = false;
    d->designMode = false;
    d->filePath.clear();
    QPointer<HtmlDesignView> self(this);
    QWebEnginePage *page = d->page;
    LoadAndWait(page, [page] { page->setHtml(QString()); });
    if (self && dropped)
        Q_EMIT LoadEnded();
}

QString HtmlDesignView::OuterHtml()
{
    if (!WaitForLoad())
        throw QvError(kNoAnswer);
    if (!d->hasDocument)
        return QString();
    const QVariant answer = RunScriptNow(kOuterHtml);
    // No answer in time (the engine still lays out a document of megabytes) is no empty document:
    // taken for one, the message would be stored without its body.
    if (!answer.isValid())
        throw QvError(kNoAnswer);
    const QString now = answer.toString();
    return now == d->loadedDom ? d->loadedText : DesignDocumentText::Edited(d->loadedText, now);
}

QString HtmlDesignView::InnerText()
{
    if (!WaitForLoad() || !d->hasDocument)
        return QString();
    return RunScript(QStringLiteral("document.documentElement ? document.documentElement.innerText : ''")).toString();
}

void HtmlDesignView::SetDesignMode(bool on)
{
    if (!d->hasDocument && !d->loading)
        return;
    // A document on its way takes the mode when it is there: waiting here would hold the window.
    if (!d->loading)
        RunScriptNow(QStringLiteral("document.designMode = '%1'; document.designMode").arg(on ? "on" : "off"));
    d->designMode = on;
    if (on)
        d->view->setFocus();
}

bool HtmlDesignView::DesignMode() const
{
    return d->designMode;
}

bool HtmlDesignView::SaveDocument()
{
    if (!WaitForLoad() || !d->hasDocument || d->filePath.isEmpty())
        return false;
    WriteWholeFile(d->filePath, "\xEF\xBB\xBF" + OuterHtml().toUtf8() + "\r\n");
    return true;
}

bool HtmlDesignView::ExecCommand(const QString &command, const QString &value)
{
    if (!WaitForLoad() || !d->hasDocument)
        return false;
    // The clipboard commands are the browser's own: a script may not reach the clipboard.
    static const QHash<QString, QWebEnginePage::WebAction> actions = {
        {QStringLiteral("cut"), QWebEnginePage::Cut},
        {QStringLiteral("copy"), QWebEnginePage::Copy},
        {QStringLiteral("paste"), QWebEnginePage::Paste},
    };
    const auto action = actions.constFind(command.toLower());
    if (action != actions.constEnd()) {
        d->page->triggerAction(*action);
        if (*action != QWebEnginePage::Copy)
            Q_EMIT Edited();
        return true;
    }
    // Answers whether the browser took the command, and whether the document changed by it.
    const QString js = QStringLiteral("(function () { var root = document.documentElement;"
                                      " var before = root ? root.outerHTML : '';"
                                      " var ok = false;"
                                      " try { ok = document.execCommand(%1, false, %2); } catch (e) { ok = false; }"
                                      " return [ok, (root ? root.outerHTML : '') !== before]; })()")
                           .arg(JsString(command), value.isNull() ? QStringLiteral("null") : JsString(value));
    const QVariantList answer = RunScript(js).toList();
    if (answer.value(1).toBool())
        Q_EMIT Edited();
    return answer.value(0).toBool();
}

QString HtmlDesignView::QueryCommandValue(const QString &command)
{
    if (!WaitForLoad() || !d->hasDocument)
        return QString();
    const QString js = QStringLiteral("(function () { try { return String(document.queryCommandValue(%1)); }"
                                      " catch (e) { return ''; } })()")
                           .arg(JsString(command));
    return RunScript(js).toString();
}

bool HtmlDesignView::PasteHtml(const QString &html)
{
    return ExecCommand(QStringLiteral("insertHTML"), html);
}

QVariant HtmlDesignView::RunScript(const QString &js)
{
    if (!WaitForLoad())
        return QVariant();
    return RunScriptNow(js);
}

QVariant HtmlDesignView::RunScriptNow(const QString &js)
{
    struct Answer {
        bool done = false;
        QVariant value;
        QEventLoop loop;
    };
    auto answer = std::make_shared<Answer>();
    std::weak_ptr<Answer> weak = answer;
    d->page->runJavaScript(js, kWorld, [weak](const QVariant &value) {
        if (auto a = weak.lock()) {
            a->done = true;
            a->value = value;
            a->loop.quit();
        }
    });
    if (!answer->done) {
        QTimer::singleShot(kScriptTimeoutMs, &answer->loop, &QEventLoop::quit);
        answer->loop.exec();
    }
    return answer->value;
}

bool HtmlDesignView::PrintDocument(QPrinter *printer)
{
    if (!WaitForLoad() || !d->hasDocument || !printer)
        return false;
    QPointer<HtmlDesignView> self(this);
    QEventLoop loop;
    bool ok = false;
    connect(d->view, &QWebEngineView::printFinished, &loop, [&](bool success) {
        ok = success;
        loop.quit();
    });
    d->view->print(printer);
    loop.exec();
    return self && ok;
}

QString HtmlDesignView::FilePath() const
{
    return d->filePath;
}
