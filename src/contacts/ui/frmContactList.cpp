/*
 * Shows the contacts as a grid backed by ContactListModel, under a gradient title band that holds
 * a panel limiting how many contacts are fetched. The limit lives in the shared globals
 * glngMaxContactResults and gblnMaxContactResultsOn. Ticking the box and typing digits update them
 * at once, but the list is only refetched through SetFilter: on load, on Enter in the box, or from
 * the refresh button. Form_Load maximizes the section window, resets the sort state and brings the
 * panel into line with the stored limit before the first SetFilter. Each later resize restores the
 * stored column widths.
 */
#include "contacts/ui/frmContactList.h"

#include "contacts/ui/ContactGrid.h"
#include "contacts/ui/ContactListModel.h"
#include "platform/ErrorReport.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/UiHelpers.h"
#include "settings/modQuorvantaSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frmContactList::frmContactList()
    : Form(QStringLiteral("frmContactList"))
{
    setWindowTitle(QStringLiteral("Elenco Contatti"));
    // buildLayout creates the grid and its model, so both exist before wireGrid runs.
    buildLayout();
    wireGrid();
}

void frmContactList::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    // There is a 20-twip margin on every side and no spacing, so the band sits directly on the
    // grid.
    layout->setContentsMargins(TwipsToPixels(20), TwipsToPixels(20), TwipsToPixels(20), TwipsToPixels(20));
    layout->setSpacing(0);

    // The title band: the stretched picture with the title over it, the row-limit panel at its
    // right end and the folder picture before the panel.
    imgFolderName = new QLabel(this);
    imgFolderName->setObjectName(QStringLiteral("imgFolderName"));
    imgFolderName->setAutoFillBackground(true);
    // The object-name selector limits the gradient to the band itself, so the labels and the panel
    // placed on it do not inherit it.
    imgFolderName->setStyleSheet(QStringLiteral(
        "#imgFolderName { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4a6fa5, stop:1 #8fb0d8); }"));
    imgFolderName->setFixedHeight(TwipsToPixels(450));
    auto *band = new QHBoxLayout(imgFolderName);
    band->setContentsMargins(4, 0, 4, 0);

    lblFolderName = new QLabel(QStringLiteral(" Contatti"), imgFolderName);
    lblFolderName->setObjectName(QStringLiteral("lblFolderName"));
    QFont title = lblFolderName->font();
    title.setPointSize(12);
    title.setBold(true);
    lblFolderName->setFont(title);
    // The title's transparent background lets the gradient show behind the white text.
    lblFolderName->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    band->addWidget(lblFolderName);
    band->addStretch(1);

    picFolder = new QLabel(imgFolderName);
    picFolder->setObjectName(QStringLiteral("picFolder"));
    picFolder->setPixmap(IconTheme::Icon("folder", QStyle::SP_DirIcon, this).pixmap(16, 16));
    band->addWidget(picFolder);
    // The folder picture and this gap together take 240 twips before the limit panel.
    band->addSpacing(TwipsToPixels(240) - 16);

    picMaxContact = new QWidget(imgFolderName);
    picMaxContact->setObjectName(QStringLiteral("picMaxContact"));
    picMaxContact->setAutoFillBackground(true);
    QPalette panel = picMaxContact->palette();
    panel.setColor(QPalette::Window, QColor(255, 192, 128));
    picMaxContact->setPalette(panel);
    auto *limit = new QHBoxLayout(picMaxContact);
    limit->setContentsMargins(4, 0, 4, 0);
    limit->setSpacing(4);
    chkMaxContacts = new QCheckBox(QStringLiteral("opera su  max"), picMaxContact);
    chkMaxContacts->setObjectName(QStringLiteral("chkMaxContacts"));
    txtMaxContacts = new QLineEdit(picMaxContact);
    txtMaxContacts->setObjectName(QStringLiteral("txtMaxContacts"));
    txtMaxContacts->setAlignment(Qt::AlignRight);
    // The length limit of 6 and the validator together cap the value at 999999, which fits in an
    // int for toInt.
    txtMaxContacts->setMaxLength(6);
    txtMaxContacts->setFixedWidth(TwipsToPixels(900));
    // Digits only: typed or pasted, anything else never reaches the box.
    txtMaxContacts->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), txtMaxContacts));
    // The box starts disabled, and chkMaxContacts_Click enables it when the box is ticked.
    txtMaxContacts->setEnabled(false);
    lblMaxContacts = new QLabel(QStringLiteral("contatti"), picMaxContact);
    lblMaxContacts->setObjectName(QStringLiteral("lblMaxContacts"));
    picMaxContacts = new QToolButton(picMaxContact);
    picMaxContacts->setObjectName(QStringLiteral("picMaxContacts"));
    picMaxContacts->setToolTip(QStringLiteral("Aggiorna"));
    picMaxContacts->setIcon(IconTheme::Icon("view-refresh", QStyle::SP_BrowserReload, this));
    picMaxContacts->setAutoRaise(true);
    for (QWidget *w : std::initializer_list<QWidget *>{chkMaxContacts, txtMaxContacts, lblMaxContacts, picMaxContacts})
        limit->addWidget(w);
    band->addWidget(picMaxContact);
    layout->addWidget(imgFolderName);

    fpSpread1 = new ContactGrid(this);
    fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
    m_model = new ContactListModel(this);
    fpSpread1->setModel(m_model);
    layout->addWidget(fpSpread1, 1);

    // toggled also fires on setChecked from code, but only when the state actually changes.
    connect(chkMaxContacts, &QCheckBox::toggled, this, [this] { chkMaxContacts_Click(); });
    // Every edit writes the global limit at once, but the list is refetched only by the two
    // signals below.
    connect(txtMaxContacts, &QLineEdit::textChanged, this, [this] { txtMaxContacts_Change(); });
    connect(txtMaxContacts, &QLineEdit::returnPressed, this, [this] { RefreshList(); });
    connect(picMaxContacts, &QToolButton::clicked, this, [this] { RefreshList(); });
}

