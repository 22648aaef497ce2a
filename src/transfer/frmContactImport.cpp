/*
 * Builds the import window: a fixed-width settings panel (field separator, source file, contact
 * source, buttons), a title strip and the import grid, plus a command bar with a menu, two pop-up
 * bands and a status band. Most button, grid and tool signals are routed through Guarded with
 * their procedure's name; Stop, Close, Help and the source radios are connected directly.
 * Form_Load resets the stop flags and buttons, loads the contact sources and shows the resting
 * status. SetWorking, mirrored in m_working, disables the grid, Browse, Start and the tools of the
 * three command bands, and ABContactImport_ToolClick ignores commands while it is set. An
 * application-wide event filter turns Esc pressed in this window into the duplicate-search stop
 * flag.
 */
#include "transfer/frmContactImport.h"

#include "platform/ErrorReport.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarBuild.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "transfer/SpreadGrid.h"
#include "transfer/SpreadModel.h"
#include "transfer/frmContactImportModify.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using namespace CommandBarBuild;

// Status caption shown when nothing runs; Form_Load sets it, and the duplicate searches restore
// the same text when they end.
const QString kResting = QStringLiteral("Importazione contatti");

// The status band's one tool: a label named "status" with an empty caption, which SetStatus and
// StatusText find by band and tool name.
CommandBarToolDef StatusTool()
{
    CommandBarToolDef def = Tool("status", "");
    def.kind = ToolKind::Label;
    return def;
}

} // namespace

frmContactImport::frmContactImport()
    : Form(QStringLiteral("frmContactImport"))
{
    setWindowTitle(QStringLiteral("Importazione Contatti"));
    buildLayout();
    buildCommandBar();
    // The window sees every key before its controls, for Esc during a search.
    qApp->installEventFilter(this);
}

frmContactImport::~frmContactImport()
{
    qApp->removeEventFilter(this);
}

frmContactImport *frmContactImport::Open()
{
    frmContactImport *window = Forms::get<frmContactImport>();
    // OR-ing adds the maximized flag and keeps any other state bits the window already has.
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    window->Show();
    return window;
}

