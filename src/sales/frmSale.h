// "Gestione Vendita": records a new sale or changes one from the sales window, with a search
// over the contacts for the buyer.
//
// Opening: the sales window unloads an open card first, sets gobjSale.EditingMode (and, to
// modify, gobjSale.EditingID), then calls Forms::get<frmSale>()->Show(). The card takes mode
// and id from gobjSale once, when it loads, and saves with them: a later opener that changes
// gobjSale for another card never redirects this card's save.
#pragma once
#include "sales/SaleCard.h"

class ContactSearchModel;
class QLabel;
class QLineEdit;
class QTreeView;

class frmSale : public SaleCard
{
    Q_OBJECT

public:
    frmSale();

    // The buyer's description as the card shows it: last name, first name and company, each
    // followed by one blank when it is there. Empty when the contact does not exist.
    static QString GetContactDetails(qint64 contactID);

protected:
    void Form_Load() override;
    void ShowOwnValues() override;
    QString versionOrder() const override { return QString(); }

private:
    void MakeLvwColumns();
    void ContactSearch();
    void lvwContact_Click();
    bool Validate();
    void cmdOK_Click();
    void resizeEvent(QResizeEvent *event) override;

    QLabel *lblContactID = nullptr;
    QLineEdit *txtFirstName = nullptr;
    QLineEdit *txtLastName = nullptr;
    QLineEdit *txtCompany = nullptr;
    QPushButton *cmdContactSearch = nullptr;
    QTreeView *lvwContact = nullptr;
    ContactSearchModel *m_contacts = nullptr;
};
