#include "printing/frmContactPrintPreview.h"

#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/PagePreview.h"
#include "printing/ContactListPrint.h"
#include "printing/ContactListPrintDocument.h"
#include "printing/SpreadPrintEngine.h"
#include "printing/frmContactPrint.h"
#include "printing/frmContactPrintSetup.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QStyle>
#include <QToolBar>
#include <exception>

namespace {

// A failing step of a tool-bar command is passed over and the command goes on with the next.
template <class Step>
void IgnoringErrors(Step step)
{
    try {
        step();
    } catch (const std::exception &) {
    }
}

} // namespace

frmContactPrintPreview::frmContactPrintPreview()
    : Form(QStringLiteral("frmContactPrintPreview"))
{
    setWindowTitle(QStringLiteral("Contatti - Anteprima di stampa "));
    tbPreview = new QToolBar(this);
    tbPreview->setObjectName(QStringLiteral("tbPreview"));
    tbPreview->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The tool bar's pictures (imlToolbarIcons) by theme name, the style's own where the theme has none.
    const auto button = [this](const QString &caption, const QString &key, const char *icon, QStyle::StandardPixmap fallback) {
        QAction *action = tbPreview->addAction(IconTheme::Icon(icon, fallback, this), caption);
        action->setObjectName(key);
        connect(action, &QAction::triggered, this, [this, key] {
            Guarded(QStringLiteral("tbPreview_ButtonClick"), [this, key] { tbPreview_ButtonClick(key); });
        });
    };
    button(QStringLiteral("Stampa"), QStringLiteral("Print"), "document-print", QStyle::SP_DialogSaveButton);
    tbPreview->addSeparator();
    button(QStringLiteral("Impostazioni"), QStringLiteral("Setup"), "document-properties", QStyle::SP_FileDialogDetailedView);
    tbPreview->addSeparator();
    button(QStringLiteral("Precedente"), QStringLiteral("PageBack"), "go-previous", QStyle::SP_ArrowBack);
    button(QStringLiteral("Successiva"), QStringLiteral("PageNext"), "go-next", QStyle::SP_ArrowForward);

    fpSpreadPreview1 = new PagePreview(this);
    fpSpreadPreview1->setObjectName(QStringLiteral("fpSpreadPreview1"));
    connect(fpSpreadPreview1, &PagePreview::pageChanged, this, [this](int page) {
        // "Pagina corrente" of a print run started while the preview is open is the page shown.
        ContactListPrint::SetPreviewPage(page);
        Guarded(QStringLiteral("fpSpreadPreview1_PageChange"), [this] { UpdatePageCount(); });
    });
}

frmContactPrintPreview::~frmContactPrintPreview()
{
    // The page painter holds the engine: it goes first.
    fpSpreadPreview1->setDocument(0, QSizeF(), {});
}

void frmContactPrintPreview::Form_Load()
{
    setWindowState(Qt::WindowMaximized);
}

void frmContactPrintPreview::Form_Unload()
{
    ContactListPrint::SetPreviewPage(0);
}

bool frmContactPrintPreview::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Guarded(QStringLiteral("Form_Activate"), [this] { Form_Activate(); });
    return Form::event(event);
}

void frmContactPrintPreview::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Guarded(QStringLiteral("Form_Resize"), [this] { Form_Resize(); });
}

void frmContactPrintPreview::changeEvent(QEvent *event)
{
    Form::changeEvent(event);
    // A minimised window keeps its size in Qt; its client area is taken as empty.
    if (event->type() == QEvent::WindowStateChange)
        Guarded(QStringLiteral("Form_Resize"), [this] { Form_Resize(); });
}

void frmContactPrintPreview::Form_Activate()
{
    if (isUnloading())
        return;
    ApplyPageSetup();
    UpdatePageCount();
}

void frmContactPrintPreview::ApplyPageSetup()
{
    SpreadPrintSettings &settings = ContactListPrint::Settings();
    ContactListPrint::ApplyPageSetup(settings);
    // The list as it stands now (it may have been refreshed or its columns changed meanwhile).
    auto document = std::make_unique<ContactListPrintDocument>();
    auto engine = std::make_unique<SpreadPrintEngine>(document->Engine(settings));
    const SpreadPrintEngine *pages = engine.get();
    fpSpreadPreview1->setDocument(pages->pageCount(), pages->pageSizeMm(),
                                  [pages](QPainter &painter, int page) { pages->paintPage(painter, page); });
    m_engine = std::move(engine);
    m_document = std::move(document);
}

void frmContactPrintPreview::Form_Resize()
{
    const int clientWidth = isMinimized() ? 0 : width();
    const int clientHeight = isMinimized() ? 0 : height();
    const int toolbarHeight = tbPreview->sizeHint().height();
    tbPreview->setGeometry(0, 0, clientWidth, toolbarHeight);
    fpSpreadPreview1->setGeometry(0, toolbarHeight, clientWidth, std::max(0, clientHeight - toolbarHeight));
}

void frmContactPrintPreview::UpdatePageCount()
{
    setWindowTitle(QStringLiteral("Pagina %1 di %2").arg(fpSpreadPreview1->currentPage()).arg(fpSpreadPreview1->pageCount()));
}

int frmContactPrintPreview::CurrentPage() const
{
    return fpSpreadPreview1->currentPage();
}

void frmContactPrintPreview::tbPreview_ButtonClick(const QString &key)
{
    QPointer<frmContactPrintPreview> self(this);
    if (key == QLatin1String("Print")) {
        // Opened from the print dialog, the dialog is already open beneath this window.
        if (Forms::isLoaded(QStringLiteral("frmContactPrint")))
            return;
        IgnoringErrors([] { Forms::get<frmContactPrint>()->ShowModal(); });
        // Its "Stampa" closes this window too.
        if (self && !self->isUnloading())
            IgnoringErrors([this] { Form_Activate(); });
    } else if (key == QLatin1String("Setup")) {
        IgnoringErrors([] { Forms::get<frmContactPrintSetup>()->ShowModal(); });
        // The new page setup shows as soon as the dialog is gone, whether or not the window
        // system makes this window active again.
        if (self && !self->isUnloading())
            IgnoringErrors([this] { Form_Activate(); });
    } else if (key == QLatin1String("PageBack")) {
        const int page = fpSpreadPreview1->currentPage();
        if (page < 2)
            return;
        // The step may be more than one page: never before the first.
        fpSpreadPreview1->setCurrentPage(std::max(1, page - fpSpreadPreview1->pageStep()));
        UpdatePageCount();
    } else if (key == QLatin1String("PageNext")) {
        const int page = fpSpreadPreview1->currentPage();
        const int count = fpSpreadPreview1->pageCount();
        if (page >= count)
            return;
        fpSpreadPreview1->setCurrentPage(std::min(count, page + fpSpreadPreview1->pageStep()));
        UpdatePageCount();
    }
}
