/*
 * Builds the options dialog: a tab widget whose five pages are filled, in call order, by the build
 * methods, with OK and Chiudi buttons below it and a fixed window size that fits the largest page.
 * The build methods create the widgets and keep pointers to them in member fields, which Form_Load
 * later fills and cmdOK_Click reads back. Buttons for lookup lists, contact columns, products and
 * sellers open those editors modally as soon as they are clicked, apart from OK. Each time the
 * dialog is shown it is centred on the main window and tied to it.
 */
#include "app/frmOptions.h"

#include "app/OptionsLayout.h"
#include "app/frmMain.h"
#include "app/modQuorvanta.h"
#include "contacts/ui/frmContactColumns.h"
#include "contacts/ui/frmContactSource.h"
#include "contacts/ui/frmOptionsContactTitle.h"
#include "contacts/ui/frmOptionsExtraField.h"
#include "contacts/ui/frmOptionsProfession.h"
#include "platform/ui/Forms.h"
#include "sales/frmProduct.h"
#include "sales/frmSeller.h"
#include "shell/DialogPlacement.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace OptionsLayout;

namespace {
// Appends a new horizontal row to a group's vertical layout and returns it so the caller can fill
// it; the group layout takes the row as its child.
QHBoxLayout *row(QVBoxLayout *group)
{
    auto *r = new QHBoxLayout;
    group->addLayout(r);
    return r;
}
} // namespace

// The order of the build calls sets the tab indexes: Preferenze 0, Contatti 1, Posta elettronica
// 2, Vendite 3, Altro 4.
frmOptions::frmOptions()
    : Form(QStringLiteral("frmOptions"))
{
    setWindowTitle(QStringLiteral("Opzioni"));
    // Fixed border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("tabOptions"));
    // Without scroll buttons the tab bar has to show every label, so the size worked out below
    // leaves room for all five.
    m_tab->setUsesScrollButtons(false);
    buildPreferences();
    buildContacts();
    buildMail();
    buildSales();
    buildOther();

    auto *cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);
    auto *cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("Chiudi"), this);
    // Chiudi unloads without saving anything; OK goes through cmdOK_Click, which unloads only
    // after the values have been checked and saved.
    setCancelButton(cmdClose);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &Form::Unload);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tab);
    layout->addLayout(buttons);

    // A fixed border that fits every tab, so the window keeps its size when the tab changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Each page is made current from the last to the first. Activating the layout under
    // SetFixedSize resizes the window to that page's size hint, and the largest width and height
    // are kept. For example, pages of 500x300 and 420x380 give 500x380. The loop ends on index 0,
    // so the first page is the one selected.
    QSize fits;
    for (int i = m_tab->count() - 1; i >= 0; --i) {
        m_tab->setCurrentIndex(i);
        layout->activate();
        fits = fits.expandedTo(size());
    }
    // Putting the default constraint back stops the layout from resizing the window to each page's
    // hint when the tab changes; setFixedSize then holds the combined size.
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    setFixedSize(fits);
}

