// The contact card's frame: the opening protocol, the load in its fixed order, Enter as Tab in
// the boxes of "Generale", Esc and closing.
#include "contacts/ui/frmContact.h"

#include "common/ui/modCommonWindows.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/PersonalFields.h"
#include "contacts/ui/TaskFolderTree.h"
#include "contacts/ui/frmContactTitleHelper.h"
#include "contacts/ui/frmCountryList.h"
#include "contacts/ui/frmPhoneDialer.h"
#include "contacts/ui/frmProvinceList.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiHelpers.h"
#include "settings/modQuorvantaArchive.h"
#include "settings/modQuorvantaSettings.h"
#include "shell/DialogPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

qint32 glngLastContactSourceID = 0;

frmContact::frmContact()
    : Form(QStringLiteral("frmContact"))
{
    setWindowTitle(QStringLiteral("Scheda contatto"));
    // Fixed border, no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildGeneral(), QStringLiteral("Generale"));
    SSTab1->addTab(buildDetails(), QStringLiteral("Dettagli"));
    SSTab1->addTab(buildTasks(), QStringLiteral("Attività"));
    SSTab1->addTab(buildExtra(), QStringLiteral("Altri campi"));
    SSTab1->addTab(buildSales(), QStringLiteral("Vendite"));
    SSTab1->addTab(buildReminder(), QStringLiteral("Promemoria"));
    SSTab1->addTab(buildEmails(), QStringLiteral("Storico e-mail"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildTop());
    layout->addWidget(SSTab1, 1);
    layout->addWidget(buildBottom());
    wire();
    setFixedSize(sizeHint().expandedTo(QSize(TwipsToPixels(8805), TwipsToPixels(8130))));
}

frmContact::~frmContact() = default;

void frmContact::wire()
{
    // Esc anywhere closes the card; Enter belongs to the boxes (no default button).
    setCancelButton(cmdClose);
    // Enter in the thirteen boxes of "Generale" moves on as Tab does, from box to box.
    const QList<QLineEdit *> general = {txtTitle, txtLastName, txtFirstName, txtCompany, txtAddress, txtZipCode, txtCity,
                                        txtProvince, txtCountry, txtEmail, txtPhone, txtFax, txtMobile};
    for (qsizetype i = 0; i < general.size(); ++i) {
        general[i]->installEventFilter(this);
        if (i > 0)
            setTabOrder(general[i - 1], general[i]);
    }
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdDialPhone, &QToolButton::clicked, this, [this] { Dial(txtPhone); });
    connect(cmdDialMobile, &QToolButton::clicked, this, [this] { Dial(txtMobile); });
    connect(cmdDialPhone2, &QToolButton::clicked, this, [this] { Dial(txtPhone2); });
    connect(cmdDialMobile2, &QToolButton::clicked, this, [this] { Dial(txtMobile2); });
    connect(cmdTitleHelper, &QToolButton::clicked, this, [this] { cmdTitleHelper_Click(); });
    connect(cmdProvince, &QToolButton::clicked, this, [this] { cmdProvince_Click(); });
    connect(cmdCountry, &QToolButton::clicked, this, [this] { cmdCountry_Click(); });
    connect(cmdTaskOpen, &QToolButton::clicked, this, [this] { TaskOpen(); });
    connect(lvwTask, &QTreeWidget::itemDoubleClicked, this, [this] { lvwTask_DblClick(); });
    connect(cmdtaskAdd, &QToolButton::clicked, this, [this] { cmdtaskAdd_Click(); });
    connect(cmdTaskDelete, &QToolButton::clicked, this, [this] { cmdTaskDelete_Click(); });
    connect(cmdAddSale, &QToolButton::clicked, this, [this] { cmdAddSale_Click(); });
    connect(cmdModifySale, &QToolButton::clicked, this, [this] { cmdModifySale_Click(); });
    connect(lvwSales, &QTreeWidget::itemDoubleClicked, this, [this] { lvwSales_DblClick(); });
    connect(cmdDeleteSale, &QToolButton::clicked, this, [this] { cmdDeleteSale_Click(); });
    connect(cmdOpenEmail, &QToolButton::clicked, this, [this] { OpenEmail(); });
    // A tree view's header takes clicks only when told to.
    lvwEmail->header()->setSectionsClickable(true);
    connect(lvwEmail->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { modCommon::ListViewSorting(lvwEmail, column); });
}

frmContact *frmContact::LoadContact(qint32 contactId, bool editing)
{
    if (Form *open = Forms::find(QStringLiteral("frmContact")))
        open->Unload();
    WaitCursor wait;
    gobjViewFilter->EditingMode = editing;
    lngContactID = contactId;
    // The load lets events run while it fills the task list: the card may be gone after it.
    QPointer<frmContact> card = Forms::get<frmContact>();
    if (card && !card->isUnloading())
        card->Show();
    return card;
}

