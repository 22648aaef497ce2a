// The task card's controls, built in code and named as the window's design names them.
#include "tasks/frmTask.h"

#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"
#include "tasks/TaskDatePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <limits>

namespace {

// Sets the object name and returns the same pointer with its own type, so a widget is created,
// named and stored in one expression. Lookups by name, such as the description tool bar's Button,
// depend on these names.
template <class W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Draws a sunken horizontal rule between the header's sections.
QFrame *Divider(QWidget *parent, const QString &name)
{
    auto *line = named(new QFrame(parent), name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The pictures of the description's tool bar, by theme name.
QIcon imlToolbarIcons(const char *themeName)
{
    return IconTheme::Icon(themeName);
}

} // namespace

// Stacks the card from top to bottom: header, description panel, splitter bar, contacts, then the
// button row. The description and contacts each get stretch 1 and share the spare height until the
// splitter fixes the description's height.
void frmTask::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);
    // The card keeps its own minimum size (resizeEvent), smaller than what its rows ask for.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(buildHeader());
    layout->addWidget(buildDescription(), 1);
    hSplitter = named(new QFrame(this), QStringLiteral("hSplitter"));
    hSplitter->setFixedHeight(7);
    hSplitter->setFrameShape(QFrame::NoFrame);
    hSplitter->setCursor(Qt::SizeVerCursor);
    // The bar has no frame and shows only through its filled background. Without autofill, the
    // Dark and Button roles that hSplitter_Event switches between would not paint.
    hSplitter->setAutoFillBackground(true);
    // Routes the bar's mouse events through the card's event filter.
    hSplitter->installEventFilter(this);
    layout->addWidget(hSplitter);
    layout->addWidget(buildContacts(), 1);
    layout->addWidget(buildButtons());
    buildCommandBar();
}

