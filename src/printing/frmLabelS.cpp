// The label-sheet window's controls, its load, its layout, the options and the sample label.
#include "printing/frmLabelS.h"

#include "platform/ErrorReport.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiHelpers.h"
#include "printing/LabelSheetDocument.h"
#include "printing/LabelSheetEdit.h"
#include "printing/LabelSheetState.h"
#include "printing/NumberBox.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

namespace {

// Sets the object name and the geometry and hands back the same widget with its own type, so it
// wraps a new expression.
template <class W>
W *Named(W *widget, const char *name, const QRect &place)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

QLabel *Caption(const char *text, QWidget *parent, const QRect &place)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(place);
    return label;
}

// A label that shows a theme icon, falling back to the standard pixmap, drawn at the size of its
// place.
QLabel *Icon(QWidget *parent, const char *theme, QStyle::StandardPixmap fallback, const QRect &place)
{
    auto *icon = new QLabel(parent);
    icon->setGeometry(place);
    icon->setPixmap(IconTheme::Icon(theme, fallback, parent)
                        .pixmap(place.size()));
    return icon;
}

// A flat, auto-raised tool button with a theme icon and a tooltip.
QToolButton *PictureButton(QWidget *parent, const char *name, const char *theme, const char *tip, const QRect &place)
{
    auto *button = Named(new QToolButton(parent), name, place);
    button->setIcon(IconTheme::Icon(theme));
    button->setToolTip(QString::fromUtf8(tip));
    button->setAutoRaise(true);
    return button;
}

} // namespace

// Order matters. ShowSheets needs both m_sheets and TerObj, so the sheets document is made after
// BuildControls and shown last.
frmLabelS::frmLabelS()
    : Form(QStringLiteral("frmLabelS"))
{
    setWindowTitle(QStringLiteral("Etichette"));
    resize(TwipsToPixels(9900), TwipsToPixels(7875));
    BuildHeader();
    BuildControls();
    m_sheets = std::make_unique<LabelSheetDocument>(this);
    ShowSheets();
}

frmLabelS::~frmLabelS() = default;

void frmLabelS::BuildHeader()
{
    // The gradient label and the title label share one rectangle. The gradient is created first,
    // so the title, with a transparent background, lies over it.
    imgFolderName = Named(new QLabel(this), "imgFolderName", TwipsRect(0, 0, 9860, 375));
    imgFolderName->setStyleSheet(QStringLiteral(
        "#imgFolderName { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4a6fa5, stop:1 #8fb0d8); }"));
    // Form_Resize sets the same text again on every resize.
    lblFolderName = Named(new QLabel(QStringLiteral(" Etichette"), this), "lblFolderName", TwipsRect(0, 0, 9860, 375));
    QFont title(QStringLiteral("Tahoma"));
    title.setPointSize(12);
    title.setBold(true);
    lblFolderName->setFont(title);
    lblFolderName->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Form_Resize moves this icon to the right end of the band.
    picFolder = Named(new QLabel(this), "picFolder", TwipsRect(9380, 40, 255, 255));
    picFolder->setPixmap(IconTheme::Icon("x-office-spreadsheet", QStyle::SP_DirIcon, this)
                             .pixmap(TwipsToPixels(255), TwipsToPixels(255)));
    Icon(this, "x-office-address-book", QStyle::SP_FileDialogInfoView, TwipsRect(120, 480, 480, 480));
    const QString hint = QStringLiteral(
        "E' possibile creare differenti tipi di etichette. Selezionare il tipo appropriato dall'elenco proposto.");
    lblMailingLabel2 = Named(new QLabel(hint, this), "lblMailingLabel2", TwipsRect(720, 540, 8800, 420));
    lblMailingLabel2->setWordWrap(true);
}

