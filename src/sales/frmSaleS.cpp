// The sales window's controls, its load, its tabs and its layout.
#include "sales/frmSaleS.h"

#include "common/ui/ListViewEvents.h"
#include "common/ui/ListViewItems.h"
#include "common/modCommon.h"
#include "platform/ErrorReport.h"
#include "platform/ui/HelpFiles.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"
#include "sales/chart/SaleChart.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same widget, so a control can be created, named and stored
// in one expression; the header's style sheet selects its band by this name.
template <class W>
W *Named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Builds a read-only filter list. With AdjustToMinimumContentsLengthWithIcon and a minimum of 12
// characters, the list's width comes from that minimum rather than from its longest entry, so a
// long product or reseller name does not widen the filter row.
QComboBox *DropDownList(QWidget *parent, const char *name)
{
    auto *combo = Named(new QComboBox(parent), name);
    combo->setEditable(false);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    return combo;
}

} // namespace

frmSaleS::frmSaleS()
    : Form(QStringLiteral("frmSaleS"))
{
    setWindowTitle(QStringLiteral("Vendite"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(TwipsToPixels(20), TwipsToPixels(20), TwipsToPixels(20), TwipsToPixels(20));
    layout->setSpacing(0);
    BuildHeader();
    layout->addWidget(imgFolderName);

    // The filter row holds four caption-and-list pairs. Each list gets stretch 1, so the four
    // lists share the row's spare width equally.
    picTop = Named(new QWidget(this), "picTop");
    auto *filters = new QHBoxLayout(picTop);
    filters->setContentsMargins(TwipsToPixels(60), TwipsToPixels(60), TwipsToPixels(60), TwipsToPixels(60));
    // Takes the member pointer by reference so that each call stores its new list straight into
    // the field named by the caller.
    const auto addFilter = [&](const char *caption, QComboBox *&combo, const char *name) {
        filters->addWidget(new QLabel(QString::fromUtf8(caption), picTop));
        combo = DropDownList(picTop, name);
        filters->addWidget(combo, 1);
    };
    addFilter("Prodotto:", cboProduct, "cboProduct");
    addFilter("Versione:", cboProductVersion, "cboProductVersion");
    addFilter("Tipologia:", cboSaleType, "cboSaleType");
    addFilter("Rivenditore:", cboSeller, "cboSeller");
    layout->addWidget(picTop);
    // An empty strip 60 twips high that only spaces the filter row from the tabs.
    hSplitter = Named(new QWidget(this), "hSplitter");
    hSplitter->setFixedHeight(TwipsToPixels(60));
    layout->addWidget(hSplitter);

    TabStrip1 = Named(new QTabBar(this), "TabStrip1");
    TabStrip1->addTab(QStringLiteral("Elenco vendite"));
    TabStrip1->addTab(QStringLiteral("Statistiche vendite annue"));
    TabStrip1->setExpanding(false);
    layout->addWidget(TabStrip1);
    auto *pages = new QWidget(this);
    auto *pagesLayout = new QVBoxLayout(pages);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    BuildListPage();
    BuildStatisticsPage();
    // Both pages are first created with the form as parent, then moved into one vertical
    // container. TabStrip1_Click shows only one of them at a time, so the visible page takes the
    // container's whole height.
    picContainer1->setParent(pages);
    picContainer2->setParent(pages);
    pagesLayout->addWidget(picContainer1);
    pagesLayout->addWidget(picContainer2);
    layout->addWidget(pages, 1);

    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    // The user's choice only: code that fills or selects the list does not refill the versions.
    connect(cboProduct, &QComboBox::activated, this, [this] { cboProduct_Click(); });
}

// A coloured band 340 twips high. Its title stretches, and the icon is pinned at the right with a
// 240-twip margin.
void frmSaleS::BuildHeader()
{
    imgFolderName = Named(new QLabel(this), "imgFolderName");
    imgFolderName->setStyleSheet(QStringLiteral(
        "#imgFolderName { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4a6fa5, stop:1 #8fb0d8); }"));
    imgFolderName->setFixedHeight(TwipsToPixels(340));
    auto *band = new QHBoxLayout(imgFolderName);
    band->setContentsMargins(0, 0, TwipsToPixels(240), 0);
    lblFolderName = Named(new QLabel(QStringLiteral(" Gestione Vendite"), imgFolderName), "lblFolderName");
    QFont title(QStringLiteral("Tahoma"));
    title.setPointSize(12);
    title.setBold(true);
    lblFolderName->setFont(title);
    lblFolderName->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    band->addWidget(lblFolderName, 1);
    picFolder = Named(new QLabel(imgFolderName), "picFolder");
    picFolder->setFixedSize(TwipsToPixels(255), TwipsToPixels(255));
    // A square icon 255 twips wide from the theme, with SP_DirIcon passed as the style icon for
    // the lookup.
    picFolder->setPixmap(IconTheme::Icon("x-office-spreadsheet", QStyle::SP_DirIcon, this)
                             .pixmap(TwipsToPixels(255), TwipsToPixels(255)));
    band->addWidget(picFolder);
}

void frmSaleS::BuildListPage()
{
    picContainer1 = Named(new QWidget(this), "picContainer1");
    auto *page = new QHBoxLayout(picContainer1);
    page->setContentsMargins(TwipsToPixels(60), TwipsToPixels(60), TwipsToPixels(80), TwipsToPixels(20));
    auto *left = new QVBoxLayout;
    mvwSales = Named(new QCalendarWidget(picContainer1), "mvwSales");
    // The week numbers of the list follow one rule of their own; the calendar shows none.
    mvwSales->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    mvwSales->setFirstDayOfWeek(Qt::Monday);
    left->addWidget(mvwSales);
    left->addWidget(new QLabel(QStringLiteral("Visualizza:"), picContainer1));
    cboDate = DropDownList(picContainer1, "cboDate");
    left->addWidget(cboDate);
    cmdSearch = Named(new QPushButton(QStringLiteral("Cerca"), picContainer1), "cmdSearch");
    left->addWidget(cmdSearch);
    left->addStretch(1);
    page->addLayout(left);
    auto *right = new QVBoxLayout;
    lblVendite = Named(new QLabel(QStringLiteral("Elenco Vendite"), picContainer1), "lblVendite");
    lblVendite->setStyleSheet(QStringLiteral("background: white;"));
    // A minimum width of 1 lets a long period title be cut instead of widening the page.
    lblVendite->setMinimumWidth(1);
    right->addWidget(lblVendite);
    lvwItem = Named(new QTreeWidget(picContainer1), "lvwItem");
    ShownStartDelegate::Install(lvwItem);
    lvwItem->setRootIsDecorated(false);
    lvwItem->setAllColumnsShowFocus(true);
    lvwItem->setUniformRowHeights(true);
    // Extended selection lets DeleteSale collect several selected rows in one pass.
    lvwItem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Keeps the last column from stretching, so the widths that MakeLvwColumns sets stay as given.
    lvwItem->header()->setStretchLastSection(false);
    right->addWidget(lvwItem, 1);
    page->addLayout(right, 1);

    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    // Clicking a day only moves the calendar's selection: the list follows at the next fill.
    m_events = new ListViewEvents(lvwItem);
    connect(m_events, &ListViewEvents::mouseUp, this,
            [this](Qt::MouseButton button, const QModelIndex &item) { lvwItem_MouseUp(button, lvwItem->itemFromIndex(item)); });
    // A double click on a row opens that row through ModifySale, which reads the current item. A
    // double click on empty space, which gives an invalid index, starts a new sale instead.
    connect(m_events, &ListViewEvents::doubleClicked, this, [this](const QModelIndex &item) {
        if (item.isValid())
            ModifySale();
        else
            NewSale();
    });
    connect(m_events, &ListViewEvents::enterPressed, this, [this] { lvwItem_KeyDown(Qt::Key_Return); });
    connect(m_events, &ListViewEvents::deletePressed, this, [this] { lvwItem_KeyDown(Qt::Key_Delete); });
}

void frmSaleS::BuildStatisticsPage()
{
    picContainer2 = Named(new QWidget(this), "picContainer2");
    auto *page = new QGridLayout(picContainer2);
    page->setContentsMargins(TwipsToPixels(60), TwipsToPixels(60), TwipsToPixels(80), TwipsToPixels(20));

    auto *controls = new QVBoxLayout;
    auto *years = new QHBoxLayout;
    years->addWidget(new QLabel(QStringLiteral("Anni:"), picContainer2));
    // The number of years for the statistics starts at 3.
    txtYears = Named(new QLineEdit(QStringLiteral("3"), picContainer2), "txtYears");
    txtYears->setMaximumWidth(TwipsToPixels(800));
    years->addWidget(txtYears);
    years->addStretch(1);
    controls->addLayout(years);
    auto *fraTipologia = Named(new QGroupBox(QStringLiteral("Tipologia"), picContainer2), "fraTipologia");
    auto *frame = new QVBoxLayout(fraTipologia);
    optTipologia1 = Named(new QRadioButton(QStringLiteral("Conteggio"), fraTipologia), "optTipologia1");
    optTipologia2 = Named(new QRadioButton(QStringLiteral("Importo"), fraTipologia), "optTipologia2");
    // Count ("Conteggio") is the default kind of statistic; amount ("Importo") is the other
    // choice.
    optTipologia1->setChecked(true);
    frame->addWidget(optTipologia1);
    frame->addWidget(optTipologia2);
    cmdStatistics = Named(new QPushButton(QStringLiteral("Calcola"), fraTipologia), "cmdStatistics");
    frame->addWidget(cmdStatistics);
    auto *types = new QHBoxLayout;
    cmdChartLine = Named(new QPushButton(QStringLiteral("Linee"), fraTipologia), "cmdChartLine");
    cmdChart2D = Named(new QPushButton(QStringLiteral("2D"), fraTipologia), "cmdChart2D");
    cmdChart3D = Named(new QPushButton(QStringLiteral("3D"), fraTipologia), "cmdChart3D");
    types->addWidget(cmdChartLine);
    types->addWidget(cmdChart2D);
    types->addWidget(cmdChart3D);
    frame->addLayout(types);
    controls->addWidget(fraTipologia);
    // The style hint asks for a fixed-pitch fallback when the named font is missing, so the totals
    // and details keep a monospaced face either way.
    QFont fixed(QStringLiteral("Lucida Console"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(8.25);
    lblTotaleAnnuo = Named(new QLabel(QStringLiteral("---------"), picContainer2), "lblTotaleAnnuo");
    lblTotaleAnnuo->setFont(fixed);
    lblTotaleGenerale = Named(new QLabel(QStringLiteral("---------"), picContainer2), "lblTotaleGenerale");
    lblTotaleGenerale->setFont(fixed);
    controls->addWidget(lblTotaleAnnuo);
    controls->addWidget(lblTotaleGenerale);
    controls->addStretch(1);
    // The controls take column 0 across both rows. The title spans columns 1–2 in row 0, with the
    // chart and the details beside each other in row 1. Column stretch 3:1 gives the chart three
    // quarters of the spare width.
    page->addLayout(controls, 0, 0, 2, 1);

    lblStatistiche = Named(new QLabel(QStringLiteral("Statistiche vendite"), picContainer2), "lblStatistiche");
    lblStatistiche->setStyleSheet(QStringLiteral("background: white;"));
    lblStatistiche->setTextFormat(Qt::PlainText);   // names the chosen product, type and reseller
    lblStatistiche->setMinimumWidth(1);
    page->addWidget(lblStatistiche, 0, 1, 1, 2);
    MSChart1 = Named(new SaleChart(picContainer2), "MSChart1");
    page->addWidget(MSChart1, 1, 1);
    txtDetails = Named(new QPlainTextEdit(picContainer2), "txtDetails");
    WrapLongRunsAnywhere(txtDetails);
    txtDetails->setFont(fixed);
    txtDetails->setReadOnly(true);
    txtDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Caps the details panel at 4000 twips, so any further width goes to the chart.
    txtDetails->setMaximumWidth(TwipsToPixels(4000));
    page->addWidget(txtDetails, 1, 2);
    page->setColumnStretch(1, 3);
    page->setColumnStretch(2, 1);
    page->setRowStretch(1, 1);

    connect(cmdStatistics, &QPushButton::clicked, this, [this] { cmdStatistics_Click(); });
    connect(cmdChartLine, &QPushButton::clicked, this, [this] { cmdChartLine_Click(); });
    connect(cmdChart2D, &QPushButton::clicked, this, [this] { cmdChart2D_Click(); });
    connect(cmdChart3D, &QPushButton::clicked, this, [this] { cmdChart3D_Click(); });
}

void frmSaleS::Form_Load()
{
    // Inside the MDI frame the child opens maximised, with only a title bar and no other frame
    // buttons.
    if (QMdiSubWindow *sub = mdiSubWindow()) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setWindowState(Qt::WindowMaximized);
    }
    // Resetting to 0 makes the next call differ from the first tab's index 1, so TabStrip1_Click
    // really applies the page visibility instead of returning early.
    m_tabIndex = 0;
    TabStrip1_Click();
    LoadComboProduct();
    LoadComboSaleType();
    LoadComboSeller();
    cboDate->clear();
    // The position of each entry is stored as its data, from 0 for the selected day to 4 for all.
    // MakeLvwContents hands that number to SalePeriod::For together with the calendar's date.
    const char *periods[] = {"Giorno selezionato", "Settimana corrente", "Mese corrente", "Anno corrente", "Tutto"};
    for (int i = 0; i < 5; ++i)
        cboDate->addItem(QString::fromLatin1(periods[i]), i);
    mvwSales->setSelectedDate(QDate::currentDate());
    cboDate->setCurrentIndex(0);
    // Runs after the three filter lists are filled and "Tutti"/"Tutte" is current in each. The
    // version list is still empty (index -1), so the first fill applies no filter at all.
    RebuildSalesList();
}

void frmSaleS::TabStrip1_Click()
{
    Guarded(QStringLiteral("Tabstrip1_Click"), [this] {
        // The tab bar counts from 0; the page numbers here count from 1. The second tab (index 1)
        // therefore shows picContainer2.
        const int index = TabStrip1->currentIndex() + 1;
        if (index == m_tabIndex)
            return;
        picContainer1->setVisible(index == 1);
        picContainer2->setVisible(index == 2);
        m_tabIndex = index;
    });
}

void frmSaleS::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // In the MDI frame the size to police is the sub-window's, not this widget's.
    QWidget *shown = mdiSubWindow() ? static_cast<QWidget *>(mdiSubWindow()) : this;
    if (shown->isMinimized())
        return;
    // Too narrow: 3000 twips wide; too low: 6000 twips high. A maximised window has the frame's size.
    const int minWidth = TwipsToPixels(3000);
    // The width is raised to at least 3000 twips. A height under 5000 twips is set to 6000. For
    // example, a window 2500 twips wide and 4000 high becomes 3000 by 6000, while 3500 by 5500 is
    // left as it is.
    if (!shown->isMaximized() && (shown->width() < minWidth || shown->height() < TwipsToPixels(5000))) {
        shown->resize(qMax(shown->width(), minWidth),
                      shown->height() < TwipsToPixels(5000) ? TwipsToPixels(6000) : shown->height());
    }
    // The columns follow the list's new width; the rows stay.
    MakeLvwColumns();
}

// Rebuilds the six headers and sizes each column as a share of the viewport's current width.
void frmSaleS::MakeLvwColumns()
{
    const int width = lvwItem->viewport()->width();
    lvwItem->setColumnCount(6);
    lvwItem->setHeaderLabels({QStringLiteral("Prodotto"), QStringLiteral("Versione"), QStringLiteral("Data"),
                              QStringLiteral("Cliente"), QStringLiteral("Tipologia"), QStringLiteral("Prezzo")});
    // The shares add up to 95%. For a viewport 1000 pixels wide, the columns get 350, 100, 100,
    // 200, 100 and 100 pixels, and 50 pixels stay free.
    const int shares[] = {35, 10, 10, 20, 10, 10};
    for (int c = 0; c < 6; ++c) {
        lvwItem->setColumnWidth(c, width * shares[c] / 100);
        // The header carries each column's sort tag: Price ("NUMBER") sorts as a number, the other
        // columns as text.
        lvwItem->headerItem()->setData(c, SortTagRole, c == 5 ? QStringLiteral("NUMBER") : QStringLiteral("STRING"));
    }
    lvwItem->headerItem()->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
}

void frmSaleS::Help()
{
    try {
        // Opens the guided-tour help at context 9. Any exception is caught and reported in a
        // message box with its description, so a missing help file does not escape the menu
        // handler.
        ShowHelp(QStringLiteral("QVGuidedTour.chm"), 9);
    } catch (...) {
        MsgBox(QStringLiteral("Errore nella visualizzazione del file di Help: ") + CurrentErrorDescription(std::current_exception()),
               vbCritical);
    }
}
