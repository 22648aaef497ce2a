/*
 * Builds the contact filter window. The constructor lays out the top area, six tabs and the bottom
 * buttons, and wires the buttons, the Enter key of ten boxes and the five sale rows to their
 * handlers. It then fixes the window's size. Form_Load fills the lookup lists and the task tree,
 * disables every sale row and only then shows the stored criteria, which select entries in those
 * lists. showEvent centres the window on its first showing only; the other handlers enable
 * controls or show help text.
 */
#include "contacts/filter/frmFilter.h"

#include "common/ui/modCommonWindows.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/TaskFolderTree.h"
#include "platform/ErrorReport.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

frmFilter::frmFilter()
    : Form(QStringLiteral("frmFilter"))
{
    setWindowTitle(QStringLiteral("Filtro contatti"));
    // Fixed border, no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildGeneral(), QStringLiteral("Generale"));
    SSTab1->addTab(buildInterests(), QStringLiteral("Interessi"));
    SSTab1->addTab(buildTasks(), QStringLiteral("Attività"));
    SSTab1->addTab(buildLastModified(), QStringLiteral("Data  aggiornamento"));
    SSTab1->addTab(buildExtraFields(), QStringLiteral("Altri campi"));
    SSTab1->addTab(buildSales(), QStringLiteral("Vendite"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildTop());
    layout->addWidget(SSTab1, 1);
    layout->addWidget(buildBottom());

    // Esc closes the window from whichever control has the focus; Enter is no default button
    // here, since only ten of the boxes apply the filter with it.
    setCancelButton(cmdClose);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdHelp, &QToolButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(picHelpProvince, &QToolButton::clicked, this, [this] { picHelpProvince_Click(); });
    connect(cmdAddRegion, &QPushButton::clicked, this, [this] { cmdAddRegion_Click(); });
    // Enter in any of these ten boxes runs the same command as the "Filtra" button.
    for (QLineEdit *box : {company.text, lastName.text, firstName.text, zipCode.text, city.text, province.text, note.text,
                           txtEmailAddress, txtCodeFrom, txtCodeTo})
        connect(box, &QLineEdit::returnPressed, this, [this] { cmdOK_Click(); });
    // Rows are numbered 1 to 5 in the handlers and stored at n - 1. n is captured by value, so
    // each lambda keeps its own row.
    for (int n = 1; n <= 5; ++n) {
        connect(sale[n - 1].cboProduct, &QComboBox::currentIndexChanged, this, [this, n] { cboProduct_Click(n); });
        connect(sale[n - 1].chkSale, &QCheckBox::toggled, this, [this, n] { chkSale_Click(n); });
    }
    // Wired once every control exists, since the rules join controls from several tabs.
    WireEnablingRules();

    // The size hint is grown to at least 9270 by 6240 twips and then fixed, so the window can be
    // neither resized nor made smaller than that.
    setFixedSize(sizeHint().expandedTo(QSize(TwipsToPixels(9270), TwipsToPixels(6240))));
}

void frmFilter::Form_Load()
{
    try {
        modCommon::SetTopMostWindow(this, true);
        SSTab1->setCurrentIndex(0);
        LoadComboContactSource();
        LoadComboProfession();
        // Read once for the product list and the sale rows; a later fill reads afresh.
        const auto forget = qScopeGuard([this] { m_productsAtLoad.reset(); });
        LoadProducts();
        m_taskTree->LoadTreeViewTask();
        // Only a stored 0, 1 or 2 selects a button; any other value leaves the buttons as they
        // are.
        const int done = ViewFilter().TasksDoneFilter;
        if (done >= 0 && done <= 2)
            optTasks[done]->setChecked(true);
        LoadExtraFieldLabels();
        ViewRegions();
        // Each row starts disabled. LoadFilterValues ticks the rows that hold a stored product,
        // and chkSale_Click then enables them again.
        for (int n = 1; n <= 5; ++n) {
            LoadComboProduct(n);
            sale[n - 1].cboProduct->setEnabled(false);
            sale[n - 1].cboProductVersion->setEnabled(false);
            sale[n - 1].chkSaleNot->setEnabled(false);
        }
        // Comes last because it selects entries in the combos, lists and rows filled above.
        LoadFilterValues();
    } catch (...) {
        // A failure is reported, and the window keeps whatever was loaded up to that point.
        ReportError(QStringLiteral("Form_Load"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmFilter::showEvent(QShowEvent *event)
{
    // Centred on the main window when it first opens; later the user's placing stands.
    if (!m_placed) {
        m_placed = true;
        DialogPlacement::CentreOnMainWindow(this);
    }
    // Tied to the main window at every showing, not only the first.
    DialogPlacement::TieToMainWindow(this);
    Form::showEvent(event);
}

// Also when code chooses the product: the versions always belong to the product shown.
void frmFilter::cboProduct_Click(int row)
{
    LoadComboVersion(row);
}

void frmFilter::cmdClose_Click()
{
    Unload();
}

void frmFilter::chkSale_Click(int row)
{
    // row is 1-based, as connected in the constructor.
    const SaleRow &r = sale[row - 1];
    // The product, version and "NO" controls follow the row's tick together.
    const bool on = r.chkSale->isChecked();
    r.cboProduct->setEnabled(on);
    r.cboProductVersion->setEnabled(on);
    r.chkSaleNot->setEnabled(on);
}

void frmFilter::cmdHelp_Click()
{
    try {
        // Every piece, the last included, is followed by CR LF; the empty pieces make blank lines.
        const QString crlf = QStringLiteral("\r\n");
        const QStringList pieces = {
            QStringLiteral(" - UTILIZZO FILTRI - "),
            QString(),
            QStringLiteral("Campi 'Ragione sociale', 'Nome' , 'Cognome' , 'E-mail' :  "),
            QStringLiteral("E' possibile indicare un insieme di caratteri da ricercare all'inizio della parola. "),
            QStringLiteral("E' inoltre possibile filtrare tali campi ricercando le parole che iniziano con una certa lettera. "),
            QStringLiteral("Ad esempio se si vogliono ricercare tutti i cognomi che iniziano con la lettera 'A' è sufficiente indicare nell'apposito campo la combinazione [a]. "),
            QStringLiteral("Se si vogliono ricercare tutti i cognomi che iniziano per 'A' oppure per 'D' utilizzare la combinazione [ad]"),
            QStringLiteral("Se si vogliono ricercare tutti i cognomi che iniziano per 'A', 'B', 'C' oppure per 'D' utilizzare la combinazione [a-d]"),
            QString(),
            QStringLiteral("Campo 'Note': "),
            QStringLiteral("è possibile indicare un insieme di caratteri che verrano ricercati in qualsiasi posizione "),
            QString(),
            QStringLiteral("Il Check 'NO' esclude dal filtro gli elementi corrispondenti alla chiave selezionata."),
        };
        QString text;
        for (const QString &piece : pieces)
            text += piece + crlf;
        MsgBox(text, vbInformation, QStringLiteral("Utilizzo filtri"));
    } catch (...) {
        // A failure here shows its own critical box instead of going through ReportError.
        MsgBox(QStringLiteral("Errore visualizzazione Help: ") + CurrentErrorDescription(std::current_exception()), vbCritical);
    }
}

void frmFilter::picHelpProvince_Click()
{
    MsgBox(QStringLiteral("FILTRO PROVINCIA:\r\nInserire una o più sigle di provincia.\r\n"
                          "Nel caso di sigle multiple separarle con il carattere virgola."),
           vbInformation);
}