QWidget *frmTask::buildHeader()
{
    auto *header = new QWidget(this);
    auto *grid = new QVBoxLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(named(new QLabel(QStringLiteral("Oggetto:"), header), QStringLiteral("lblName")));
    txtName = named(new QLineEdit(header), QStringLiteral("txtName"));
    // Any length: a stored name longer than Qt's default limit would be cut on the next save.
    txtName->setMaxLength(std::numeric_limits<int>::max());
    nameRow->addWidget(txtName, 1);
    grid->addLayout(nameRow);
    grid->addWidget(Divider(header, QStringLiteral("Separator(1)")));

    auto *frames = new QHBoxLayout;
    auto *actual = named(new QGroupBox(QStringLiteral("Tempistica"), header), QStringLiteral("fraDates"));
    auto *actualGrid = new QGridLayout(actual);
    // TaskDatePicker takes its object name as an argument instead of through named.
    dtpStartDate = new TaskDatePicker(QStringLiteral("dtpStartDate"), actual);
    dtpEndDate = new TaskDatePicker(QStringLiteral("dtpEndDate"), actual);
    actualGrid->addWidget(new QLabel(QStringLiteral("Inizio:"), actual), 0, 0);
    actualGrid->addWidget(dtpStartDate, 0, 1);
    actualGrid->addWidget(new QLabel(QStringLiteral("Fine:"), actual), 1, 0);
    actualGrid->addWidget(dtpEndDate, 1, 1);
    auto *planned = named(new QGroupBox(QStringLiteral("Stime"), header), QStringLiteral("fraEstimated"));
    auto *plannedGrid = new QGridLayout(planned);
    dtpEstimatedStartDate = new TaskDatePicker(QStringLiteral("dtpEstimatedStartDate"), planned);
    dtpEstimatedEndDate = new TaskDatePicker(QStringLiteral("dtpEstimatedEndDate"), planned);
    plannedGrid->addWidget(new QLabel(QStringLiteral("Inizio previsto:"), planned), 0, 0);
    plannedGrid->addWidget(dtpEstimatedStartDate, 0, 1);
    plannedGrid->addWidget(new QLabel(QStringLiteral("Fine prevista:"), planned), 1, 0);
    plannedGrid->addWidget(dtpEstimatedEndDate, 1, 1);
    auto *codes = new QGridLayout;
    cboState = named(new QComboBox(header), QStringLiteral("cboState"));
    cboPriority = named(new QComboBox(header), QStringLiteral("cboPriority"));
    codes->addWidget(new QLabel(QStringLiteral("Stato:"), header), 0, 0);
    codes->addWidget(cboState, 0, 1);
    codes->addWidget(new QLabel(QStringLiteral("Priorità:"), header), 1, 0);
    codes->addWidget(cboPriority, 1, 1);
    frames->addWidget(actual);
    frames->addWidget(planned);
    frames->addLayout(codes);
    grid->addLayout(frames);

    auto *progress = new QHBoxLayout;
    progress->addWidget(named(new QLabel(QStringLiteral("% completamento:"), header), QStringLiteral("lblPercent")));
    // Starts at 0 and accepts at most three characters, enough for 100. The card's event filter
    // also sees this field's events.
    txtPercentComplete = named(new QLineEdit(QStringLiteral("0"), header), QStringLiteral("txtPercentComplete"));
    txtPercentComplete->setMaxLength(3);
    txtPercentComplete->setFixedWidth(48);
    txtPercentComplete->installEventFilter(this);
    progress->addWidget(txtPercentComplete);
    auto *arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    // Two arrow buttons, 18 by 12 pixels each, are stacked with no spacing to form the
    // percentage's up and down control.
    UpDownPercentUp = named(new QToolButton(header), QStringLiteral("UpDownPercent.up"));
    UpDownPercentUp->setArrowType(Qt::UpArrow);
    UpDownPercentDown = named(new QToolButton(header), QStringLiteral("UpDownPercent.down"));
    UpDownPercentDown->setArrowType(Qt::DownArrow);
    for (QToolButton *arrow : {UpDownPercentUp, UpDownPercentDown})
        arrow->setFixedSize(18, 12);
    arrows->addWidget(UpDownPercentUp);
    arrows->addWidget(UpDownPercentDown);
    progress->addLayout(arrows);
    progress->addSpacing(12);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(0);
    Shape1 = named(new QFrame(header), QStringLiteral("Shape1"));
    Shape2 = named(new QFrame(header), QStringLiteral("Shape2"));
    // The two shapes sit side by side with no gap, 255 / 15 = 17 pixels high, and show only
    // through their filled backgrounds.
    for (QFrame *shape : {Shape1, Shape2}) {
        shape->setAutoFillBackground(true);
        shape->setFixedHeight(255 / 15);
        bar->addWidget(shape);
    }
    progress->addLayout(bar);
    progress->addStretch(1);
    chkAlarm = named(new QCheckBox(QStringLiteral("Promemoria:"), header), QStringLiteral("chkAlarm"));
    dtpAlarmDay = named(new QDateEdit(header), QStringLiteral("dtpAlarmDay"));
    dtpAlarmDay->setCalendarPopup(true);
    dtpAlarmHour = named(new QTimeEdit(QTime(0, 0), header), QStringLiteral("dtpAlarmHour"));
    // Shows hours without a leading zero and minutes with one, joined by a dot, as in 9.05.
    dtpAlarmHour->setDisplayFormat(QStringLiteral("H.mm"));
    progress->addWidget(chkAlarm);
    progress->addWidget(dtpAlarmDay);
    progress->addWidget(dtpAlarmHour);
    grid->addLayout(progress);
    grid->addWidget(Divider(header, QStringLiteral("Separator(2)")));
    return header;
}

