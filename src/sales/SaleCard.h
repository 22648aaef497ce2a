// What the two sale cards share: the lists of products, versions, sale types and resellers,
// the date with its tick box, the price and the description, and the record they save.
//
// A card takes the editing mode and the sale from gobjSale once, when it loads, into a record
// of its own, and saves with them: an opener that sets gobjSale for another card later never
// redirects this card's save.
#pragma once
#include "platform/ui/Form.h"
#include "sales/cSale.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TaskDatePicker;

class SaleCard : public Form
{
    Q_OBJECT

public:
    explicit SaleCard(const QString &name);

    // The sale this card saves: its mode and id as the opener set them.
    const cSale &record() const { return m_sale; }

protected:
    // Takes mode and sale from gobjSale, fills the lists and, to modify, shows the stored sale.
    void OpenRecord();
    // The card's own lines of ShowFormValues: the price box and, on the sale card, the buyer.
    virtual void ShowOwnValues() = 0;
    // How the version list is ordered: the contact sale card lists them by release date.
    virtual QString versionOrder() const = 0;

    void LoadComboProduct();
    void LoadComboSaleType();
    void LoadComboSeller();
    void LoadComboVersion();
    void ShowFormValues();
    // Product, version, sale type, reseller and date, in this order, into the record; the first
    // that fails shows its warning and answers false.
    bool ValidateLists();
    // The price box into the record: blank is 0, otherwise the regional reading. Throws QvError
    // when the box holds no amount.
    void ReadPrice();
    // Stores the record: an update when the card was opened on a sale, an insert otherwise.
    bool StoreSale();

    QGridLayout *listsGrid() const { return m_lists; }
    QGridLayout *dateGrid() const { return m_date; }

    cSale m_sale;
    QComboBox *cboProduct = nullptr;
    QComboBox *cboProductVersion = nullptr;
    QComboBox *cboSaleType = nullptr;
    QComboBox *cboSeller = nullptr;
    TaskDatePicker *dtpSaleDate = nullptr;
    QLineEdit *txtPrice = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    static void SelectData(QComboBox *list, qint64 data);

    QGridLayout *m_lists = nullptr;
    QGridLayout *m_date = nullptr;
};