void frmLabelS::BuildControls()
{
    // Type, its description and the margins.
    fraTipo = Named(new QGroupBox(QStringLiteral("Tipo"), this), "fraTipo", TwipsRect(120, 1080, 1695, 1695));
    lstLabelType = Named(new QListWidget(fraTipo), "lstLabelType", TwipsRect(120, 240, 1455, 960));
    ShownStartDelegate::Install(lstLabelType);
    cmdTypeNew = PictureButton(fraTipo, "cmdTypeNew", "document-new", "Nuova etichetta", TwipsRect(120, 1260, 375, 375));
    cmdTypeModify =
        PictureButton(fraTipo, "cmdTypeModify", "document-properties", "Modifica etichetta", TwipsRect(600, 1260, 375, 375));
    cmdTypeDelete = PictureButton(fraTipo, "cmdTypeDelete", "edit-delete", "Elimina etichetta", TwipsRect(1080, 1260, 375, 375));
    auto *fraInfo = Named(new QGroupBox(QStringLiteral("Informazioni etichetta"), this), "fraInformazioni",
                          TwipsRect(1920, 1080, 4095, 1215));
    lblMailingLabelInfo = Named(new QLabel(fraInfo), "lblMailingLabelInfo", TwipsRect(120, 240, 3855, 855));
    lblMailingLabelInfo->setAutoFillBackground(true);
    lblMailingLabelInfo->setBackgroundRole(QPalette::Base);
    lblMailingLabelInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so the description shows as stored, with no markup interpreted.
    lblMailingLabelInfo->setTextFormat(Qt::PlainText);   // the stored description of the sheet type
    lblMailingLabelInfo->setWordWrap(true);
    auto *fraMargini = Named(new QGroupBox(QStringLiteral("Margini"), this), "fraMargini", TwipsRect(6360, 1080, 2535, 1695));
    // Captions are as wide as their texts need in the font in use; what follows them moves over.
    const int gap = TwipsToPixels(80);
    // Each row is a caption plus a box that starts disabled and shows "0". FitRowToText fits each
    // pair on its own.
    const auto marginBox = [fraMargini, gap](const char *caption, const char *name, int top) {
        QLabel *label = Caption(caption, fraMargini, TwipsRect(120, top, 1000, 285));
        auto *box = Named(new QLineEdit(QStringLiteral("0"), fraMargini), name, TwipsRect(1200, top, 1215, 285));
        box->setEnabled(false);
        FitRowToText({label, box}, gap);
        return box;
    };
    txtSx = marginBox("Sinistro:", "txtSx", 300);
    txtDx = marginBox("Destro:", "txtDx", 645);
    txtTop = marginBox("Superiore:", "txtTop", 990);
    txtBottom = marginBox("Inferiore:", "txtBottom", 1335);
    // The four boxes in one column, inside their frame.
    const int boxLeft = std::max({txtSx->x(), txtDx->x(), txtTop->x(), txtBottom->x()});
    for (QLineEdit *box : {txtSx, txtDx, txtTop, txtBottom})
        box->move(boxLeft, box->y());
    // Called after the move, so it works from the boxes' final places.
    GrowToHold(fraMargini, TwipsToPixels(120));

    QLabel *fontCaption = Caption("Carattere:", this, TwipsRect(1920, 2400, 900, 285));
    // SetFont reads this box, which starts at "10".
    txtFontSize = Named(new QLineEdit(QStringLiteral("10"), this), "txtFontSize", TwipsRect(2880, 2380, 615, 285));
    FitRowToText({fontCaption, txtFontSize}, gap);

    // Options and the sample label.
    auto *fraDettaglio = Named(new QGroupBox(QStringLiteral("Dettaglio etichette"), this), "fraDettaglio",
                               TwipsRect(120, 2880, 8895, 1935));
    Icon(fraDettaglio, "document-page-setup", QStyle::SP_FileDialogDetailedView, TwipsRect(120, 300, 480, 480));
    // Checkboxes in one column at 720 twips, rows 360 twips apart.
    const auto option = [fraDettaglio](const char *caption, const char *name, int top) {
        return Named(new QCheckBox(QString::fromUtf8(caption), fraDettaglio), name, TwipsRect(720, top, 4200, 285));
    };
    chkMailingLabelUCaseForce = option("ETICHETTE IN MAIUSCOLO", "chkMailingLabelUCaseForce", 300);
    chkMailingLabelBorder = option("Stampa bordo etichette", "chkMailingLabelBorder", 660);
    chkMailingLabelTitle = option("Includi Titolo del contatto", "chkMailingLabelTitle", 1020);
    chkMailingLabelCompany = option("Includi Ragione Sociale", "chkMailingLabelCompany", 1380);
    // A framed sample label. The sample texts are its children and translucent, so its Base
    // background shows through them.
    picEtichetta = Named(new QLabel(fraDettaglio), "picEtichetta", TwipsRect(5160, 240, 3495, 1575));
    picEtichetta->setAutoFillBackground(true);
    picEtichetta->setBackgroundRole(QPalette::Base);
    picEtichetta->setFrameShape(QFrame::Box);
    const auto sample = [this](const char *text, const char *name, const char *tip, int left, int top, int width) {
        auto *label = Named(new QLabel(QString::fromUtf8(text), picEtichetta), name, TwipsRect(left, top, width, 240));
        label->setToolTip(QString::fromUtf8(tip));
        label->setAttribute(Qt::WA_TranslucentBackground);
        return label;
    };
    // Last and first name share the row at 600 twips. Postal code, city and province share the row
    // at 1080.
    lblTitle = sample("sig.", "lblTitle", "Campo Titolo", 120, 120, 3000);
    LblCompany = sample("ragione sociale", "LblCompany", "Ragione Sociale", 120, 360, 3000);
    lblLastName = sample("rossi", "lblLastName", "Cognome", 120, 600, 900);
    lblFirstName = sample("mario", "lblFirstName", "Nome", 1080, 600, 2000);
    lblAddress = sample("via roma, 1", "lblAddress", "Indirizzo", 120, 840, 3000);
    lblZipCode = sample("00100", "lblZipCode", "CAP", 120, 1080, 600);
    lblCity = sample("roma", "lblCity", "Città", 720, 1080, 2200);
    lblProvince = sample("rm", "lblProvince", "Provincia", 3000, 1080, 420);

    // Scope, start cell and commands.
    QLabel *scopeCaption = Caption("Includi elementi:", this, TwipsRect(120, 4980, 1300, 285));
    // Index 0 is unused, so indexes 1 to 3 match the names optSelection(1) to (3). optSelection[0]
    // stays null, and SetRunning lists only 1 to 3.
    const char *scopes[] = {nullptr, "Selezionati", "Dal filtro", "Tutti"};
    const int scopeLefts[] = {0, 1440, 2640, 3720};
    for (int i = 1; i <= 3; ++i) {
        const QByteArray name = "optSelection(" + QByteArray::number(i) + ')';
        optSelection[i] = Named(new QRadioButton(QString::fromUtf8(scopes[i]), this), name.constData(),
                                TwipsRect(scopeLefts[i], 4950, 1080, 285));
    }
    // "Selezionati" is the scope at start.
    optSelection[1]->setChecked(true);
    QLabel *startCaption = Caption("Inizia da:", this, TwipsRect(4800, 4980, 800, 285));
    QLabel *rowCaption = Caption("Riga:", this, TwipsRect(5640, 4830, 700, 285));
    txtStartRow = Named(new QLineEdit(QStringLiteral("1"), this), "txtStartRow", TwipsRect(6360, 4830, 495, 285));
    QLabel *colCaption = Caption("Colonna:", this, TwipsRect(5640, 5160, 700, 285));
    txtStartCol = Named(new QLineEdit(QStringLiteral("1"), this), "txtStartCol", TwipsRect(6360, 5160, 495, 285));
    cmdMerge = Named(new QPushButton(QStringLiteral("Prepara"), this), "cmdMerge", TwipsRect(7080, 4920, 1215, 375));
    cmdPreview = Named(new QPushButton(QStringLiteral("Anteprima/Stampa"), this), "cmdPreview",
                       TwipsRect(8400, 4920, 1455, 375));
    // "Riga:" over "Colonna:", each box beside its caption: the two captions as wide as the wider.
    WidenToText({rowCaption, colCaption});
    rowCaption->resize(std::max(rowCaption->width(), colCaption->width()), rowCaption->height());
    FitRowToText({scopeCaption, optSelection[1], optSelection[2], optSelection[3], startCaption, rowCaption, txtStartRow,
                  cmdMerge, cmdPreview},
                 gap);
    // Only the "Riga:" row took part in the fitting. "Colonna:" and its box copy that caption's x
    // and width and that box's x, so they stand in a column under it.
    colCaption->setGeometry(rowCaption->x(), colCaption->y(), rowCaption->width(), colCaption->height());
    txtStartCol->move(txtStartRow->x(), txtStartCol->y());

    // The editor starts at 5520 twips down. Form_Resize stretches it to the window's width and
    // remaining height.
    TerObj = Named(new LabelSheetEdit(this), "TerObj", TwipsRect(0, 5520, 9900, 2355));
    TerObj->setAcceptRichText(true);
    // The sheets are as wide as an A4 page, whatever the window's width.
    TerObj->setLineWrapMode(QTextEdit::FixedPixelWidth);
    WrapLongRunsAnywhere(TerObj);
    TerObj->setLineWrapColumnOrWidth(TwipsToPixels(LabelSheetLayout::kPageWidthTwips));

    // Only the font size and the left and right margins react to typing here.
    connect(txtFontSize, &QLineEdit::textChanged, this, [this] { txtFontSize_Change(); });
    connect(txtSx, &QLineEdit::textChanged, this, [this] { txtSx_Change(); });
    connect(txtDx, &QLineEdit::textChanged, this, [this] { txtDx_Change(); });
    // A type is chosen by selecting it: a click chooses the item it lands on, also the one chosen
    // already (the sheet is laid out again), and the keys choose the item they select. The list
    // also makes its first row current, unselected, when it gets the focus: that chooses nothing.
    connect(lstLabelType, &QListWidget::itemSelectionChanged, this, [this] {
        const QListWidgetItem *item = lstLabelType->currentItem();
        // m_fillingList keeps a refill of the list from choosing anything. The selected test skips
        // the row the list makes current on focus.
        if (!m_fillingList && item && item->isSelected())
            lstLabelType_Click();
    });
    lstLabelType->viewport()->installEventFilter(this);
    // Chosen row 2 clicked again leaves the selection unchanged, so only this handler fires, and 2
    // == m_rowAtPress chooses it again. A click on row 3 is chosen by the selection handler, and 3
    // != 2 here, so it is not chosen twice.
    connect(lstLabelType, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (lstLabelType->row(item) == m_rowAtPress)
            lstLabelType_Click();
    });
    connect(cmdTypeNew, &QToolButton::clicked, this, [this] { cmdTypeNew_Click(); });
    connect(cmdTypeModify, &QToolButton::clicked, this, [this] { cmdTypeModify_Click(); });
    connect(cmdTypeDelete, &QToolButton::clicked, this, [this] { cmdTypeDelete_Click(); });
    // Toggled: a change made by code runs the handler as the user's click does.
    connect(chkMailingLabelBorder, &QCheckBox::toggled, this, [this] { chkMailingLabelBorder_Click(); });
    connect(chkMailingLabelTitle, &QCheckBox::toggled, this, [this] { chkMailingLabelTitle_Click(); });
    connect(chkMailingLabelCompany, &QCheckBox::toggled, this, [this] { chkMailingLabelCompany_Click(); });
    connect(chkMailingLabelUCaseForce, &QCheckBox::toggled, this, [this] { chkMailingLabelUCaseForce_Click(); });
    connect(cmdMerge, &QPushButton::clicked, this, [this] { cmdMerge_Click(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
}

bool frmLabelS::eventFilter(QObject *watched, QEvent *event)
{
    // The press is recorded before the list handles it, so the current item is still the one
    // chosen before the click. -1 means no row was selected.
    if (watched == lstLabelType->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QListWidgetItem *chosen = lstLabelType->currentItem();
        m_rowAtPress = chosen && chosen->isSelected() ? lstLabelType->currentRow() : -1;
    }
    // The event is not consumed here, so the list still gets the press.
    return Form::eventFilter(watched, event);
}

void frmLabelS::Form_Load()
{
    // A section view that fills the main window, without control box.
    if (QMdiSubWindow *sub = mdiSubWindow()) {
        // A maximised subwindow with a title but no minimise, maximise or close buttons.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setWindowState(Qt::WindowMaximized);
    }
    Guarded(QStringLiteral("Form_Load"), [this] {
        LabelSheetState &state = LabelSheetState::Get();
        SetFont();
        ImpostaMargini();
        // The page count is reset to 1 on every load.
        state.lngPageCount = 1;
        LoadListLabelType();
        // Each box's handler also takes the others' states into the flags: set the boxes from
        // the flags as they were, or upper case would clear the title and company flags.
        const LabelSheetState kept = state;
        // Example: kept has upper case, company and title all true. Checking upper case runs
        // ShowLabelsStatus, which copies the still-unchecked title and company boxes (false) into
        // state. The next two lines read kept, not state, so the true values come back.
        chkMailingLabelUCaseForce->setChecked(kept.blnLabelUpperCase);
        chkMailingLabelCompany->setChecked(kept.blnLabelCompany);
        chkMailingLabelTitle->setChecked(kept.blnLabelTitle);
        // The border box is not set from the state. The flag takes the box's current state
        // instead.
        state.blnLabelBorder = chkMailingLabelBorder->isChecked();
        // Run once more, because setChecked runs no handler when a box already had that value.
        ShowLabelsStatus();
        // Without a main shell the progress bar is not touched. Otherwise it is attached to the
        // status bar's progress tool, hidden, and reset to 0.
        if (MainShell()) {
            MainShell()->ActiveBar21()->tool(QStringLiteral("sbStatusBar"), QStringLiteral("sbProgress"))
                ->attach(MainShell()->ProgressMain());
            MainShell()->ProgressMain()->setVisible(false);
            MainShell()->ProgressMain()->setValue(0);
        }
    });
}

void frmLabelS::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmLabelS::Form_Resize()
{
    // Each step on its own: a failing one is skipped.
    lblFolderName->setText(QStringLiteral(" Etichette"));
    // The title band spans the window less 40 twips, never below 0.
    const int width = std::max(0, this->width() - TwipsToPixels(40));
    lblFolderName->resize(width, lblFolderName->height());
    imgFolderName->resize(width, imgFolderName->height());
    // The icon sits 240 twips in from the band's right end and 40 twips below its top.
    picFolder->move(lblFolderName->width() - picFolder->width() - TwipsToPixels(240), lblFolderName->y() + TwipsToPixels(40));
    // The editor keeps its x and y, takes the full width, and runs to the bottom edge, clamped at
    // 0 height.
    TerObj->setGeometry(TerObj->x(), TerObj->y(), this->width(), std::max(0, this->height() - TerObj->y()));
}

void frmLabelS::SetFont()
{
    Guarded(QStringLiteral("SetFont"), [this] {
        const qint32 size = NumberBox::ToLong(NumberBox::Reading(txtFontSize->text()));
        // A size below 1 is no font size: the size before it stays.
        if (size < 1)
            return;
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(size);
        // Kept in m_textFormat so ShowDocument can give the same format to any document it swaps
        // in.
        m_textFormat.setFont(font);
        TerObj->setCurrentCharFormat(m_textFormat);
    });
}

void frmLabelS::txtFontSize_Change()
{
    SetFont();
}

void frmLabelS::ShowLabelsStatus()
{
    Guarded(QStringLiteral("ShowLabelsStatus"), [this] {
        LabelSheetState &state = LabelSheetState::Get();
        // The title and company samples show, and their flags follow, the boxes. The other samples
        // always show.
        lblTitle->setVisible(chkMailingLabelTitle->isChecked());
        state.blnLabelTitle = chkMailingLabelTitle->isChecked();
        LblCompany->setVisible(chkMailingLabelCompany->isChecked());
        state.blnLabelCompany = chkMailingLabelCompany->isChecked();
        // The case is applied to each sample's current text, for example "mario" to "MARIO" and
        // back. It is read from the flag, not the box, and the postal code is left out.
        for (QLabel *label : {lblTitle, LblCompany, lblFirstName, lblLastName, lblAddress, lblCity, lblProvince})
            label->setText(state.blnLabelUpperCase ? label->text().toUpper() : label->text().toLower());
    });
}

void frmLabelS::chkMailingLabelBorder_Click()
{
    // Only the flag changes. The sample label has no border to update.
    LabelSheetState::Get().blnLabelBorder = chkMailingLabelBorder->isChecked();
}

void frmLabelS::chkMailingLabelTitle_Click()
{
    LabelSheetState::Get().blnLabelTitle = chkMailingLabelTitle->isChecked();
    ShowLabelsStatus();
}

void frmLabelS::chkMailingLabelCompany_Click()
{
    LabelSheetState::Get().blnLabelCompany = chkMailingLabelCompany->isChecked();
    ShowLabelsStatus();
}

void frmLabelS::chkMailingLabelUCaseForce_Click()
{
    // The flag is set first because ShowLabelsStatus reads the case from it.
    LabelSheetState::Get().blnLabelUpperCase = chkMailingLabelUCaseForce->isChecked();
    ShowLabelsStatus();
}

void frmLabelS::ShowSheets()
{
    // The rows are fitted before undo is turned on and the document is shown.
    m_sheets->FitRows();
    m_sheets->document()->setUndoRedoEnabled(true);
    ShowDocument(m_sheets->document());
}

void frmLabelS::ShowEmptySheet()
{
    // Sheets still shown would go on being laid out in idle time, while the run lets events run,
    // though the run is about to replace them.
    ShowDocument(new QTextDocument(this));
}

void frmLabelS::ShowDocument(QTextDocument *document)
{
    QTextDocument *shown = TerObj->document();
    // Showing the document already shown changes nothing.
    if (shown == document)
        return;
    // The editor deletes its own first document; the sheets' documents are ours. One that is no
    // longer shown goes at once, and its layout with it.
    const bool ours = shown && shown->parent() == this;
    TerObj->setDocument(document);
    // Reapplied so that typing into the new document uses the labels' font.
    TerObj->setCurrentCharFormat(m_textFormat);
    // Deleted only after setDocument, once the editor no longer shows it.
    if (ours)
        delete shown;
    if (document == m_sheets->document()) {
        // After the sheets have fitted their rows to the edit (connected before this).
        connect(document, &QTextDocument::contentsChanged, this, [this] { ShowFit(); });
        // Called at once so the status matches the sheets as shown, not only after their next
        // change.
        ShowFit();
    }
}

void frmLabelS::ShowFit()
{
    // When the count is unchanged nothing is sent, for example while typing that keeps 3 labels
    // cut. Without a main shell m_cutShown is left as it was.
    const qint64 cut = m_sheets->CutLabels();
    if (cut == m_cutShown || !MainShell())
        return;
    m_cutShown = cut;
    // A status text, not a box: it stands while the sheets are as they are, and goes as soon as
    // they fit, also while the user types into a label.
    const QString labels = cut == 1 ? QStringLiteral("1 etichetta") : QString::number(cut) + QStringLiteral(" etichette");
    MainShell()->SetSectionStatusText(
        this, cut == 0 ? QString()
                       : QStringLiteral("Attenzione: il testo non entra nell'etichetta (%1): le righe in eccesso non "
                                        "saranno stampate.")
                             .arg(labels));
}

void frmLabelS::SetRunning(bool running)
{
    m_running = running;
    // The same list is re-enabled by SetRunning(false). The four margin boxes are not in it, so
    // they keep their own enabled state.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdMerge, cmdPreview, lstLabelType, cmdTypeNew, cmdTypeModify,
                                                        cmdTypeDelete, chkMailingLabelUCaseForce, chkMailingLabelBorder,
                                                        chkMailingLabelTitle, chkMailingLabelCompany, optSelection[1],
                                                        optSelection[2], optSelection[3], txtStartRow, txtStartCol,
                                                        txtFontSize})
        w->setEnabled(!running);
    // What is typed into the sheets shown during a run would be lost with them.
    TerObj->setReadOnly(running);
}
