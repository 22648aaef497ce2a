// "Gestione Vendita": records a new sale or changes one from the sales window, with a search
// over the contacts for the buyer.
//
// Opening: the sales window unloads an open card first, sets gobjSale.EditingMode (and, to
// modify, gobjSale.EditingID), then calls Forms::get<frmSale>()->Show(). The card takes mode
// and id from gobjSale once, when it loads, and saves with them: a later opener that changes
// gobjSale for another card never redirects this card's save.
#pragma once
#include "platform/Form.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

class frmSale : public Form
{
    Q_OBJECT

public:
    frmSale();

protected:
    void Form_Load() override;

private:
    bool m_editing = false;
    qint64 m_saleId = 0;
};