// The text box and the three check boxes are only filled by Form_Load and stored by OK. The column
// editor works on its own and is shown at once.
void frmOptions::buildPreferences()
{
    auto *page = new QWidget;
    QVBoxLayout *tab = newPage(page);

    QVBoxLayout *g = addGroup(tab, QStringLiteral("Archivio predefinito"), QStyle::SP_DriveHDIcon,
                              QStringLiteral("Attivo al successivo riavvio del programma"));
    QHBoxLayout *r = row(g);
    m_txtDefaultDb = lineEdit(QStringLiteral("txtDefaultDb"), page);
    r->addWidget(m_txtDefaultDb, 1);
    auto *cmdSelect = button(QStringLiteral("cmdSelect"), QStringLiteral("Seleziona..."), page);
    // cmdSelect_Click only puts the chosen path in the box; nothing is stored until OK.
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    r->addWidget(cmdSelect);

    g = addGroup(tab, QStringLiteral("Visualizzazione colonne contatti"), QStyle::SP_FileDialogDetailedView,
                 QStringLiteral("E' possibile selezionare  le colonne dei contatti da visualizzare"));
    auto *cmdContactColumns = button(QStringLiteral("cmdContactColumns"), QStringLiteral("Modifica..."), page);
    connect(cmdContactColumns, &QPushButton::clicked, this, [] { Forms::get<frmContactColumns>()->ShowModal(); });
    row(g)->addWidget(cmdContactColumns, 0, Qt::AlignLeft);

    g = addGroup(tab, QStringLiteral("Auto aggiornamento"), QStyle::SP_BrowserReload,
                 QStringLiteral("E' posssibile evitare l'aggiornamento automatico della lista contatti che si verifica ad ogni nuovo inserimento. Ciò consente, per grandi archivi, una maggiore velocità di utilizzo."));
    r = row(g);
    m_chkContactAutoRefresh = new QCheckBox(page);
    m_chkContactAutoRefresh->setObjectName(QStringLiteral("chkContactAutoRefresh"));
    // Top alignment keeps the check box level with the first line of the long label beside it.
    r->addWidget(m_chkContactAutoRefresh, 0, Qt::AlignTop);
    r->addWidget(label(QStringLiteral("Porre il segno di spunta nel caso in cui si voglia utilizzare l'auto aggiornamento."),
                       page, true), 1);

    g = addGroup(tab, QStringLiteral("Duplicati"), QStyle::SP_FileDialogContentsView,
                 QStringLiteral("E' possibile verificare ogni contatto prima dell'inserimento in archivio in modo da individuare eventuali  duplicazioni"));
    // These two boxes together stand for one stored value, gbytTestDoubles, which Form_Load splits
    // into them and OK rebuilds from them.
    m_chkTestDoublesEmail = new QCheckBox(QStringLiteral("Test Email"), page);
    m_chkTestDoublesEmail->setObjectName(QStringLiteral("chkTestDoublesEmail"));
    g->addWidget(m_chkTestDoublesEmail);
    m_chkTestDoublesName = new QCheckBox(
        QStringLiteral("Test Cognome e Nome (Il test ha effetto solo nel caso in cui entrambi i campi sono valorizzati)"), page);
    m_chkTestDoublesName->setObjectName(QStringLiteral("chkTestDoublesName"));
    g->addWidget(m_chkTestDoublesName);

    tab->addStretch(1);
    m_tab->addTab(page, QStringLiteral("Preferenze"));
}

// Each lookup-list editor gets its own group with a single button. The button is made by the
// editor lambda and wired afterwards by the opens lambda.
void frmOptions::buildContacts()
{
    auto *page = new QWidget;
    QVBoxLayout *tab = newPage(page);
    const auto editor = [&](const QString &heading, QStyle::StandardPixmap icon, const QString &explanation,
                            const QString &name, const QString &caption) {
        row(addGroup(tab, heading, icon, explanation))->addWidget(button(name, caption, page), 0, Qt::AlignLeft);
    };
    // The editors of the lookup lists open from here, each shown modally.
    editor(QStringLiteral("Fonte del Contatto"), QStyle::SP_DirLinkIcon,
           QStringLiteral("E' possibile editare la lista delle provenienze del contatto"),
           QStringLiteral("cmdContactSource"), QStringLiteral("Modifica Lista..."));
    editor(QStringLiteral("Titoli contatto"), QStyle::SP_FileDialogListView,
           QStringLiteral("E' possibile editare un elenco di titoli predefiniti da associare ai contatti"),
           QStringLiteral("cmdTitle"), QStringLiteral("Configura..."));
    editor(QStringLiteral("Professioni"), QStyle::SP_FileDialogInfoView,
           QStringLiteral("E' possibile editare la lista delle professioni associabili al contatto"),
           QStringLiteral("cmdProfession"), QStringLiteral("Modifica Lista..."));
    editor(QStringLiteral("Campi extra"), QStyle::SP_FileDialogDetailedView,
           QStringLiteral("E' possibile associare dei nomi personalizzati ad alcuni campi extra e definire il massimo numero di campi personali che si intende gestire"),
           QStringLiteral("cmdExtra"), QStringLiteral("Configura..."));
    // The button is looked up again by object name, so each name passed here must match the one
    // given to editor above. Using page as the connection context ties the connection's life to
    // the page.
    const auto opens = [page](const char *name, auto show) {
        connect(page->findChild<QPushButton *>(QLatin1String(name)), &QPushButton::clicked, page, show);
    };
    opens("cmdContactSource", [] { Forms::get<frmContactSource>()->ShowModal(); });
    opens("cmdTitle", [] { Forms::get<frmOptionsContactTitle>()->ShowModal(); });
    opens("cmdProfession", [] { Forms::get<frmOptionsProfession>()->ShowModal(); });
    opens("cmdExtra", [] { Forms::get<frmOptionsExtraField>()->ShowModal(); });
    tab->addStretch(1);
    m_tab->addTab(page, QStringLiteral("Contatti"));
}