void frmContact::Form_Load()
{
    ResetAlarm();
    const bool testing = gbytTestDoubles != 0;
    lblTestDoubles->setText(testing ? QStringLiteral("Test duplicati attivo") : QStringLiteral("Test duplicati NON attivo"));
    lblTestDoubles->setEnabled(testing);
    m_contact = std::make_unique<cContact>();
    m_contactId = gobjViewFilter->EditingMode ? lngContactID : 0;
    try {
        m_personal->InitPersonalFields(glngMaxPersonalFields);
    } catch (...) {
        ReportError(QStringLiteral("InitPersonalFields"), CurrentErrorDescription(std::current_exception()));
    }
    cboGenre->clear();
    cboGenre->addItems({QString(), QStringLiteral("M"), QStringLiteral("F")});

    if (gobjViewFilter->EditingMode) {
        setWindowTitle(QStringLiteral("Codice contatto: ") + (lngContactID < 0 ? QString() : QStringLiteral(" "))
                       + QString::number(lngContactID));
        ModifyContact(lngContactID);
        ShowDates(true);
        ShowRecordDates();
        MakeLvwPersonalFields();
    } else {
        setWindowTitle(QStringLiteral("Nuovo contatto "));
        NewContact();
        ShowDates(false);
    }

    lvwEmail->clear();
    MakeLvwColumnsEmails();
    MakeLvwContentsEmails();
    QPointer<frmContact> self(this);
    m_taskTree->LoadTreeViewTask();
    MakeLvwColumnsTask();
    MakeLvwContentsTask();   // lets events run: the card may be closed meanwhile
    if (!self || isUnloading())
        return;
    MakeLvwColumnsSales();
    MakeLvwContentsSales();
    LoadAlarm();
    SSTab1->setCurrentIndex(0);
    LoadExtraFieldLabels();
    EnableLinkCommands();
}

void frmContact::ShowDates(bool modify)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblLastModified, lblDtLastModified, lblDateIn_0, lblDateIn, imgDates})
        w->setVisible(modify);
    imgTestDoubles->setVisible(!modify);
    lblTestDoubles->setVisible(!modify);
}

void frmContact::Form_Unload()
{
    m_contact.reset();
}

void frmContact::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        m_placed = true;
        // On the main window whoever opens it: a small opener near the screen's edge (a
        // reminder's pop-up) would put the card's title bar off the screen.
        DialogPlacement::CentreOnMainWindow(this);
    }
    Form::showEvent(event);
}

void frmContact::SetColumnShares(QTreeWidget *list, const QList<int> &shares)
{
    list->setProperty("columnShares", QVariant::fromValue(shares));
    list->removeEventFilter(this);
    list->installEventFilter(this);
    ApplyColumnShares(list, list->viewport()->width());
}

void frmContact::ApplyColumnShares(QTreeWidget *list, int width)
{
    const QList<int> shares = list->property("columnShares").value<QList<int>>();
    // Each column at least as wide as its caption needs ("Versione" in a tenth of a narrow list
    // was cut); what that adds is taken from the columns that have room beyond their captions.
    QList<int> widths, needs;
    int excess = 0, room = 0;
    for (qsizetype c = 0; c < shares.size(); ++c) {
        const int need = list->header()->sectionSizeHint(int(c));
        widths << qMax(width * shares[c] / 100, need);
        needs << need;
        excess += widths.last() - width * shares[c] / 100;
        room += widths.last() - need;
    }
    for (qsizetype c = 0; c < widths.size() && excess > 0 && room > 0; ++c) {
        const int spare = widths[c] - needs[c];
        const int taken = std::min({spare, excess, int(qint64(excess) * spare / room + 1)});
        widths[c] -= taken;
        excess -= taken;
        room -= spare;
    }
    for (qsizetype c = 0; c < widths.size(); ++c)
        list->setColumnWidth(int(c), widths[c]);
}

bool frmContact::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // The first real size of a list whose widths are shares: the user's widths stand after.
        auto *list = qobject_cast<QTreeWidget *>(watched);
        if (list && !list->property("sharesApplied").toBool()) {
            // Sized more than once while the card lays itself out; the size it is shown with holds.
            list->setProperty("sharesApplied", list->isVisible());
            // The list has not resized its viewport yet: its new width less the frame.
            const int width = static_cast<QResizeEvent *>(event)->size().width() - 2 * list->frameWidth();
            ApplyColumnShares(list, width);
        }
    }
    // Only the boxes of "Generale" watch their keys; the lists watched for their size do not.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            modCommon::EnterKeyToTab(13);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmContact::cmdClose_Click()
{
    Unload();
}

// Each button shows its picker modeless, or brings the open one forward; the picker writes
// its choice back into the card.
void frmContact::cmdTitleHelper_Click()
{
    Forms::get<frmContactTitleHelper>()->Show();
}

void frmContact::cmdProvince_Click()
{
    Forms::get<frmProvinceList>()->Show();
}

void frmContact::cmdCountry_Click()
{
    Forms::get<frmCountryList>()->Show();
}

void frmContact::lvwSales_DblClick()
{
    cmdModifySale_Click();
}

void frmContact::lvwTask_DblClick()
{
    TaskOpen();
}

void frmContact::EnableLinkCommands()
{
    const bool saved = m_contactId != 0 && !m_loadFailed;
    for (QWidget *command : std::initializer_list<QWidget *>{cmdtaskAdd, cmdTaskDelete, cmdTaskOpen, cmdModifySale,
                                                             cmdDeleteSale, cmdOpenEmail})
        command->setEnabled(saved);
    // The sale card saves a new contact before its sale.
    cmdAddSale->setEnabled(!m_loadFailed);
}

void frmContact::ResetContactTabs()
{
    lngContactID = 0;
    m_contactId = 0;
    if (m_contact)
        m_contact->ContactID = 0;
    lvwTask->clear();
    lvwSales->clear();
    lvwEmail->clear();
    // The next contact starts without the reminder just saved for this one.
    ResetAlarm();
    EnableLinkCommands();
}

void frmContact::Dial(QLineEdit *number)
{
    Guarded(QStringLiteral("Dial"), [number] {
        auto *dialer = Forms::get<frmPhoneDialer>();
        dialer->txtNumber->setText(number->text());
        dialer->Show();
    });
}
