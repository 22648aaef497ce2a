// "Vendita": records a new sale or changes one from the sales tab of the contact card. The
// buyer is the card's contact; OK saves the contact card first, so that a contact typed in
// but not yet stored gets its id before its sale.
//
// Opening: the contact card's sales tab sets gobjSale as the sale card's opener does and calls
// Forms::get<frmContactSale>()->Show(); the card keeps the contact card it was opened from.
#pragma once
#include "sales/SaleCard.h"

#include <QPointer>

class frmContact;

class frmContactSale : public SaleCard
{
    Q_OBJECT

public:
    frmContactSale();

protected:
    void Form_Load() override;
    void ShowOwnValues() override;
    QString versionOrder() const override { return QStringLiteral(" ORDER BY versionDate, productVersionID"); }

private:
    bool Validate();
    void cmdOK_Click();

    QPointer<frmContact> m_contactCard;
};