void frmContactImport::buildLayout()
{
    auto *frame1 = new QWidget(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    ProgressBar1 = new QProgressBar(frame1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // setRange(0, 0) alone would make a busy indicator; the following setMaximum turns the range
    // into 0..100 with value 0. The duplicate searches later set the range to the grid's row
    // count.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setMaximum(100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    auto *frame2 = new QGroupBox(QStringLiteral("Separatore di campo"), frame1);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *frame2Layout = new QHBoxLayout(frame2);
    // The checked button's index picks the separator; index 0, tab, is the default.
    const char *types[] = {"Tabulazione", "Punto e virgola", "Virgola"};
    for (int i = 0; i < 3; ++i) {
        optFileType[i] = new QRadioButton(QString::fromUtf8(types[i]), frame2);
        optFileType[i]->setObjectName(QStringLiteral("optFileType(%1)").arg(i));
        frame2Layout->addWidget(optFileType[i]);
    }
    optFileType[0]->setChecked(true);

    auto *label1 = new QLabel(QStringLiteral("File origine:"), frame1);
    label1->setObjectName(QStringLiteral("Label1"));
    txtFileName = new QLineEdit(frame1);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    cmdBrowse = new QPushButton(QStringLiteral("Sfoglia..."), frame1);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));

    auto *frame3 = new QGroupBox(QStringLiteral("Fonte del contatto"), frame1);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto *frame3Layout = new QVBoxLayout(frame3);
    // Only slots 1 and 2 of optContactSource are created; slot 0 stays null, so any loop over the
    // array must use 1 and 2 only.
    optContactSource[1] = new QRadioButton(QStringLiteral("Nuova voce"), frame3);
    optContactSource[1]->setObjectName(QStringLiteral("optContactSource(1)"));
    // Checked by default, matching the initial blnNewContactSource = true. Both radios are
    // children of frame3, so Qt keeps them mutually exclusive.
    optContactSource[1]->setChecked(true);
    txtContactSource = new QLineEdit(frame3);
    txtContactSource->setObjectName(QStringLiteral("txtContactSource"));
    optContactSource[2] = new QRadioButton(QStringLiteral("Voce esistente"), frame3);
    optContactSource[2]->setObjectName(QStringLiteral("optContactSource(2)"));
    cboContactSource = new QComboBox(frame3);
    cboContactSource->setObjectName(QStringLiteral("cboContactSource"));
    frame3Layout->addWidget(optContactSource[1]);
    frame3Layout->addWidget(txtContactSource);
    frame3Layout->addWidget(optContactSource[2]);
    frame3Layout->addWidget(cboContactSource);

    cmdHelp = new QPushButton(frame1);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    cmdHelp->setToolTip(QStringLiteral("Help"));
    cmdStart = new QPushButton(QStringLiteral("Importa"), frame1);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStop = new QPushButton(QStringLiteral("Interrompi"), frame1);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), frame1);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *frame1Layout = new QVBoxLayout(frame1);
    frame1Layout->addWidget(ProgressBar1);
    frame1Layout->addWidget(frame2);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(label1);
    fileRow->addWidget(txtFileName, 1);
    fileRow->addWidget(cmdBrowse);
    frame1Layout->addLayout(fileRow);
    frame1Layout->addWidget(frame3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdStart);
    buttons->addWidget(cmdStop);
    buttons->addWidget(cmdClose);
    frame1Layout->addLayout(buttons);
    // Integer division gives a fixed width of 505 pixels.
    frame1->setFixedWidth(7575 / 15);

    lblFolderName = new QLabel(QStringLiteral(" Elenco contatti da importare"), this);
    lblFolderName->setObjectName(QStringLiteral("lblFolderName"));
    lblFolderName->setStyleSheet(QStringLiteral(
        "QLabel { color: white; background-color: #4a6c9b; font-family: Tahoma; font-size: 12pt; font-weight: bold; }"));

    fpSpread1 = new SpreadGrid(this);
    fpSpread1->setObjectName(QStringLiteral("fpSpread1"));

    auto *layout = new QVBoxLayout(this);
    // AlignLeft keeps the fixed-width panel at the left edge instead of centring it.
    layout->addWidget(frame1, 0, Qt::AlignLeft);
    layout->addWidget(lblFolderName);
    // Stretch 1 gives the grid all the spare height.
    layout->addWidget(fpSpread1, 1);

    connect(cmdBrowse, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdBrowse_Click"), [this] { cmdBrowse_Click(); }); });
    connect(cmdStart, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdStart_Click"), [this] { cmdStart_Click(); }); });
    // Stop is connected without Guarded, so a click reaches cmdStop_Click directly while a run is
    // pumping events.
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    // Slots 1 and 2 only, since slot 0 was never created.
    for (int i : {1, 2})
        connect(optContactSource[i], &QRadioButton::clicked, this, [this] { optContactSource_Click(); });
    connect(fpSpread1, &SpreadGrid::spreadClick, this, [this](int column, int row) {
        Guarded(QStringLiteral("fpSpread1_Click"), [&] { fpSpread1_Click(column, row); });
    });
    connect(fpSpread1, &SpreadGrid::spreadRightClick, this, [this](int column, int row) {
        Guarded(QStringLiteral("fpSpread1_RightClick"), [&] { fpSpread1_RightClick(column, row); });
    });
}

void frmContactImport::buildCommandBar()
{
    ABContactImport = new CommandBar(this);
    ABContactImport->setObjectName(QStringLiteral("ABContactImport"));
    // Several tool names occur in more than one band, such as miFieldDeleteCol in all three menus,
    // so a click is dispatched by the tool name alone, whichever band it came from. mnuMain's
    // single entry opens the mnuCheckDoubles drop-down.
    ABContactImport->build({
        Band("mnuMain", BandKind::MenuBar, "mnuMain", {Opens("mnuCheckDoubles", "Gestione duplicati")}),
        Band("mnuCheckDoubles", BandKind::DropDown, "Gestione duplicati",
             {Tool("miFieldCheckDoublesName", "Individua duplicati Cognome-Nome"),
              Tool("miFieldCheckDoublesEmail", "Individua duplicati email"), Tool("miFieldDeleteCol", "Elimina campo"),
              Tool("miFieldProperty", "Assegna campo destinazione"), Separator(), Tool("miFieldDeleteRow", "Elimina righe"),
              Tool("miColumnsOrderAsc", "Ordinamento crescente"), Tool("miColumnsOrderDesc", "Ordinamento decrescente")}),
        Band("mnuField", BandKind::PopUp, "mnuField",
             {Tool("miFieldCheckDoublesName", "Individua duplicati Cognome-Nome"),
              Tool("miFieldCheckDoublesEmail", "Individua duplicati email"), Separator(),
              Tool("miFieldModify", "Modifica contenuto campo"), Tool("miFieldDeleteCol", "Elimina campo"),
              Tool("miFieldDeleteRow", "Elimina righe selezionate"), Separator(),
              Tool("miFieldExportSelectedToXLS", "Esporta selezionati (Excel)...")}),
        Band("mnuColumns", BandKind::PopUp, "mnuColumns",
             {Tool("miFieldProperty", "Assegna campo destinazione"), Tool("miFieldDeleteCol", "Elimina campo"), Separator(),
              Tool("miFieldModify", "Modifica contenuto campo"),
              Tool("miFieldCheckDoublesName", "Individua duplicati Cognome-Nome"),
              Tool("miFieldCheckDoublesEmail", "Individua duplicati email"), Separator(),
              Tool("miColumnsOrderAsc", "Ordinamento crescente"), Tool("miColumnsOrderDesc", "Ordinamento decrescente")}),
        Band("sbStatusBar", BandKind::StatusBar, "sbStatusBar", {StatusTool()}),
    });
    // toolClick delivers the tool's name, which ABContactImport_ToolClick matches.
    connect(ABContactImport, &CommandBar::toolClick, this, [this](const QString &tool) {
        Guarded(QStringLiteral("ABContactImport_ToolClick"), [&] { ABContactImport_ToolClick(tool); });
    });
}

void frmContactImport::Form_Load()
{
    // Form_Unload sets blnImportStopped, so a reloaded window must clear it before a new run.
    blnImportStopped = false;
    blnDoublesSearchStopped = false;
    cmdStart->setEnabled(true);
    cmdClose->setEnabled(true);
    // Stop starts disabled, since nothing runs yet.
    cmdStop->setEnabled(false);
    LoadContactSource();
    SetStatus(kResting);
    // Relayout after the status caption has changed.
    ABContactImport->recalcLayout();
}

void frmContactImport::Form_Unload()
{
    // Sets the import stop flag on unload, so a run that is pumping events when the window closes
    // can see it.
    blnImportStopped = true;
}

bool frmContactImport::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on qApp and receives key presses for every object in the
    // application; only an Esc aimed at this window or one of its descendants sets the flag, so
    // Esc in another window leaves a search running.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && (widget == this || isAncestorOf(widget)))
            blnDoublesSearchStopped = true;
    }
    // The event is always passed on, so Esc still reaches its target.
    return Form::eventFilter(watched, event);
}

