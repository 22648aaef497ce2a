// "Prodotti": the catalogue of products, opened modally from the options window. The product
// card edits one product and its versions.
#pragma once
#include "contacts/ui/LookupListWindow.h"

class frmProduct : public LookupListWindow
{
    Q_OBJECT

public:
    frmProduct();

protected:
    void ShowCard(bool editing, qint64 id) override;
    bool DeleteRow(qint64 id) override { return DeleteProduct(id); }

private:
    // Only the product goes: its versions, their sales and the contacts' interests stay.
    bool DeleteProduct(qint64 id);

    static inline int s_sortColumn = 0;
};
