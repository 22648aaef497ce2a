/*
 * Builds the sale card that is opened from a contact card, with the shared list and date grids
 * from SaleCard, a description area and OK/Close. On load the card finds the contact card, centres
 * itself on it, opens the record and, in editing mode, shows the stored sale. OK first saves the
 * contact card, then validates with that card's contact as the buyer, stores the sale, refreshes
 * the contact card's sales list and unloads. Because m_contactCard and self are QPointers, every
 * step can test whether either window is still there before touching it.
 */
#include "sales/frmContactSale.h"

#include "common/Money.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContact.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmContactSale::frmContactSale()
    : SaleCard(QStringLiteral("frmContactSale"))
{
    setWindowTitle(QStringLiteral("Vendita"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(listsGrid());
    layout->addLayout(dateGrid());
    auto *heading = new QHBoxLayout;
    heading->addWidget(new QLabel(QStringLiteral("Descrizione:"), this));
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    heading->addWidget(rule, 1);
    layout->addLayout(heading);
    auto *description = new QHBoxLayout;
    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    description->addWidget(picture, 0, Qt::AlignTop);
    description->addWidget(txtDescription, 1);
    layout->addLayout(description, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    setFixedSize(TwipsToPixels(7800), TwipsToPixels(5000));

    // The click handler runs inside Guarded under the name cmdOK_Click, so an error raised while
    // saving goes through Guarded's handling.
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdOK_Click"), [this] { cmdOK_Click(); }); });
}

void frmContactSale::Form_Load()
{
    Guarded(QStringLiteral("Form_Load"), [this] {
        // m_contactCard is a QPointer, so it turns null if the contact card is destroyed later;
        // Validate and cmdOK_Click test it before each use.
        m_contactCard = static_cast<frmContact *>(Forms::find(QStringLiteral("frmContact")));
        DialogPlacement::CentreOn(this, m_contactCard);
        OpenRecord();
        // Load runs only in editing mode, so a new sale keeps the blank card.
        if (m_sale.EditingMode && m_sale.Load())
            ShowFormValues();
    });
}

void frmContactSale::ShowOwnValues()
{
    // The price is shown through Money::DotZeroZeroText here, whereas frmSale shows it through
    // Money::GeneralText.
    txtPrice->setText(Money::DotZeroZeroText(m_sale.Price));
}

bool frmContactSale::Validate()
{
    bool valid = false;
    Guarded(QStringLiteral("Validate"), [this, &valid] {
        // A failure in the shared list checks returns at once, with valid still false and the
        // buyer not checked.
        if (!ValidateLists())
            return;
        // The buyer is the contact of the card this one was opened from, as it stands now.
        const qint64 contact = m_contactCard && !m_contactCard->isUnloading() ? m_contactCard->ContactId() : 0;
        // A contact of 0 covers a closed or closing card as well as a ContactId of 0.
        if (contact == 0) {
            MsgBox(QStringLiteral("Errore nella selezione del contatto oggetto della vendita!"), vbOKOnly | vbExclamation,
                   QString(), this);
            return;
        }
        // m_sale is filled only after both checks pass.
        m_sale.ContactID = contact;
        ReadPrice();
        m_sale.Description = LongPlainText(txtDescription);
        valid = true;
    });
    return valid;
}

void frmContactSale::cmdOK_Click()
{
    // self is tested after the contact save and again after the sale save, because the card may be
    // gone or unloading by then.
    QPointer<frmContactSale> self(this);
    WaitCursor wait;
    // Both buttons stay disabled while the contact and the sale are saved, so a second click
    // cannot start another save.
    cmdOK->setEnabled(false);
    cmdClose->setEnabled(false);
    // The contact is saved on every OK; the card switches to modify mode only once the
    // contact is stored, so a refused new contact stays a new contact.
    if (m_contactCard && !m_contactCard->isUnloading() && m_contactCard->Update())
        gobjViewFilter->EditingMode = true;
    if (!self || isUnloading())
        return;
    // The && makes StoreSale run only when Validate succeeds.
    const bool stored = Validate() && StoreSale();
    wait.release();
    if (!self || isUnloading())
        return;
    cmdOK->setEnabled(true);
    cmdClose->setEnabled(true);
    // A refused validation or a failed save leaves the card open, with its buttons enabled again.
    if (!stored)
        return;
    if (m_contactCard && !m_contactCard->isUnloading())
        m_contactCard->MakeLvwContentsSales();
    Unload();
}