QWidget *frmTask::buildDescription()
{
    // This panel holds the tool bar and the editor. It is kept as m_descriptionPanel because
    // setDescriptionBottom fixes its height and placeSplitter reads its position.
    auto *panel = named(new QWidget(this), QStringLiteral("picDescription"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    tbToolBarNote = named(new QToolBar(panel), QStringLiteral("tbToolBarNote"));
    buildDescriptionToolBar(tbToolBarNote);
    rtfDescription = named(new QTextEdit(panel), QStringLiteral("rtfDescription"));
    WrapLongRunsAnywhere(rtfDescription);
    // Rich text is accepted, so drops and the editor's own paste keep formatting; the tool bar's
    // Paste still inserts plain text.
    rtfDescription->setAcceptRichText(true);
    column->addWidget(tbToolBarNote);
    column->addWidget(rtfDescription, 1);
    m_descriptionPanel = panel;
    return panel;
}

void frmTask::buildDescriptionToolBar(QToolBar *bar)
{
    cmbFontName = named(new QComboBox(bar), QStringLiteral("cmbFontName"));
    // Both boxes are editable so a name or size can be typed. fillFontLists fills them, and
    // rtfDescription_SelChange writes their text.
    cmbFontName->setEditable(true);
    cmbFontName->setToolTip(QStringLiteral("Tipo carattere"));
    cmbFontName->setMinimumContentsLength(14);
    cmbFontSize = named(new QComboBox(bar), QStringLiteral("cmbFontSize"));
    cmbFontSize->setEditable(true);
    cmbFontSize->setToolTip(QStringLiteral("Dimensioni carattere"));
    bar->addWidget(cmbFontName);
    bar->addWidget(cmbFontSize);
    struct Button { const char *key; const char *tip; const char *icon; bool checkable; };
    // The bar shows the buttons in this order. Key is the name the code uses, tip is the caption
    // the user reads, and icon is a theme name. Checkable marks the three styles, the three
    // alignments and Bullets.
    static const Button buttons[] = {
        {"Color", "Colore carattere", "format-text-color", false},
        {"Open", "Apri file", "document-open", false},
        {"Cut", "Taglia", "edit-cut", false},
        {"Copy", "Copia", "edit-copy", false},
        {"Paste", "Incolla", "edit-paste", false},
        {"Bold", "Grassetto", "format-text-bold", true},
        {"Italic", "Corsivo", "format-text-italic", true},
        {"Underline", "Sottolineato", "format-text-underline", true},
        {"Align Left", "Allinea a sinistra", "format-justify-left", true},
        {"Center", "Centra", "format-justify-center", true},
        {"Align Right", "Allinea a destra", "format-justify-right", true},
        {"Bullets", "Elenco puntato", "view-list-bullet", true},
        {"Outdent", "Riduci rientro", "format-indent-less", false},
        {"Indent", "Aumenta rientro", "format-indent-more", false},
        {"Print", "Stampa", "document-print", false},
    };
    for (const Button &b : buttons) {
        const QString key = QString::fromLatin1(b.key);
        // The key names the button to the code; the user reads the tip, also where the bar is
        // too narrow and lists the button in its overflow menu.
        QAction *action = bar->addAction(imlToolbarIcons(b.icon), QString::fromUtf8(b.tip));
        // The description editor's Button looks up this object name. The key passed to
        // tbToolBarNote_ButtonClick is compared with literal strings there, so renaming a key
        // means changing both places.
        action->setObjectName(QStringLiteral("tbToolBarNote.") + key);
        action->setToolTip(QString::fromUtf8(b.tip));
        action->setCheckable(b.checkable);
        // A click sets the pressed state from the selection, never by itself.
        connect(action, &QAction::triggered, this, [this, key] { tbToolBarNote_ButtonClick(key); });
    }
}

QWidget *frmTask::buildContacts()
{
    picContacts = named(new QWidget(this), QStringLiteral("picContacts"));
    auto *column = new QVBoxLayout(picContacts);
    column->setContentsMargins(0, 0, 0, 0);
    lblContacts = named(new QLabel(QStringLiteral(" Contatti associati all'attività:"), picContacts),
                        QStringLiteral("lblContacts"));
    lvwItem = named(new QTreeWidget(picContacts), QStringLiteral("lvwItem"));
    ShownStartDelegate::Install(lvwItem);
    lvwItem->setRootIsDecorated(false);
    // The splitter may leave the list as little as a row or two.
    lvwItem->setMinimumHeight(TwipsToPixels(600));
    // Allows several contacts to be selected at once.
    lvwItem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // PreventContextMenu stops a right click from opening a menu here and keeps the request from
    // being passed on to the card.
    lvwItem->setContextMenuPolicy(Qt::PreventContextMenu);
    // Filters both the viewport, which receives the list's mouse events, and the list itself,
    // which receives its key and focus events.
    lvwItem->viewport()->installEventFilter(this);
    lvwItem->installEventFilter(this);
    column->addWidget(lblContacts);
    column->addWidget(lvwItem, 1);
    return picContacts;
}

QWidget *frmTask::buildButtons()
{
    auto *bottom = new QWidget(this);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    picContactCode = named(new QWidget(bottom), QStringLiteral("picContactCode"));
    auto *code = new QHBoxLayout(picContactCode);
    code->setContentsMargins(0, 0, 0, 0);
    code->addWidget(new QLabel(QStringLiteral("Aggiungi contatto da codice:"), picContactCode));
    txtContact = named(new QLineEdit(picContactCode), QStringLiteral("txtContact"));
    txtContact->setFixedWidth(80);
    // Routes the contact code field's events through the card's event filter too.
    txtContact->installEventFilter(this);
    cmdAddContact = named(new QToolButton(picContactCode), QStringLiteral("cmdAddContact"));
    cmdAddContact->setIcon(IconTheme::Icon("list-add"));
    cmdAddContact->setToolTip(QStringLiteral("Inserisci un contatto digitandone il codice"));
    code->addWidget(txtContact);
    code->addWidget(cmdAddContact);
    row->addWidget(picContactCode);
    row->addStretch(1);
    fraButtons = named(new QWidget(bottom), QStringLiteral("fraButtons"));
    auto *buttons = new QHBoxLayout(fraButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    cmdOK = named(new QPushButton(QStringLiteral("OK"), fraButtons), QStringLiteral("cmdOK"));
    cmdApply = named(new QPushButton(QStringLiteral("Applica"), fraButtons), QStringLiteral("cmdApply"));
    cmdClose = named(new QPushButton(QStringLiteral("Chiudi"), fraButtons), QStringLiteral("cmdClose"));
    cmdHelp = named(new QToolButton(fraButtons), QStringLiteral("cmdHelp"));
    cmdHelp->setIcon(IconTheme::Icon("help-browser"));
    cmdHelp->setToolTip(QStringLiteral("Help"));
    // With auto-default off, none of these becomes the dialog's default button just by having had
    // focus, so Enter in a field doesn't click it.
    for (QPushButton *button : {cmdOK, cmdApply, cmdClose})
        button->setAutoDefault(false);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    row->addWidget(fraButtons);
    return bottom;
}

// Describes the menus as bands. ABTask is the menu bar holding File and Contatti, and their opens
// values name the drop-down bands listed after it, so each opens string must match a band's name.
// Separators are tools of kind Separator that share kSeparatorToolName.
void frmTask::buildCommandBar()
{
    auto tool = [](const char *name, const char *caption) {
        CommandBarToolDef def;
        def.name = QString::fromLatin1(name);
        def.caption = QString::fromUtf8(caption);
        return def;
    };
    CommandBarToolDef separator;
    separator.name = kSeparatorToolName;
    separator.kind = ToolKind::Separator;
    CommandBarToolDef file = tool("mnuFile", "File");
    file.opens = QStringLiteral("mnuFile");
    CommandBarToolDef contacts = tool("mnuContact", "Contatti");
    contacts.opens = QStringLiteral("mnuContact");
    m_bar = new CommandBar(this);
    m_bar->build({
        {QStringLiteral("ABTask"), BandKind::MenuBar, QString(), {file, contacts}, {}, {}},
        {QStringLiteral("mnuFile"), BandKind::DropDown, QStringLiteral("File"),
         {tool("miFilePrintTask", "Stampa attività..."), separator, tool("miFileClose", "Chiudi")}, {}, {}},
        {QStringLiteral("mnuContact"), BandKind::DropDown, QStringLiteral("Contatti"),
         {tool("miContactSelectAll", "Seleziona tutto"), tool("miContactCheckSelected", "Spunta selezionati"),
          tool("miContactDeCheckSelected", "Togli spunta a selezionati"), separator,
          tool("miContactSelectedOut", "Rimuovi selezionati"), tool("miContactSelectedProperty", "Apri scheda contatto"),
          tool("miContactFilterIn", "Inserisci da filtro"), tool("miContactFilterOut", "Rimuovi in base al filtro"),
          tool("miContactAddSelected", "Aggiungi contatti selezionati"), separator,
          tool("miContactDetail", "Note supplementari")},
         {}, {}},
    });
    // Sends every tool's click to ABTask_ToolClick.
    connect(m_bar, &CommandBar::toolClick, this, &frmTask::ABTask_ToolClick);
}