void frmContactList::Form_Load()
{
    WaitCursor wait;
    Guarded(QStringLiteral("Form_Load"), [this] {
        // A section view that fills the main window, without control box.
        if (QMdiSubWindow *sub = mdiSubWindow()) {
            // The window keeps a title bar but has no minimize, maximize or close buttons.
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            sub->setWindowState(Qt::WindowMaximized);
        }
        m_nextSortAscending = false;
        m_sortColumn = -1;
        m_menuColumn = -1;
        if (glngMaxContactResults != 0) {
            // If the box was unticked, setChecked emits toggled, and chkMaxContacts_Click sets the
            // flag and enables the box. Setting the text then writes the same value back through
            // txtMaxContacts_Change.
            chkMaxContacts->setChecked(true);
            txtMaxContacts->setText(QString::number(glngMaxContactResults));
        } else {
            // The flag follows the box, also when no click unticks it.
            chkMaxContacts->setChecked(false);
            chkMaxContacts_Click();
            // Clearing the text emits textChanged, which sets the limit to 0, its current value.
            txtMaxContacts->clear();
        }
        SetFilter();
    });
}

void frmContactList::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // Resize events can arrive before the model is built, and while the window is minimized there
    // are no widths worth restoring.
    if (isMinimized() || !m_model)
        return;
    // The title is reset to " Contatti" at each resize.
    lblFolderName->setText(QStringLiteral(" Contatti"));
    // The stored widths come back at every resize; a fault here is not worth a box.
    MakeColumns(true);
}

void frmContactList::chkMaxContacts_Click()
{
    gblnMaxContactResultsOn = chkMaxContacts->isChecked();
    txtMaxContacts->setEnabled(gblnMaxContactResultsOn);
}

void frmContactList::txtMaxContacts_Change()
{
    const QString text = txtMaxContacts->text().trimmed();
    // With the validator allowing only digits, "250" gives 250 and an empty box gives 0. On the
    // next load, 0 means no limit, so the box is left unticked.
    glngMaxContactResults = text.isEmpty() ? 0 : text.toInt();
}

void frmContactList::RefreshList()
{
    // Refreshing re-runs the filter, which fetches the list again with the current limit.
    SetFilter();
}

QTableView *frmContactList::Grid() const
{
    // The ContactGrid is returned as a QTableView.
    return fpSpread1;
}