// The same pattern as the contacts page: the buttons are found by name after creation, so the
// names in findChild must match the ones passed to button.
void frmOptions::buildSales()
{
    auto *page = new QWidget;
    QVBoxLayout *tab = newPage(page);
    row(addGroup(tab, QStringLiteral("Prodotti"), QStyle::SP_FileIcon,
                 QStringLiteral("Consente di editare la lista dei prodotti")))
        ->addWidget(button(QStringLiteral("cmdProduct"), QStringLiteral("Modifica Lista..."), page), 0, Qt::AlignLeft);
    row(addGroup(tab, QStringLiteral("Rivenditori"), QStyle::SP_DirHomeIcon,
                 QStringLiteral("E' possibile editare la lista dei rivenditori")))
        ->addWidget(button(QStringLiteral("cmdSeller"), QStringLiteral("Modifica Lista..."), page), 0, Qt::AlignLeft);
    connect(page->findChild<QPushButton *>(QStringLiteral("cmdProduct")), &QPushButton::clicked, page,
            [] { Forms::get<frmProduct>()->ShowModal(); });
    connect(page->findChild<QPushButton *>(QStringLiteral("cmdSeller")), &QPushButton::clicked, page,
            [] { Forms::get<frmSeller>()->ShowModal(); });
    tab->addStretch(1);
    m_tab->addTab(page, QStringLiteral("Vendite"));
}

// The modem fields and the style choice are only loaded and stored through Form_Load and
// cmdOK_Click.
void frmOptions::buildOther()
{
    auto *page = new QWidget;
    QVBoxLayout *tab = newPage(page);

    QVBoxLayout *g = addGroup(tab, QStringLiteral("Combinatore telefonico"), QStyle::SP_ComputerIcon);
    auto *form = new QFormLayout;
    m_txtComModemPort = lineEdit(QStringLiteral("txtComModemPort"), page);
    m_txtComModemPrefix = lineEdit(QStringLiteral("txtComModemPrefix"), page);
    form->addRow(QStringLiteral("Porta seriale a cui è connesso il modem:"), m_txtComModemPort);
    form->addRow(QStringLiteral("Prefisso per accedere alla linea esterna:"), m_txtComModemPrefix);
    g->addLayout(form);

    g = addGroup(tab, QStringLiteral("Stile"), QStyle::SP_DesktopIcon,
                 QStringLiteral("E' possibile scegliere tra due differenti stili per  menu e bottoni:"));
    m_optStileNormale = new QRadioButton(QStringLiteral("Normale"), page);
    m_optStileNormale->setObjectName(QStringLiteral("optStileNormale"));
    // Both radio buttons have the same parent page, so Qt's auto-exclusive radio buttons let only
    // one be checked. Form_Load checks one of them from gblnXPLook, and OK stores whether XP is
    // checked.
    m_optStileXP = new QRadioButton(QStringLiteral("XP"), page);
    m_optStileXP->setObjectName(QStringLiteral("optStileXP"));
    QHBoxLayout *r = row(g);
    r->addWidget(m_optStileNormale);
    r->addWidget(m_optStileXP);
    r->addStretch(1);

    tab->addStretch(1);
    m_tab->addTab(page, QStringLiteral("Altro"));
}

void frmOptions::showEvent(QShowEvent *event)
{
    // Centring runs on every show, so the dialog reopens over the main window even if that window
    // has moved since the last time.
    DialogPlacement::CentreOn(this, gfrmMain);
    DialogPlacement::TieToMainWindow(this);
    Form::showEvent(event);
}
