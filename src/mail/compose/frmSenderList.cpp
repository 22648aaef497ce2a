/*
 * Lists the stored sender accounts by name and address in a fixed-size, single-selection dialog,
 * and writes the chosen one into the composer's txtFromName and txtFrom fields. Form_Load disables
 * the open frmEmail window and fills the list, and Form_Unload enables it again. OK and Annulla
 * both close through Unload, and a double click on a row acts as OK. With no accounts the user is
 * told where to define them, and OK stays disabled.
 */
#include "mail/compose/frmSenderList.h"

#include "common/ui/ListViewEvents.h"
#include "common/ui/ListViewItems.h"
#include "common/ui/modCommonWindows.h"
#include "contacts/ui/LookupListSorting.h"
#include "mail/compose/SenderAccounts.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmSenderList::frmSenderList()
    : Form(QStringLiteral("frmSenderList"))
{
    setWindowTitle(QStringLiteral("Selezione mittente"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    lvwItem = new QTreeWidget(this);
    lvwItem->setObjectName(QStringLiteral("lvwItem"));
    lvwItem->setRootIsDecorated(false);
    lvwItem->setAllColumnsShowFocus(true);
    lvwItem->setSelectionMode(QAbstractItemView::SingleSelection);
    ShownStartDelegate::Install(lvwItem);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdReset = new QPushButton(QStringLiteral("Annulla"), this);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    for (QPushButton *button : {cmdOK, cmdReset})
        button->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvwItem);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdReset);
    layout->addLayout(buttons);
    setFixedSize(TwipsToPixels(7400), TwipsToPixels(4200));

    setCancelButton(cmdReset);
    connect(cmdReset, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    m_events = new ListViewEvents(lvwItem);
    // This list sorts itself by the clicked column's text, not by the report lists' sort keys.
    disconnect(lvwItem->header(), &QHeaderView::sectionClicked, lvwItem, nullptr);
    m_sorting.attach(lvwItem);
    connect(m_events, &ListViewEvents::doubleClicked, this, [this](const QModelIndex &item) {
        if (item.isValid())
            cmdOK_Click();
    });
}

frmSenderList *frmSenderList::Open()
{
    frmSenderList *picker = Forms::get<frmSenderList>();
    picker->Show();
    return picker;
}

void frmSenderList::Form_Load()
{
    modCommon::SetTopMostWindow(this, true);
    // m_composer is a QPointer: if the composer is destroyed while the picker is open, the checks
    // here and in Form_Unload and cmdOK_Click see null rather than a freed window.
    m_composer = Forms::find(QStringLiteral("frmEmail"));
    if (m_composer)
        m_composer->setEnabled(false);
    lvwItem->setColumnCount(2);
    lvwItem->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Email")});
    lvwItem->setColumnWidth(0, TwipsToPixels(4500));
    lvwItem->setColumnWidth(1, TwipsToPixels(2500));
    MakeLvwContents();
    if (lvwItem->topLevelItemCount() > 0) {
        // Making the first row current also selects it in a single-selection list, so OK takes it
        // without a click.
        lvwItem->setCurrentItem(lvwItem->topLevelItem(0));
    } else {
        const QString text =
            QStringLiteral("Attenzione: non è stata definita una lista di mittenti; utilizzare a tale scopo il menù Strumenti -> Opzioni.");
        MsgBox(text, vbInformation, QString(), this);
        cmdOK->setEnabled(false);
    }
    // The dialog is centred on the composer once the list is filled.
    DialogPlacement::CentreOn(this, m_composer);
}

void frmSenderList::Form_Unload()
{
    if (m_composer)
        m_composer->setEnabled(true);
}

void frmSenderList::MakeLvwContents()
{
    // The list is cleared outside the guard, so a read that fails partway keeps the rows added
    // before it failed.
    lvwItem->clear();
    Guarded(QStringLiteral("MakeLvwContents"), [this] {
        for (const SenderAccounts::Account &account : SenderAccounts::Listed()) {
            QTreeWidgetItem *item = LookupListSorting::NewItem(lvwItem);
            item->setText(0, account.emailName);
            item->setText(1, account.emailAddress);
            // The key is the account ID followed by " ID"; account 12 gets "12 ID".
            SetItemKey(item, QString::number(account.accountID) + QStringLiteral(" ID"));
        }
    });
}

void frmSenderList::cmdOK_Click()
{
    QTreeWidgetItem *row = lvwItem->currentItem();
    // A current row that is not selected is not taken: nothing is written and the picker stays
    // open.
    if (!row || !row->isSelected())
        return;
    if (m_composer) {
        // The fields are looked up by object name; one the composer lacks is skipped and the other
        // is still set.
        if (auto *name = m_composer->findChild<QLineEdit *>(QStringLiteral("txtFromName")))
            name->setText(row->text(0));
        if (auto *address = m_composer->findChild<QLineEdit *>(QStringLiteral("txtFrom")))
            address->setText(row->text(1));
    }
    Unload();
}