void frmContactImport::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // Guards against a resize before buildLayout has created the label; the label width is the
    // window width minus 24 (360 / 15), never below 0.
    if (lblFolderName)
        lblFolderName->setFixedWidth(qMax(0, width() - 360 / 15));
}

void frmContactImport::SetStatus(const QString &text)
{
    // The caption is set through the status band's "status" tool, and the band is refreshed so
    // that the new text shows while a search keeps the thread busy.
    ABContactImport->tool(QStringLiteral("sbStatusBar"), QStringLiteral("status"))->setCaption(text);
    ABContactImport->band(QStringLiteral("sbStatusBar"))->refresh();
}

QString frmContactImport::StatusText() const
{
    return ABContactImport->tool(QStringLiteral("sbStatusBar"), QStringLiteral("status"))->caption();
}

void frmContactImport::SetWorking(bool working)
{
    // ABContactImport_ToolClick and isWorking read this flag.
    m_working = working;
    fpSpread1->setEnabled(!working);
    cmdBrowse->setEnabled(!working);
    cmdStart->setEnabled(!working);
    // Only the three command bands are disabled; the status band stays live for progress text. A
    // tool listed in several bands is disabled in each of them.
    for (const char *band : {"mnuCheckDoubles", "mnuField", "mnuColumns"})
        for (CommandBarTool *tool : ABContactImport->band(QLatin1String(band))->tools())
            tool->setEnabled(!working);
}

void frmContactImport::cmdHelp_Click()
{
    // \r\n separates the steps into lines in the message box.
    MsgBox(QStringLiteral("1 - Indicare il tipo di separatore per il file contenente i contatti da importare\r\n"
                          "2 - Selezionare il file\r\n"
                          "3 - Indicare un nome per descrivere la 'Fonte del Contatto' a cui associare gli elementi da importare oppure selezionarne una esistente\r\n"
                          "4 - Impostare i campi destinazione\r\n"
                          "5 - Ricercare eventuali duplicati\r\n"
                          "6 - Eliminare le eventuali righe da escludere dall'importazione"),
           vbInformation, QString(), this);
}

void frmContactImport::optContactSource_Click()
{
    // Reads button 1 alone: because the two buttons are exclusive, unchecked means the
    // existing-entry button is chosen.
    blnNewContactSource = optContactSource[1]->isChecked();
}

void frmContactImport::ABContactImport_ToolClick(const QString &tool)
{
    // A command that slipped through while a run or a search works would change the rows
    // under it.
    if (m_working)
        return;
    // Plain dispatch by tool name; names that match no branch, such as the status label, do
    // nothing. miFieldModify opens its form modally.
    if (tool == QLatin1String("miFieldModify"))
        Forms::get<frmContactImportModify>()->ShowModal();
    else if (tool == QLatin1String("miFieldCheckDoublesEmail"))
        CheckDoublesEmail();
    else if (tool == QLatin1String("miFieldCheckDoublesName"))
        CheckDoublesName();
    else if (tool == QLatin1String("miFieldDeleteCol"))
        FieldDeleteCol();
    else if (tool == QLatin1String("miFieldDeleteRow"))
        FieldDeleteRow();
    else if (tool == QLatin1String("miFieldProperty"))
        FieldProperty();
    else if (tool == QLatin1String("miColumnsOrderAsc"))
        ColumnsOrderAsc();
    else if (tool == QLatin1String("miColumnsOrderDesc"))
        ColumnsOrderDesc();
    else if (tool == QLatin1String("miFieldExportSelectedToXLS"))
        ExportSelectedToXLS();
}
