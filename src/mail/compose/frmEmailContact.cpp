/*
 * Lists the recipients a stored message was sent to and lets the user open or remove them. ShowFor
 * stores the message id and subject on the form. Form_Load then sets up the two columns and calls
 * MakeLvwContents, which fills the list from RecipientHistory::Rows for that id. A left mouse-up
 * on a selected row copies that row's contact id into the hidden txtContactID, and
 * cmdProperties_Click opens the contact from that field. Deleting collects the selected ids
 * through ListDeletion, asks for confirmation, removes them through SendHistory and reloads the
 * list.
 */
#include "mail/compose/frmEmailContact.h"

#include "common/DateText.h"
#include "common/ui/ListDeletion.h"
#include "common/ui/ListViewEvents.h"
#include "common/ui/ListViewItems.h"
#include "common/ui/modCommonWindows.h"
#include "contacts/ui/frmContact.h"
#include "mail/compose/RecipientHistory.h"
#include "mail/compose/SendHistory.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

frmEmailContact::frmEmailContact()
    : Form(QStringLiteral("frmEmailContact"))
{
    setWindowTitle(QStringLiteral("Destinatari"));
    // CustomizeWindowHint means only the listed title, minimize and close hints apply, so the
    // fixed-size window gets no maximize button.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    lvwItem = new QTreeWidget(this);
    lvwItem->setObjectName(QStringLiteral("lvwItem"));
    lvwItem->setRootIsDecorated(false);
    lvwItem->setAllColumnsShowFocus(true);
    lvwItem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ShownStartDelegate::Install(lvwItem);
    lblRecipientsCount = new QLabel(this);
    lblRecipientsCount->setObjectName(QStringLiteral("lblRecipientsCount"));
    // This hidden field holds, as text, the contact id of the last row chosen with a left click.
    // It starts at "0", which cmdProperties_Click treats as no contact.
    txtContactID = new QLineEdit(QStringLiteral("0"), this);
    txtContactID->setObjectName(QStringLiteral("txtContactID"));
    txtContactID->hide();
    cmdProperties = new QPushButton(QStringLiteral("Proprietà"), this);
    cmdProperties->setObjectName(QStringLiteral("cmdProperties"));
    cmdDelete = new QPushButton(QStringLiteral("Elimina"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // With auto-default off, none of the three buttons becomes the default when it takes focus.
    // Enter in the list reaches enterPressed instead.
    for (QPushButton *button : {cmdProperties, cmdDelete, cmdClose})
        button->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(lvwItem, 0, 0, 1, 2);
    layout->addWidget(lblRecipientsCount, 1, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdProperties);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons, 1, 1);
    // The size is given in twips and converted: 5900 by 5200 twips.
    setFixedSize(TwipsToPixels(5900), TwipsToPixels(5200));

    // Closing goes through Unload, both from the cancel button and from its click.
    setCancelButton(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdProperties, &QPushButton::clicked, this, [this] { cmdProperties_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    m_events = new ListViewEvents(lvwItem);
    connect(m_events, &ListViewEvents::mouseUp, this,
            [this](Qt::MouseButton button, const QModelIndex &item) { lvwItem_MouseUp(button, lvwItem->itemFromIndex(item)); });
    // A double-click on empty space gives an invalid index and opens nothing.
    connect(m_events, &ListViewEvents::doubleClicked, this, [this](const QModelIndex &item) {
        if (item.isValid())
            cmdProperties_Click();
    });
    connect(m_events, &ListViewEvents::enterPressed, this, [this] { cmdProperties_Click(); });
    connect(m_events, &ListViewEvents::deletePressed, this, [this] { cmdDelete_Click(); });
}

frmEmailContact *frmEmailContact::ShowFor(qint64 emailId, const QString &subject)
{
    // The callback sets the message id and subject on the form Forms::get hands back, before Show.
    // Form_Load reads both values for the title and the list.
    frmEmailContact *window = Forms::get<frmEmailContact>([&](frmEmailContact &opened) {
        opened.m_emailId = emailId;
        opened.m_subject = subject;
    });
    window->Show();
    return window;
}

void frmEmailContact::Form_Load()
{
    modCommon::SetTopMostWindow(this, true);
    setWindowTitle(QStringLiteral("Destinatari : ") + m_subject);
    lvwItem->setColumnCount(2);
    lvwItem->setHeaderLabels({QStringLiteral("Email"), QStringLiteral("Data invio")});
    lvwItem->setColumnWidth(0, TwipsToPixels(2700));
    lvwItem->setColumnWidth(1, TwipsToPixels(2500));
    // The header's sort tags mark column 0 as text and column 1 as dates, so the date column is
    // not ordered as plain strings.
    lvwItem->headerItem()->setData(0, SortTagRole, QStringLiteral("STRING"));
    lvwItem->headerItem()->setData(1, SortTagRole, QStringLiteral("DATE"));
    MakeLvwContents();
    // After filling, the current row is deselected so the window opens with nothing chosen.
    // cmdProperties_Click needs a selection.
    if (QTreeWidgetItem *current = lvwItem->currentItem())
        current->setSelected(false);
    // The window is centred on the composer when one is open; Forms::find may return null.
    DialogPlacement::CentreOn(this, Forms::find(QStringLiteral("frmEmail")));
}

void frmEmailContact::MakeLvwContents()
{
    // The clear runs outside Guarded, so a failed read leaves an empty list with the count label
    // unchanged.
    lvwItem->clear();
    Guarded(QStringLiteral("MakeLvwContents"), [this] {
        const QList<RecipientHistory::Row> rows = RecipientHistory::Rows(m_emailId);
        for (const RecipientHistory::Row &row : rows) {
            auto *item = new ListViewItem(lvwItem, {row.eMailRecipient, DateText::GeneralFromStored(row.dateSend)});
            // The key is the send-history id followed by a fixed suffix: id 42 gives "42
            // eMailContactID".
            SetItemKey(item, QString::number(row.eMailContactID) + QStringLiteral(" eMailContactID"));
            // Column 0's tag keeps the contact id, which lvwItem_MouseUp copies into txtContactID.
            SetItemTag(item, 0, row.contactID);
        }
        lblRecipientsCount->setText(QStringLiteral("Totale destinatari: ") + QString::number(rows.size()));
    });
}

void frmEmailContact::lvwItem_MouseUp(Qt::MouseButton button, QTreeWidgetItem *item)
{
    // A click on empty space deselects the current row and leaves txtContactID as it was.
    if (!item) {
        if (QTreeWidgetItem *current = lvwItem->currentItem())
            current->setSelected(false);
        return;
    }
    if (button == Qt::LeftButton) {
        // Only a left click on a current row that is also selected updates the id. A right click
        // leaves it alone.
        if (QTreeWidgetItem *current = lvwItem->currentItem(); current && current->isSelected())
            txtContactID->setText(ItemTag(current).toString());
    }
}

void frmEmailContact::cmdProperties_Click()
{
    // Text that does not parse gives 0, which counts as no contact. The id is narrowed to 32 bits
    // for frmContact::LoadContact.
    const qint64 contactId = txtContactID->text().toLongLong();
    if (contactId == 0 || lvwItem->selectedItems().isEmpty())
        return;
    frmContact::LoadContact(qint32(contactId), true);
}

void frmEmailContact::cmdDelete_Click()
{
    const QList<qint64> ids = ListDeletion::SelectedIds(lvwItem);
    // An empty selection skips the question entirely. The question defaults to No, so Enter does
    // not delete.
    if (!ids.isEmpty()
        && MsgBox(QStringLiteral("Vuoi cancellare dalla lista gli elementi selezionati ? "),
                  vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma eliminazione "), this)
               == vbYes) {
        // The list is rebuilt only when the delete succeeded, which also refreshes the recipient
        // count.
        if (DeleteSelectedItems(ids))
            MakeLvwContents();
        else
            MsgBox(QStringLiteral("Impossibile eliminare gli elementi selezionati!"), vbCritical, QString(), this);
    }
    // The selection is cleared whatever the outcome, including when the user answers No.
    lvwItem->clearSelection();
}

bool frmEmailContact::DeleteSelectedItems(const QList<qint64> &ids)
{
    // The result of Guarded decides between reloading the list and showing the error message.
    return Guarded(QStringLiteral("DeleteSelectedItems"), [&ids] { SendHistory::Delete(ids); });
}
