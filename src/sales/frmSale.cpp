/*
 * Implements the standalone sale card that is opened next to the sales list frmSaleS. The buyer is
 * picked by searching contacts by first name, last name and company through ContactSearchModel.
 * Clicking a result puts its name in lblContactID and its id in the label's "tag" property.
 * Validate reads that tag back, fills m_sale and asks for confirmation. OK then stores the sale
 * through SaleCard, refreshes the frmSaleS list if it is loaded, and unloads.
 */
#include "sales/frmSale.h"

#include "common/ui/ListViewItems.h"
#include "common/Money.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"
#include "sales/ContactSearchModel.h"
#include "sales/frmSaleS.h"
#include "shell/DialogPlacement.h"
#include "platform/ui/LongParagraphs.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// This is display text only: the empty "tag" property, not this text, marks that no contact is
// chosen.
const QString NoContact = QStringLiteral("-----------------------------");

QLineEdit *SearchBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

frmSale::frmSale()
    : SaleCard(QStringLiteral("frmSale"))
{
    setWindowTitle(QStringLiteral("Gestione Vendita"));
    lblContactID = new QLabel(NoContact, this);
    lblContactID->setObjectName(QStringLiteral("lblContactID"));
    lblContactID->setTextFormat(Qt::PlainText);   // a contact's name, never markup
    lblContactID->setFrameShape(QFrame::Box);
    lblContactID->setAlignment(Qt::AlignCenter);
    // The tag holds the chosen contact's id as text and stays empty until a contact is picked;
    // Validate refuses an empty tag.
    lblContactID->setProperty("tag", QString());
    txtFirstName = SearchBox(QStringLiteral("txtFirstName"), this);
    txtLastName = SearchBox(QStringLiteral("txtLastName"), this);
    txtCompany = SearchBox(QStringLiteral("txtCompany"), this);
    cmdContactSearch = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Cerca"), this);
    cmdContactSearch->setObjectName(QStringLiteral("cmdContactSearch"));
    m_contacts = new ContactSearchModel(this);
    lvwContact = new QTreeView(this);
    ShownStartDelegate::Install(lvwContact);
    lvwContact->setObjectName(QStringLiteral("lvwContact"));
    lvwContact->setRootIsDecorated(false);
    lvwContact->setAllColumnsShowFocus(true);
    lvwContact->setUniformRowHeights(true);
    lvwContact->setModel(m_contacts);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(listsGrid());
    auto *frame = new QGroupBox(QStringLiteral("Contatto"), this);
    auto *inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(lblContactID);
    auto *search = new QGridLayout;
    search->addWidget(new QLabel(QStringLiteral("Nome:"), frame), 0, 0);
    search->addWidget(txtFirstName, 0, 1);
    search->addWidget(new QLabel(QStringLiteral("Cognome:"), frame), 1, 0);
    search->addWidget(txtLastName, 1, 1);
    search->addWidget(new QLabel(QStringLiteral("Rag. sociale:"), frame), 2, 0);
    search->addWidget(txtCompany, 2, 1);
    search->addWidget(cmdContactSearch, 0, 2, 3, 1);
    inFrame->addLayout(search);
    inFrame->addWidget(lvwContact, 1);
    layout->addWidget(frame, 1);
    layout->addLayout(dateGrid());
    layout->addWidget(new QLabel(QStringLiteral("Descrizione:"), this));
    layout->addWidget(txtDescription);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    setFixedSize(TwipsToPixels(7800), TwipsToPixels(9000));

    for (QLineEdit *box : {txtFirstName, txtLastName, txtCompany})
        connect(box, &QLineEdit::returnPressed, this, [this] { ContactSearch(); });
    connect(cmdContactSearch, &QPushButton::clicked, this, [this] { ContactSearch(); });
    connect(lvwContact, &QTreeView::clicked, this, [this] { lvwContact_Click(); });
    // Fetch failures reported by the model use the same ContactSearch name as the exceptions
    // caught in ContactSearch.
    connect(m_contacts, &ContactSearchModel::fetchFailed, this,
            [](const QString &description) { ReportError(QStringLiteral("ContactSearch"), description); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdOK_Click"), [this] { cmdOK_Click(); }); });
}

void frmSale::Form_Load()
{
    Guarded(QStringLiteral("Form_Load"), [this] {
        // Every override cursor on the stack is popped, so the card works with the normal cursor
        // however many were set before it opened.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        DialogPlacement::CentreOn(this, Forms::find(QStringLiteral("frmSaleS")));
        OpenRecord();
        // The columns are sized once the record is open, and again on each resize through
        // resizeEvent.
        MakeLvwColumns();
        if (m_sale.EditingMode && m_sale.Load())
            ShowFormValues();
    });
}

void frmSale::ShowOwnValues()
{
    lblContactID->setProperty("tag", QString::number(m_sale.ContactID));
    // The label shows the stored contact's text, and the tag gets its id, so Validate reads the
    // same buyer back.
    lblContactID->setText(ShownStart(GetContactDetails(m_sale.ContactID)));
    txtPrice->setText(Money::GeneralText(m_sale.Price));
}

QString frmSale::GetContactDetails(qint64 contactID)
{
    QString details;
    Guarded(QStringLiteral("GetContactDetails"), [&details, contactID] {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT firstName, lastName, company FROM tab_contact WHERE contactID = ?"), {contactID});
        if (!q.next())
            return;
        // The order is last name, first name, company: "B", "A" and "C" give "B A C". A null field
        // is skipped together with its space, and a missing contact gives an empty string.
        if (!q.isNull(1))
            details += q.value(1).toString() + QLatin1Char(' ');
        if (!q.isNull(0))
            details += q.value(0).toString() + QLatin1Char(' ');
        if (!q.isNull(2))
            details += q.value(2).toString();
    });
    return details;
}

void frmSale::MakeLvwColumns()
{
    const int width = lvwContact->width();
    // Shares of the widget width: at 400 pixels, column 0 gets 120 and column 1 gets 200, while
    // the other columns keep their widths.
    lvwContact->header()->resizeSection(0, width * 30 / 100);
    lvwContact->header()->resizeSection(1, width * 50 / 100);
}

void frmSale::resizeEvent(QResizeEvent *event)
{
    SaleCard::resizeEvent(event);
    MakeLvwColumns();
}

void frmSale::ContactSearch()
{
    // Only the first page is read here, so the search needs no hourglass.
    try {
        // Any exception thrown by the search is caught and reported instead of leaving the
        // handler.
        m_contacts->Search(txtFirstName->text(), txtLastName->text(), txtCompany->text());
    } catch (...) {
        ReportError(QStringLiteral("ContactSearch"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmSale::lvwContact_Click()
{
    const QModelIndex current = lvwContact->currentIndex();
    // A click that leaves no selected current row only warns, and the chosen contact stays as it
    // was.
    if (!current.isValid() || !lvwContact->selectionModel()->isSelected(current)) {
        MsgBox(QStringLiteral("Attenzione: selezionare un contatto dalla lista!"), vbOKOnly | vbInformation, QString(), this);
        return;
    }
    const QModelIndex first = current.siblingAtColumn(0);
    // The label takes the text of column 1 of the clicked row, and the tag takes the key of column
    // 0.
    lblContactID->setText(ShownStart(current.siblingAtColumn(1).data().toString()));
    lblContactID->setProperty("tag", QString::number(ItemKeyId(first)));
}

bool frmSale::Validate()
{
    bool valid = false;
    Guarded(QStringLiteral("Validate"), [this, &valid] {
        if (!ValidateLists())
            return;
        const QString tag = lblContactID->property("tag").toString();
        if (tag.isEmpty()) {
            MsgBox(QStringLiteral("Seleziona il contatto oggetto della vendita!"), vbOKOnly | vbExclamation, QString(), this);
            return;
        }
        // The tag text is parsed back to the id that lvwContact_Click or ShowOwnValues stored
        // there.
        m_sale.ContactID = tag.toLongLong();
        ReadPrice();
        m_sale.Description = LongPlainText(txtDescription);
        // No is the default button, and any answer other than Yes leaves valid false, so the card
        // stays open with m_sale already filled.
        valid = MsgBox(QStringLiteral("Vuoi attribuire la vendita al contatto:  '") + lblContactID->text() + QStringLiteral("' ? "),
                       vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma vendita "), this)
                == vbYes;
    });
    return valid;
}

void frmSale::cmdOK_Click()
{
    if (!Validate())
        return;
    // A failed save keeps the card open with everything typed, so the user can try again.
    if (!StoreSale())
        return;
    // The sales list is refreshed only if it is loaded, so that closing it does not reopen it.
    if (Forms::isLoaded(QStringLiteral("frmSaleS")))
        Forms::get<frmSaleS>()->MakeLvwContents();
    Unload();
}
